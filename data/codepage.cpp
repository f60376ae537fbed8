// Code page 1252 <-> Unicode. The five bytes that 1252 leaves undefined map to the C1 control
// characters of the same value, so every byte survives a round trip through UTF-8 or UTF-16.
#include "data/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace grubnik::data {
namespace {

// Code points of the bytes 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char Unmappable = '?';
constexpr char32_t ReplacementCodePoint = 0xFFFD;

char32_t ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return HighTable[byte - 0x80];
    return byte;
}

char FromCodePoint(char32_t codePoint) {
    const bool isC1 = codePoint >= 0x80 && codePoint <= 0x9F;
    if (codePoint <= 0xFF && !isC1) return static_cast<char>(codePoint);
    const auto* found = std::find(HighTable.begin(), HighTable.end(), codePoint);
    if (found == HighTable.end()) return Unmappable;
    return static_cast<char>(0x80 + (found - HighTable.begin()));
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    auto put = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else {
        // Code page 1252 never needs more than three bytes.
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

struct Decoded {
    char32_t CodePoint;
    std::size_t Length;
};

struct Utf8Lead {
    unsigned char Mask;
    unsigned char Pattern;
    std::size_t Length;
    char32_t Smallest;  // anything below is an overlong form
};

constexpr std::array<Utf8Lead, 3> MultiByteLeads = {{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

// One UTF-8 sequence at the start of `text`; overlong forms, surrogates and values beyond
// U+10FFFF are broken sequences and yield nothing.
std::optional<Decoded> DecodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return Decoded{lead, 1};
    const auto* form =
        std::find_if(MultiByteLeads.begin(), MultiByteLeads.end(),
                     [lead](const Utf8Lead& l) { return (lead & l.Mask) == l.Pattern; });
    if (form == MultiByteLeads.end() || text.size() < form->Length) return std::nullopt;
    char32_t codePoint = lead & static_cast<unsigned char>(~form->Mask);
    for (std::size_t i = 1; i < form->Length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < form->Smallest || surrogate || codePoint > 0x10FFFF) return std::nullopt;
    return Decoded{codePoint, form->Length};
}

char16_t Utf16Unit(std::string_view bytes, std::size_t index) {
    const auto low = static_cast<unsigned char>(bytes[2 * index]);
    const auto high = static_cast<unsigned char>(bytes[2 * index + 1]);
    return static_cast<char16_t>(low | (high << 8));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto decoded = DecodeUtf8(utf8);
        // A broken sequence costs one byte, so the text that follows it still comes through.
        const Decoded step = decoded.value_or(Decoded{ReplacementCodePoint, 1});
        out.push_back(FromCodePoint(step.CodePoint));
        utf8.remove_prefix(step.Length);
    }
    return out;
}

std::string Utf16LeToCp1252(std::string_view utf16le) {
    const std::size_t units = utf16le.size() / 2;
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = Utf16Unit(utf16le, i);
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(Utf16Unit(utf16le, i + 1))) {
            ++i;  // a pair lies outside the code page: one '?' for the whole character
            out.push_back(Unmappable);
            continue;
        }
        const bool lone = IsHighSurrogate(unit) || IsLowSurrogate(unit);
        out.push_back(lone ? Unmappable : FromCodePoint(unit));
    }
    if (utf16le.size() % 2 != 0) out.push_back(Unmappable);
    return out;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace grubnik::data
