// The protected container: zlib (level 9) under RC4 keyed with the MD5 of a password, and the
// atomic file writes that keep the previous version of a file until the new one is complete.
#include "data/container.h"

#include <fcntl.h>
#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace grubnik::data {

struct TCryptClass::KeyStream {
    arcfour_ctx Cipher{};
};

TCryptClass::TCryptClass(std::string_view password) : keyStream_(std::make_unique<KeyStream>()) {
    md5_ctx hash{};
    md5_init(&hash);
    md5_update(&hash, password.size(), reinterpret_cast<const std::uint8_t*>(password.data()));
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&hash, digest.size(), digest.data());
    arcfour_set_key(&keyStream_->Cipher, digest.size(), digest.data());
}

TCryptClass::~TCryptClass() = default;
TCryptClass::TCryptClass(TCryptClass&&) noexcept = default;
TCryptClass& TCryptClass::operator=(TCryptClass&&) noexcept = default;

void TCryptClass::Encrypt(std::span<std::uint8_t> bytes) {
    arcfour_crypt(&keyStream_->Cipher, bytes.size(), bytes.data(), bytes.data());
}

namespace {

constexpr int BestCompression = 9;
constexpr int WindowBits = 15;
constexpr int MemoryLevel = 8;
// Keeps zlib's 32-bit counters in range.
constexpr std::size_t InputChunk = 1u << 30;
// Buffer size of unpacking, which works piece by piece.
constexpr std::size_t PieceBytes = 64u << 10;

class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, BestCompression, Z_DEFLATED, WindowBits, MemoryLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
};

class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, WindowBits) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    [[nodiscard]] bool Ok() const { return ok_; }
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

using OutputSink = std::function<void(std::span<const std::uint8_t> piece, std::size_t offset)>;

// Decrypts and inflates the container piece by piece, never holding a decrypted copy of it.
// Returns the payload size, or nothing unless the container is exactly one complete, intact
// zlib stream whose output stays within MaxPayloadBytes.
std::optional<std::size_t> InflateContainer(std::span<const std::uint8_t> container,
                                            std::string_view password, const OutputSink& sink) {
    Inflater inflater;
    if (!inflater.Ok()) return std::nullopt;
    z_stream& zs = inflater.Stream();
    std::optional<TCryptClass> crypt;
    if (!password.empty()) crypt.emplace(password);
    Bytes input(std::min(PieceBytes, container.size()));
    Bytes output(PieceBytes);
    std::size_t consumed = 0;
    std::size_t total = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            if (consumed == container.size()) return std::nullopt;  // the stream was cut short
            const std::size_t count = std::min(input.size(), container.size() - consumed);
            std::copy_n(container.begin() + static_cast<std::ptrdiff_t>(consumed), count,
                        input.begin());
            if (crypt) crypt->Decrypt({input.data(), count});
            consumed += count;
            zs.next_in = input.data();
            zs.avail_in = static_cast<uInt>(count);
        }
        zs.next_out = output.data();
        zs.avail_out = static_cast<uInt>(output.size());
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
        const std::size_t produced = output.size() - zs.avail_out;
        if (produced > MaxPayloadBytes - total) return std::nullopt;
        if (produced > 0) sink({output.data(), produced}, total);
        total += produced;
    }
    const bool trailingBytes = zs.avail_in != 0 || consumed != container.size();
    if (trailingBytes) return std::nullopt;
    return total;
}

// Closes on every path; Close() reports the error that a late write-back may raise.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool Valid() const { return fd_ >= 0; }
    [[nodiscard]] bool Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[nodiscard]] bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads up to bytes.size() bytes; a file that shrank meanwhile gives fewer.
std::size_t ReadAll(int fd, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

constexpr std::string_view TempMarker = ".tmp";
constexpr std::size_t SuffixDigits = 8;
// Deeper chains than this are treated as a loop, as the kernel does.
constexpr int MaxLinkHops = 40;

std::string RandomSuffix() {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::random_device device;
    auto bits = static_cast<std::uint32_t>(device());
    std::string text(SuffixDigits, '0');
    for (char& digit : text) {
        digit = Hex[bits & 0xF];
        bits >>= 4;
    }
    return text;
}

// ".NAME.tmp", the start of every temporary name of `file`.
std::string TempPrefix(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::string prefix;
    prefix.reserve(1 + name.size() + TempMarker.size());
    prefix.push_back('.');
    prefix.append(name);
    prefix.append(TempMarker);
    return prefix;
}

bool IsOurTempName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + SuffixDigits) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A fresh, hidden file next to `file`, so that the final rename stays within one file system.
// It is locked while it lives, which tells a stale temporary (its writer died) from a live one.
std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& file, int& fd) {
    constexpr int Attempts = 8;
    const std::string prefix = TempPrefix(file);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        auto temp = file;
        temp.replace_filename(prefix + RandomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return std::nullopt;
            continue;
        }
        struct stat info {};
        // A cleaner may have taken it for stale between the open and the lock.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return temp;
        ::close(fd);
        fd = -1;
    }
    return std::nullopt;
}

// Removes temporaries of `file` left by writers that were killed: only names of our own making,
// and only when no living writer holds their lock.
void RemoveStaleTemps(const std::filesystem::path& file) {
    const std::string prefix = TempPrefix(file);
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (!IsOurTempName(path.filename().string(), prefix)) continue;
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.Valid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    }
}

// The file a save really replaces: a symbolic link is followed to its target, so that the link
// stays in place. Nothing for a loop of links.
std::optional<std::filesystem::path> ResolveLinks(std::filesystem::path file) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
            return file;
        }
        const auto target = std::filesystem::read_symlink(file, error);
        if (error) return std::nullopt;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return std::nullopt;
}

// A replaced file keeps its permission bits; a new one gets the usual 0666 less the umask.
[[nodiscard]] bool KeepMode(int fd, const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
    return ::fchmod(fd, info.st_mode & 07777) == 0;
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void SyncFolder(const std::filesystem::path& file) {
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) static_cast<void>(::fsync(dir.Get()));
}

}  // namespace

Bytes PackContainer(std::span<const std::uint8_t> payload, std::string_view password) {
    Deflater deflater;
    z_stream& zs = deflater.Stream();
    Bytes packed(deflateBound(&zs, payload.size()));
    std::size_t fed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (zs.avail_in == 0 && fed < payload.size()) {
            const std::size_t count = std::min(InputChunk, payload.size() - fed);
            zs.next_in = const_cast<Bytef*>(payload.data() + fed);  // zlib never writes input
            zs.avail_in = static_cast<uInt>(count);
            fed += count;
        }
        if (zs.total_out == packed.size()) packed.resize(packed.size() + PieceBytes);
        zs.next_out = packed.data() + zs.total_out;
        zs.avail_out =
            static_cast<uInt>(std::min<std::size_t>(packed.size() - zs.total_out, UINT_MAX));
        status = deflate(&zs, fed == payload.size() ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) throw std::runtime_error("deflate stream corrupted");
    }
    packed.resize(zs.total_out);
    if (!password.empty()) TCryptClass(password).Encrypt(packed);
    return packed;
}

bool UnpackContainer(std::span<const std::uint8_t> container, std::string_view password,
                     Bytes& payload) {
    payload.clear();
    // A first pass checks the whole stream and measures it, so that damaged input costs no
    // allocation and a good one costs exactly its payload size.
    const auto size = InflateContainer(container, password, [](auto, std::size_t) {});
    if (!size) return false;
    Bytes result(*size);
    const auto again = InflateContainer(container, password, [&result](auto piece, std::size_t at) {
        std::copy(piece.begin(), piece.end(), result.begin() + static_cast<std::ptrdiff_t>(at));
    });
    if (again != size) return false;
    payload = std::move(result);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& link, std::span<const std::uint8_t> bytes) {
    const auto resolved = ResolveLinks(link);
    if (!resolved) return false;
    const std::filesystem::path& file = *resolved;
    RemoveStaleTemps(file);
    int rawFd = -1;
    const auto temp = CreateTempFile(file, rawFd);
    if (!temp) return false;
    FileDescriptor fd(rawFd);
    const bool written = KeepMode(fd.Get(), file) && WriteAll(fd.Get(), bytes) &&
                         ::fsync(fd.Get()) == 0 && ::rename(temp->c_str(), file.c_str()) == 0;
    if (!written) {
        ::unlink(temp->c_str());
        return false;
    }
    // Closed only after the rename: until then the lock marks the temporary as alive.
    if (!fd.Close()) return false;
    SyncFolder(file);
    return true;
}

bool SaveContainer(std::span<const std::uint8_t> payload, const std::filesystem::path& file,
                   std::string_view password) {
    // A file that no load would accept is not worth replacing a good one with.
    if (payload.size() > MaxPayloadBytes) return false;
    return WriteFileAtomically(file, PackContainer(payload, password));
}

bool LoadContainer(const std::filesystem::path& file, Bytes& payload, std::string_view password) {
    payload.clear();
    // Non-blocking, so that a named pipe in the file's place cannot hang the load.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size == 0 || size > MaxContainerBytes) return false;
    Bytes container(size);
    container.resize(ReadAll(fd.Get(), container));
    return UnpackContainer(container, password, payload);
}

}  // namespace grubnik::data
