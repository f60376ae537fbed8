// Owner-only files on top of the atomic write. A missing file is first created empty with mode
// 0600, because the atomic write gives a replaced file the mode of the file it replaces; the
// mode is set once more afterwards for files that an older version left readable to others.
#include "data/private_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "data/container.h"

namespace grubnik::data {
namespace {

void CreateOwnerOnlyIfMissing(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace

bool WritePrivateFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    CreateOwnerOnlyIfMissing(file);
    if (!WriteFileAtomically(file, bytes)) return false;
    std::error_code error;
    std::filesystem::permissions(file, OwnerOnly, std::filesystem::perm_options::replace, error);
    return !error;
}

bool SavePrivateContainer(std::span<const std::uint8_t> payload, const std::filesystem::path& file,
                          std::string_view password) {
    // The same limit as SaveContainer: a file no load would accept must not replace a good one.
    if (payload.size() > MaxPayloadBytes) return false;
    return WritePrivateFile(file, PackContainer(payload, password));
}

bool CopyPrivateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error)) return false;
    const auto size = std::filesystem::file_size(from, error);
    // Only containers are copied here, so the container's size limit bounds the read too.
    if (error || size > MaxContainerBytes) return false;
    Bytes bytes(static_cast<std::size_t>(size));
    std::ifstream in(from, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.peek() != std::char_traits<char>::eof()) return false;
    return WritePrivateFile(to, bytes);
}

}  // namespace grubnik::data
