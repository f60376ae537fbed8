// grubnik-server started as a child process on a free loopback port, with its own database in a
// temporary folder, and a small request helper over cpp-httplib's client and the protocol code.
#pragma once

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/protocol.h"
#include "tests/data/test_support.h"

namespace grubnik::gameserver::testing {

using data::testing::TempFolder;

inline const std::filesystem::path ServerProgram =
    std::filesystem::path(GRUBNIK_BINARY_DIR) / "gameserver" / "grubnik-server";

// A port nobody listens on right now (the kernel's choice for port 0).
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// Runs the server program with `args`; the process ends with the object.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& log) {
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Ends the process with SIGTERM; its exit code, or -1 when it did not exit normally.
    int Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    // True while the process has not ended.
    [[nodiscard]] bool Running() {
        if (pid_ <= 0) return false;
        if (::waitpid(pid_, &status_, WNOHANG) == 0) return true;
        pid_ = -1;  // reaped: its number may belong to another process now
        return false;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

// Runs `grubnik-server admin --db DB ARGS...` and returns its exit code.
inline int RunAdmin(const std::filesystem::path& db, const std::vector<std::string>& args) {
    std::string command = "'" + ServerProgram.string() + "' admin --db '" + db.string() + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    const int status = std::system((command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ScriptPath() {
    const std::string url(config::ServerBaseUrl);
    return url.substr(url.find('/', url.find("://") + 3));
}

class TestServer {
public:
    // `adminCommands` run on the database before the server starts with `extraArgs`.
    explicit TestServer(const std::vector<std::vector<std::string>>& adminCommands = {},
                        const std::vector<std::string>& extraArgs = {})
        : port_(FreePort()), db_(folder_.Path() / "server.db"), log_(folder_.Path() / "log.txt") {
        for (const auto& args : adminCommands) {
            if (RunAdmin(db_, args) != 0) throw std::runtime_error("admin command failed");
        }
        std::vector<std::string> args{ServerProgram.string(), "--listen",
                                      "127.0.0.1:" + std::to_string(port_), "--db", db_.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        process_ = std::make_unique<ChildProcess>(args, log_);
        WaitUntilAnswering();
    }

    [[nodiscard]] httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        return client;
    }
    // A GET of the script address with `query` as sent.
    httplib::Result Get(const std::string& query) const {
        return Client().Get(ScriptPath() + "?" + query);
    }
    // A request as the client builds it; the reply read as text.
    protocol::TextReply Send(std::string_view command, const protocol::Parameters& params = {}) {
        const auto result = Get(protocol::BuildRequestQuery(command, params, Draw()));
        if (!result) return {};
        return protocol::ReadTextReply(result->body);
    }
    // A request whose reply is raw bytes (scrambled or packed); nothing on a transport error.
    std::optional<protocol::Bytes> SendForBytes(std::string_view command,
                                                const protocol::Parameters& params = {}) {
        const auto result = Get(protocol::BuildRequestQuery(command, params, Draw()));
        if (!result || result->status != 200) return std::nullopt;
        return protocol::Bytes(result->body.begin(), result->body.end());
    }

    [[nodiscard]] bool Running() { return process_->Running(); }
    // Stops the server as an operator would; its exit code.
    int Stop() { return process_->Stop(); }
    [[nodiscard]] const std::filesystem::path& Db() const { return db_; }
    [[nodiscard]] const std::filesystem::path& Log() const { return log_; }
    [[nodiscard]] int Port() const { return port_; }

private:
    TempFolder folder_;
    int port_;
    std::filesystem::path db_, log_;
    std::unique_ptr<ChildProcess> process_;
    std::mt19937 random_{12345};

    std::uint8_t Draw() { return protocol::DrawStartIndex(random_); }

    void WaitUntilAnswering() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (Send(config::command::Ping).Answers(config::command::Ping)) return;
            if (!Running()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        throw std::runtime_error("grubnik-server did not answer");
    }
};

}  // namespace grubnik::gameserver::testing
