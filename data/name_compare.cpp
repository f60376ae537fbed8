// Two keys per character: the base letter decides first, the accent only between names that
// are otherwise alike, and case never.
#include "data/name_compare.h"

#include <array>
#include <cstdint>

namespace grubnik::data {
namespace {

// Upper case of a code page 1252 character.
constexpr unsigned char Upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    // Maps 0xE0..0xFE to 0xC0..0xDE. 0xF7 is the division sign, which would otherwise turn into
    // the multiplication sign 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    // These letters lie outside the blocks with a distance of 0x20, so each needs its own case.
    switch (c) {
        case 0x9A:
            return 0x8A;  // š
        case 0x9C:
            return 0x8C;  // œ
        case 0x9E:
            return 0x8E;  // ž
        case 0xFF:
            return 0x9F;  // ÿ
        default:
            return c;
    }
}

// The unaccented letter of an upper-case character, or the character itself.
constexpr unsigned char Base(unsigned char c) {
    struct Range {
        unsigned char First, Last, Letter;
    };
    // Holds upper-case codes only, so a character must go through Upper first. 0xD7, the
    // multiplication sign, is left out between the two O ranges.
    constexpr std::array<Range, 12> Letters = {{{0xC0, 0xC6, 'A'},
                                                {0xC7, 0xC7, 'C'},
                                                {0xC8, 0xCB, 'E'},
                                                {0xCC, 0xCF, 'I'},
                                                {0xD0, 0xD0, 'D'},
                                                {0xD1, 0xD1, 'N'},
                                                {0xD2, 0xD6, 'O'},
                                                {0xD8, 0xD8, 'O'},
                                                {0xD9, 0xDC, 'U'},
                                                {0xDD, 0xDD, 'Y'},
                                                {0x8A, 0x8A, 'S'},
                                                {0x8E, 0x8E, 'Z'}}};
    for (const Range& r : Letters) {
        if (c >= r.First && c <= r.Last) return r.Letter;
    }
    if (c == 0x9F) return 'Y';
    // Code page 1252 has no upper-case form of this letter, so Upper leaves it as it is. It counts
    // as a single S.
    if (c == 0xDF) return 'S';  // ß
    return c;
}

// The first differing key decides; if one text is the start of the other, the shorter comes first,
// as "Ann" before "Anna".
template <typename Key>
std::weak_ordering CompareBy(std::string_view a, std::string_view b, Key key) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto ka = key(static_cast<unsigned char>(a[i]));
        const auto kb = key(static_cast<unsigned char>(b[i]));
        if (ka != kb) return ka <=> kb;
    }
    return a.size() <=> b.size();
}

}  // namespace

// The accent pass runs only when the base letters and lengths agree. "Muller" comes before
// "Müller" by the second pass, yet "Müller" comes before "Mullerin" by the first. Names that
// differ only in case, such as "ANNA" and "anna", compare as equivalent, so a list ordered this
// way treats them as the same name.
std::weak_ordering CompareNames(std::string_view a, std::string_view b) {
    const auto primary = CompareBy(a, b, [](unsigned char c) { return Base(Upper(c)); });
    if (primary != 0) return primary;
    return CompareBy(a, b, [](unsigned char c) { return Upper(c); });
}

}  // namespace grubnik::data
