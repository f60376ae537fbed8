// The data key: the per-installation password of the players file, the group catalogue and the
// score files, made once when the account file is first created.
#pragma once

#include <cstddef>
#include <string>

namespace grubnik::data {

inline constexpr std::size_t DataKeyLength = 64;

// True for the single-byte characters a key may hold: 0x20..0xFF without the ten that could
// break the texts the key travels in (" & ' / : = ? \ ` and the acute accent).
[[nodiscard]] bool IsDataKeyChar(unsigned char c);

// A fresh key of DataKeyLength characters, each drawn uniformly from the allowed ones. It
// protects the player's files, so it comes from the system's secure random source rather than
// the game's generator; throws std::system_error when that source is unavailable.
std::string GenerateDataKey();

}  // namespace grubnik::data
