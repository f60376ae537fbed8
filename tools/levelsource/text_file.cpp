// Reads small regular files whole, refusing anything else before it can block or flood memory.
#include "tools/levelsource/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace grubnik::tools {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }

private:
    int fd_;
};

TextFileResult Failure(std::string why) {
    return {{}, std::move(why)};
}

}  // namespace

TextFileResult ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Without O_NONBLOCK the open itself waits for a writer when the file is a named pipe.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        return Failure(std::string("cannot read the file (") + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Failure("cannot read the file");
    if (S_ISDIR(info.st_mode)) return Failure("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return Failure("is not a regular file (a pipe or a device?)");
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        return Failure("is " + std::to_string(info.st_size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " bytes accepted");
    }
    TextFileResult result;
    // One byte more than its size shows a file that grew after the size check.
    result.Text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    while (done < result.Text.size()) {
        const ssize_t got = ::read(fd.Get(), result.Text.data() + done, result.Text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure("cannot read the file");
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done > static_cast<std::size_t>(info.st_size)) {
        return Failure("changed while being read");
    }
    result.Text.resize(done);
    return result;
}

}  // namespace grubnik::tools
