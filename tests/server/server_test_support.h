// Shared by the server-client tests: a fresh base folder with the game's folders, file modes
// and free loopback ports.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/folders.h"

namespace grubnik::server::testing {

class TempBase {
public:
    TempBase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "grubnik-server-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        folders_.emplace(path_ / "Tessaly" / "");
        if (!folders_->CreateGameFolders()) throw std::runtime_error("no game folders");
    }
    ~TempBase() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempBase(const TempBase&) = delete;
    TempBase& operator=(const TempBase&) = delete;

    [[nodiscard]] const data::Folders& Folders() const { return *folders_; }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<data::Folders> folders_;
};

inline unsigned FileMode(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// A port that was free a moment ago: bound once to learn a number, then closed.
inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace grubnik::server::testing
