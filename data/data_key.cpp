// Data key generation from the kernel's secure random source, without modulo bias.
#include "data/data_key.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <span>
#include <system_error>

namespace grubnik::data {
namespace {

constexpr std::array<unsigned char, 10> Excluded = {0x22, 0x26, 0x27, 0x2F, 0x3A,
                                                    0x3D, 0x3F, 0x5C, 0x60, 0xB4};
constexpr unsigned char Lowest = 0x20;

void FillSecureRandom(std::span<std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::system_error(errno, std::generic_category(), "getrandom");
        bytes = bytes.subspan(static_cast<std::size_t>(got));
    }
}

}  // namespace

bool IsDataKeyChar(unsigned char c) {
    return c >= Lowest && std::find(Excluded.begin(), Excluded.end(), c) == Excluded.end();
}

std::string GenerateDataKey() {
    std::string key;
    key.reserve(DataKeyLength);
    std::array<std::uint8_t, 2 * DataKeyLength> pool{};
    // Rejection sampling: every random byte is equally likely, so keeping only the allowed ones
    // leaves each allowed character equally likely too.
    while (key.size() < DataKeyLength) {
        FillSecureRandom(pool);
        for (const std::uint8_t byte : pool) {
            if (key.size() < DataKeyLength && IsDataKeyChar(byte)) {
                key.push_back(static_cast<char>(byte));
            }
        }
    }
    return key;
}

}  // namespace grubnik::data
