// Limits a level source must keep before the TOML parser sees it: the parser recurses once per
// part of a dotted key, so a key of tens of thousands of parts overflows the stack, and its
// memory grows about forty-fold with the text. No level needs more than these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/levelsource/level_source.h"

namespace grubnik::tools {

inline constexpr std::size_t MaxSourceBytes = 1u << 20;
inline constexpr int MaxKeyParts = 32;

// The first limit `text` breaks, with the line where it happens.
[[nodiscard]] std::optional<SourceError> CheckSourceLimits(std::string_view text,
                                                           const std::string& fileName);

}  // namespace grubnik::tools
