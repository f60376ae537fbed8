// Version records of the installation's files. The game program carries one as a marked block of
// bytes (program_version.cpp), so that the launcher and the release tool can read it without
// running the program; every other file counts as 0.0.0.0.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace grubnik::launcher {

struct VersionRecord {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Release = 0;
    std::int32_t Build = 0;

    friend bool operator==(const VersionRecord&, const VersionRecord&) = default;
};

// The block: this marker, then the four numbers as unsigned 32-bit little-endian values.
inline constexpr std::string_view VersionMarker = "GRUBNIK3-VERSION";
inline constexpr std::size_t VersionBlockSize = 16 + 4 * 4;

// The record of the first block in `bytes`; 0.0.0.0 when there is none.
[[nodiscard]] VersionRecord FindVersionRecord(std::span<const std::uint8_t> bytes);
// The record of a file; 0.0.0.0 when it has none or cannot be read.
[[nodiscard]] VersionRecord ReadFileVersionRecord(const std::filesystem::path& file);

// The 16 bytes of the four numbers, as the block and the signed message hold them.
[[nodiscard]] std::array<std::uint8_t, 16> EncodeVersion(const VersionRecord& version);

}  // namespace grubnik::launcher
