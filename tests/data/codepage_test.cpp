// Code page 1252 conversions: the table, lossless round trips, and broken input.
#include <gtest/gtest.h>

#include <string>

#include "data/codepage.h"

namespace grubnik::data {
namespace {

// The tests convert between code page 1252 and UTF-8 or UTF-16LE and compare exact bytes, with
// these helpers building the input. Together they fix two rules: every one of the 256 bytes
// survives the trip to UTF-8 and back, and whatever cannot be converted turns into question marks
// instead of failing.
std::string AllBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    return all;
}

// Puts the low byte first whatever the machine's own byte order: 0x20AC becomes AC 20.
std::string Utf16Le(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(Codepage, HighCharactersBecomeTheirUnicodeCounterparts) {
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\u0178");
    EXPECT_EQ(Cp1252ToUtf8("\xC4\xFF"), "\u00C4\u00FF");
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D"), "\u0081\u008D");  // undefined bytes: same-valued C1
}

TEST(Codepage, EveryByteSurvivesBothUnicodeForms) {
    const std::string all = AllBytes();
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);

    std::u16string units;
    for (const char32_t c : std::u32string_view(U"\u20AC\u0081\u201A\u0178\u00C4 A")) {
        units.push_back(static_cast<char16_t>(c));
    }
    EXPECT_EQ(Utf16LeToCp1252(Utf16Le(units)), "\x80\x81\x82\x9F\xC4 A");
}

TEST(Codepage, UnmappableAndBrokenInputBecomesQuestionMarks) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Expected;
    };
    const Case cases[] = {
        {"outside the code page", "a\u4E2Db", "a?b"},
        {"C1 code point that 1252 maps elsewhere", "\u0080", "?"},
        {"lone continuation byte", "a\x80z", "a?z"},
        {"lead byte at the end", "a\xC3", "a?"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"encoded surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"four-byte character", "\xF0\x9F\x98\x80!", "?!"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Expected) << c.Name;
}

TEST(Codepage, Utf16SurrogatesAndOddLengths) {
    EXPECT_EQ(Utf16LeToCp1252(Utf16Le(u"\U0001F600x")), "?x");  // a pair is one character
    EXPECT_EQ(Utf16LeToCp1252(Utf16Le(std::u16string{0xD800, u'x'})), "?x");
    EXPECT_EQ(Utf16LeToCp1252(Utf16Le(std::u16string{0xDC00})), "?");
    // The length is given because the text contains a zero byte. A and 0 form one unit; the B left
    // over is half a unit and becomes a question mark.
    EXPECT_EQ(Utf16LeToCp1252(std::string("A\0B", 3)), "A?");
}

TEST(Codepage, IsAscii) {
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii(std::string("\x00\x7F", 2)));
    EXPECT_FALSE(IsAscii("ab\x80"));
}

}  // namespace
}  // namespace grubnik::data
