// The protected container: zlib (level 9) under RC4 keyed with the MD5 of a password, and the
// atomic file writes that keep the previous version of a file until the new one is complete.
#include "data/container.h"

#include <fcntl.h>
#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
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

std::string RandomSuffix() {
    std::random_device device;
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(device()));
    return text.data();
}

// A fresh, hidden file next to `file`, so that the final rename stays within one file system.
std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& file, int& fd) {
    constexpr int Attempts = 8;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        auto temp = file;
        temp.replace_filename("." + file.filename().string() + ".tmp" + RandomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return temp;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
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

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    int rawFd = -1;
    const auto temp = CreateTempFile(file, rawFd);
    if (!temp) return false;
    FileDescriptor fd(rawFd);
    const bool written = WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 && fd.Close() &&
                         ::rename(temp->c_str(), file.c_str()) == 0;
    if (!written) {
        ::unlink(temp->c_str());
        return false;
    }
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
