/*
 * Searches raw bytes for the version marker and decodes the four numbers behind it, or encodes
 * four numbers into the same layout. A file is read into memory whole before the search. A missing
 * file, one without a marker and one whose block is cut off all give the same zero record, so
 * callers cannot tell them apart.
 */
#include "launcher/version_record.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace grubnik::launcher {
namespace {

std::int32_t ReadLittleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    // Runs from byte 3 down to byte 0, so the highest byte is shifted furthest: 01 02 00 00 gives
    // 513. The span must hold at least four bytes.
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | bytes[i];
    return static_cast<std::int32_t>(value);
}

}  // namespace

VersionRecord FindVersionRecord(std::span<const std::uint8_t> bytes) {
    const auto found =
        std::search(bytes.begin(), bytes.end(), VersionMarker.begin(), VersionMarker.end(),
                    [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    const auto offset = static_cast<std::size_t>(found - bytes.begin());
    // Marker and numbers need 32 bytes from the offset on. Only the first marker is tried, even if
    // a complete block follows a cut one.
    if (found == bytes.end() || bytes.size() - offset < VersionBlockSize) return {};
    const auto numbers = bytes.subspan(offset + VersionMarker.size(), 16);
    return {ReadLittleEndian(numbers.subspan(0, 4)), ReadLittleEndian(numbers.subspan(4, 4)),
            ReadLittleEndian(numbers.subspan(8, 4)), ReadLittleEndian(numbers.subspan(12, 4))};
}

VersionRecord ReadFileVersionRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return FindVersionRecord(bytes);
}

std::array<std::uint8_t, 16> EncodeVersion(const VersionRecord& version) {
    std::array<std::uint8_t, 16> out{};
    const std::array<std::int32_t, 4> numbers = {version.Major, version.Minor, version.Release,
                                                 version.Build};
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const auto value = static_cast<std::uint32_t>(numbers[n]);
        for (std::size_t b = 0; b < 4; ++b)
            out[n * 4 + b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
    return out;
}

}  // namespace grubnik::launcher
