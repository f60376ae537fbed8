// Level parameters may hold any 32-bit value. Their products and sums are formed in 64 bits and
// saturate instead of overflowing; the lowest value is kept one above the minimum so that a
// countdown started from it can still take its step. Ordinary values come out unchanged.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace grubnik {

constexpr std::int32_t Saturated(std::int64_t value) {
    constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min() + 1;
    constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, Low, High));
}

}  // namespace grubnik
