// Files that hold player data (players, backups, groups, scores) are readable by their owner
// only and replaced whole, so that neither other users nor a crash can get at them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "data/value_stream.h"

namespace grubnik::data {

inline constexpr std::filesystem::perms OwnerOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Replaces `file` atomically with `bytes` and leaves it with mode 0600.
[[nodiscard]] bool WritePrivateFile(const std::filesystem::path& file,
                                    std::span<const std::uint8_t> bytes);
// Packs `payload` into a protected container and writes it as WritePrivateFile does.
[[nodiscard]] bool SavePrivateContainer(std::span<const std::uint8_t> payload,
                                        const std::filesystem::path& file,
                                        std::string_view password);
// Copies `from` over `to` atomically; a failed copy leaves `to` as it was.
[[nodiscard]] bool CopyPrivateFile(const std::filesystem::path& from,
                                   const std::filesystem::path& to);

}  // namespace grubnik::data
