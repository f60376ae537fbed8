// The world's one pseudo-random generator: a 32-bit linear congruential generator.
// Seedable so that a key script plus a seed reproduces an attempt exactly.
#pragma once

#include <cstdint>

namespace grubnik {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : seed_(seed) {}

    void Seed(std::uint32_t seed) { seed_ = seed; }
    [[nodiscard]] std::uint32_t State() const { return seed_; }

    // 0..n-1 for n > 0; 0 otherwise.
    std::int32_t operator()(std::int32_t n) {
        seed_ = seed_ * 134775813u + 1u;
        if (n <= 0) return 0;
        return static_cast<std::int32_t>((std::uint64_t{seed_} * static_cast<std::uint32_t>(n)) >> 32);
    }

private:
    std::uint32_t seed_;
};

}  // namespace grubnik
