// A grubnik-server of the build, started on a free loopback port with a fresh database and
// stopped when the object ends; its admin command line changes the content in between.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/http_client.h"
#include "server/requests.h"
#include "server_test_support.h"

// Runs the server program as a child process whose life is tied to a GameServer object. The
// constructor spawns it and pings until it answers or ten seconds have passed; Stop sends SIGTERM
// and waits for the exit. Admin starts the same program a second time on the same database and
// returns its exit code, while the server keeps running.
extern char** environ;

namespace grubnik::server::testing {

inline std::filesystem::path GameServerProgram() {
    return std::filesystem::path(GRUBNIK_BINARY_DIR) / "gameserver" / "grubnik-server";
}

inline pid_t Spawn(const std::vector<std::string>& arguments) {
    // The pointers borrow from arguments, which has to stay alive until posix_spawn returns; the
    // list must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    return pid;
}

inline int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A process ended by a signal has no exit code and yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GameServer {
public:
    explicit GameServer(const std::filesystem::path& folder)
        : db_(folder / "server.db"), port_(FreeLoopbackPort()) {
        pid_ = Spawn({GameServerProgram().string(), "--listen",
                      "127.0.0.1:" + std::to_string(port_), "--db", db_.string()});
        THTTPClient probe(Url());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Ping(probe)) {
            if (std::chrono::steady_clock::now() > until) {
                // A constructor that throws gets no destructor call, so the child has to be
                // stopped here.
                Stop();
                throw std::runtime_error("grubnik-server did not answer");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~GameServer() { Stop(); }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    [[nodiscard]] std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/grubnik/cmd.php";
    }
    // `grubnik-server admin --db DB ARGS...`; its exit code.
    int Admin(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all = {GameServerProgram().string(), "admin", "--db",
                                        db_.string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return Wait(Spawn(all));
    }

private:
    void Stop() {
        // Makes a second call harmless, and keeps kill from getting pid 0, which would signal the
        // whole process group.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        Wait(pid_);
        pid_ = 0;
    }

    std::filesystem::path db_;
    int port_;
    pid_t pid_ = 0;
};

}  // namespace grubnik::server::testing
