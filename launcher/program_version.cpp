// The version record of the program it is linked into, as a marked block that the launcher finds
// in the file's bytes. The numbers come from the build (GRUBNIK_VERSION_*).
#include <array>
#include <cstdint>

namespace {

struct VersionBlock {
    std::array<char, 16> Marker;
    std::array<std::uint8_t, 16> Numbers;
};

constexpr std::array<std::uint8_t, 16> LittleEndian(std::array<std::uint32_t, 4> numbers) {
    std::array<std::uint8_t, 16> out{};
    for (std::size_t n = 0; n < 4; ++n) {
        for (std::size_t b = 0; b < 4; ++b)
            out[n * 4 + b] = static_cast<std::uint8_t>(numbers[n] >> (8 * b));
    }
    return out;
}

// Kept although nothing reads it at run time: the block is for readers of the file.
[[gnu::used]] const VersionBlock ProgramVersion = {
    {'G', 'R', 'U', 'B', 'N', 'I', 'K', '3', '-', 'V', 'E', 'R', 'S', 'I', 'O', 'N'},
    LittleEndian({GRUBNIK_VERSION_MAJOR, GRUBNIK_VERSION_MINOR, GRUBNIK_VERSION_RELEASE,
                  GRUBNIK_VERSION_BUILD})};

}  // namespace
