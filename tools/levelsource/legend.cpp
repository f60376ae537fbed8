// Map symbols: default legend, fresh symbols and UTF-8 handling of map rows.
#include "tools/levelsource/legend.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/catalogue.h"

namespace grubnik::tools {
namespace {

// Links map characters with element codes and supplies characters for codes the default table does
// not cover. DefaultLegend resolves the table's names through the element catalogue, and
// NameOfCode goes the other way. FreshSymbols walks through the fresh ranges and skips what the
// table already uses; its position lives in the object, so one object must serve a whole map to
// avoid repeats. DecodeUtf8 and EncodeUtf8 convert between map text and single characters.
struct DefaultSymbol {
    char32_t Symbol;
    std::string_view Name;
};

// `_` comes before blank so that a written map never depends on trailing blanks.
constexpr std::array DefaultSymbols = {
    DefaultSymbol{U'_', "Leer"},         DefaultSymbol{U' ', "Leer"},
    DefaultSymbol{U'.', "Erde"},         DefaultSymbol{U':', "Schnee"},
    DefaultSymbol{U',', "Gras"},         DefaultSymbol{U'#', "Mauer"},
    DefaultSymbol{U'H', "MauerFest"},    DefaultSymbol{U'o', "Stein"},
    DefaultSymbol{U'*', "Diamant"},      DefaultSymbol{U'e', "Smaragd"},
    DefaultSymbol{U'r', "Rubin"},        DefaultSymbol{U'B', "Ball"},
    DefaultSymbol{U'b', "Bombe"},        DefaultSymbol{U'k', "Kiste"},
    DefaultSymbol{U'n', "Nuss"},         DefaultSymbol{U'm', "Mine"},
    DefaultSymbol{U'g', "Glas"},         DefaultSymbol{U'd', "Dynamit"},
    DefaultSymbol{U'=', "Kiesel"},       DefaultSymbol{U'%', "Felsen"},
    DefaultSymbol{U'~', "SaeureM"},      DefaultSymbol{U'p', "Pyramide"},
    DefaultSymbol{U'?', "Fragezeichen"}, DefaultSymbol{U'1', "Schluessel1"},
    DefaultSymbol{U'2', "Schluessel2"},  DefaultSymbol{U'3', "Schluessel3"},
    DefaultSymbol{U'4', "Schluessel4"},  DefaultSymbol{U'G', "Grubnik"},
    DefaultSymbol{U'X', "AusgangZu"},    DefaultSymbol{U'F', "Flieger"},
    DefaultSymbol{U'K', "Kaefer"},       DefaultSymbol{U'J', "JamJam"},
    DefaultSymbol{U'f', "Feuerball"},
};

// Printable ASCII first, then letters of the Latin, Greek and Cyrillic blocks: single-width
// characters, no combining marks. A map of more distinct codes (level files may hold any 16-bit
// code) falls back on CJK ideographs, which are more than a map has cells.
constexpr std::array<std::pair<char32_t, char32_t>, 8> FreshRanges = {{
    {U'!', U'~'},
    {0x0100, 0x024F},
    {0x0391, 0x03A1},
    {0x03A3, 0x03A9},
    {0x03B1, 0x03C9},
    {0x0400, 0x0481},
    {0x048A, 0x04FF},
    {0x4E00, 0x9FFF},
}};

bool IsDefaultSymbol(char32_t symbol) {
    return std::any_of(DefaultSymbols.begin(), DefaultSymbols.end(),
                       [symbol](const DefaultSymbol& d) { return d.Symbol == symbol; });
}

// Quote and backslash would need an escape in a TOML basic string, and a symbol would then take
// two characters in the source.
bool NeedsEscape(char32_t symbol) {
    return symbol == U'"' || symbol == U'\\';
}

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
    return 0;
}

}  // namespace

std::vector<LegendEntry> DefaultLegend() {
    std::vector<LegendEntry> legend;
    legend.reserve(DefaultSymbols.size());
    // Keeps the order of the table, so `_` stays ahead of the blank for the same element.
    for (const DefaultSymbol& d : DefaultSymbols) {
        const auto code = ElementByName(d.Name);
        if (!code) {
            throw std::runtime_error("the element catalogue lacks '" + std::string(d.Name) + "'");
        }
        legend.push_back({d.Symbol, *code});
    }
    return legend;
}

std::string NameOfCode(ElementCode code) {
    const std::string_view name = ElementName(code);
    // The name must lead back to the same code. If several codes share a name, only the one the
    // catalogue returns for it passes; the others yield an empty string, as does a name the lookup
    // does not find.
    if (name.empty() || ElementByName(name) != code) return {};
    return std::string(name);
}

std::optional<char32_t> FreshSymbols::Next() {
    while (range_ < FreshRanges.size()) {
        const auto [first, last] = FreshRanges[range_];
        // Lifts the position to the start of a new range: after `~` it stands at 0x7F and jumps to
        // 0x0100. This relies on ascending ranges, since one that lies below the position would be
        // skipped whole.
        if (next_ < first) next_ = first;
        if (next_ > last) {
            ++range_;
            continue;
        }
        // Advances before the test, so a rejected character is not tried again. The first symbols
        // handed out are `!`, `$` and `&`.
        const char32_t symbol = next_++;
        if (!IsDefaultSymbol(symbol) && !NeedsEscape(symbol)) return symbol;
    }
    // The range index stays at the end, so further calls give nullopt too.
    return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text,
        // becomes one replacement character. Only one byte is consumed, so decoding resumes at the
        // next. The length test also keeps the loop below from reading past the end.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t symbol = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            symbol = (symbol << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(symbol);
        i += length;
    }
    return out;
}

std::string EncodeUtf8(char32_t symbol) {
    std::string out;
    if (symbol < 0x80) {
        out.push_back(static_cast<char>(symbol));
    } else if (symbol < 0x800) {
        // The reverse of the example in DecodeUtf8: 0xE9 splits into 3 and 0x29 and becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (symbol >> 6)));
        out.push_back(static_cast<char>(0x80 | (symbol & 0x3F)));
    } else if (symbol < 0x10000) {
        // The ideographs of the last fresh range take this branch: U+4E00 becomes E4 B8 80.
        out.push_back(static_cast<char>(0xE0 | (symbol >> 12)));
        out.push_back(static_cast<char>(0x80 | ((symbol >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (symbol & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (symbol >> 18)));
        out.push_back(static_cast<char>(0x80 | ((symbol >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((symbol >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (symbol & 0x3F)));
    }
    return out;
}

}  // namespace grubnik::tools
