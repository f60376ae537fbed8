// The value stream: exact encodings, the reading rules for every tag, sticky failure, and
// hostile input that must fail cleanly without large allocations.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "allocation_probe.h"
#include "data/value_stream.h"
#include "test_support.h"

namespace grubnik::data {
namespace {

using testing::AllocationProbe;

// Returns the bytes right after the callback, so the writer must have put everything into out by
// then; there is no flush step.
Bytes Written(const std::function<void(ValueWriter&)>& write) {
    Bytes out;
    ValueWriter writer(out);
    write(writer);
    return out;
}

Bytes Concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Copies the double as it lies in memory, so the expected date bytes follow the byte order of the
// machine that runs the test.
Bytes DoubleBytes(double value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

TEST(ValueWriter, WritesTheSmallestEncoding) {
    const std::string ascii300(300, 'x');
    const std::string ascii256(256, 'y');
    struct Case {
        const char* Name;
        std::function<void(ValueWriter&)> Write;
        Bytes Expected;
    };
    // Lengths and integers are stored low byte first: 300 is 0x012C, hence 2C 01 00 00, and 70000
    // is 0x00011170, hence 70 11 01 00. The cases sit on the edges where the tag must change: -128
    // still fits one signed byte while 128 needs two, and 32768 needs four. At 256 characters a
    // one-byte length no longer suffices. Text outside ASCII goes out as UTF-8 with its length
    // counted in encoded bytes, so the single character C4 has length 2.
    const Case cases[] = {
        {"ABC", [](ValueWriter& w) { w.WriteString("ABC"); }, {0x06, 0x03, 'A', 'B', 'C'}},
        {"empty", [](ValueWriter& w) { w.WriteString(""); }, {0x06, 0x00}},
        {"300 ASCII", [&](ValueWriter& w) { w.WriteString(ascii300); },
         Concat({0x0C, 0x2C, 0x01, 0x00, 0x00}, testing::AsBytes(ascii300))},
        {"256 ASCII", [&](ValueWriter& w) { w.WriteString(ascii256); },
         Concat({0x0C, 0x00, 0x01, 0x00, 0x00}, testing::AsBytes(ascii256))},
        {"A-umlaut",
         [](ValueWriter& w) { w.WriteString("\xC4"); },
         {0x14, 0x02, 0x00, 0x00, 0x00, 0xC3, 0x84}},
        {"5", [](ValueWriter& w) { w.WriteInt(5); }, {0x02, 0x05}},
        {"-128", [](ValueWriter& w) { w.WriteInt(-128); }, {0x02, 0x80}},
        {"128", [](ValueWriter& w) { w.WriteInt(128); }, {0x03, 0x80, 0x00}},
        {"200", [](ValueWriter& w) { w.WriteInt(200); }, {0x03, 0xC8, 0x00}},
        {"-129", [](ValueWriter& w) { w.WriteInt(-129); }, {0x03, 0x7F, 0xFF}},
        {"32768", [](ValueWriter& w) { w.WriteInt(32768); }, {0x04, 0x00, 0x80, 0x00, 0x00}},
        {"70000", [](ValueWriter& w) { w.WriteInt(70000); }, {0x04, 0x70, 0x11, 0x01, 0x00}},
        {"true", [](ValueWriter& w) { w.WriteBool(true); }, {0x09}},
        {"false", [](ValueWriter& w) { w.WriteBool(false); }, {0x08}},
        {"date", [](ValueWriter& w) { w.WriteDate(45000.75); },
         Concat({0x11}, DoubleBytes(45000.75))},
        {"raw",
         [](ValueWriter& w) {
             // Raw bytes get neither tag nor length, so whoever reads them must know the count
             // from elsewhere.
             w.WriteRaw(Bytes{1, 2, 3});
         },
         {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.Write), c.Expected) << c.Name;
}

TEST(ValueReader, ReadsBackWhatWasWritten) {
    std::string everyByte;
    // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
    // Bytes from 0x80 up are stored as UTF-8 and must come back as the same single bytes.
    for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    const Bytes stream = Written([&](ValueWriter& w) {
        w.WriteString("\xC4");
        w.WriteString(everyByte);
        w.WriteString(std::string(300, 'z'));
        w.WriteInt(-129);
        w.WriteInt(INT32_MIN);
        w.WriteInt(INT32_MAX);
        w.WriteBool(true);
        w.WriteBool(false);
        w.WriteDate(-1.25);
        w.WriteString("Q");
        // Serves as the count for the raw bytes that follow; the reading side passes it straight
        // to ReadRaw.
        w.WriteInt(3);
        w.WriteRaw(Bytes{7, 8, 9});
    });
    ValueReader reader(stream);
    EXPECT_EQ(reader.ReadString(), "\xC4");
    EXPECT_EQ(reader.ReadString(), everyByte);
    EXPECT_EQ(reader.ReadString(), std::string(300, 'z'));
    EXPECT_EQ(reader.ReadInt(), -129);
    EXPECT_EQ(reader.ReadInt(), INT32_MIN);
    EXPECT_EQ(reader.ReadInt(), INT32_MAX);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadDate(), -1.25);
    EXPECT_EQ(reader.ReadChar(), 'Q');
    EXPECT_EQ(reader.ReadRaw(static_cast<std::size_t>(reader.ReadInt())), (Bytes{7, 8, 9}));
    EXPECT_TRUE(reader.Ok());
    EXPECT_TRUE(reader.AtEnd());
}

// What one read of a given kind makes of the bytes: its value as text, whether the reader is
// still fine, and where it stands afterwards.
struct ReadCase {
    const char* Name;
    Bytes Input;
    std::function<std::string(ValueReader&)> Read;
    std::string Value;
    bool Ok;
    // Also checked for failed reads, which pins down how much input a refused value has used up.
    std::size_t Position;
};

std::string Int(ValueReader& r) {
    return std::to_string(r.ReadInt());
}
std::string Bool(ValueReader& r) {
    return r.ReadBool() ? "true" : "false";
}
std::string Str(ValueReader& r) {
    return r.ReadString();
}
std::string Chr(ValueReader& r) {
    // Builds a text of length one even for a zero character, which is why the table expects one
    // '\0' and not an empty text.
    return std::string(1, r.ReadChar());
}
std::string Date(ValueReader& r) {
    return std::to_string(r.ReadDate());
}

TEST(ValueReader, FollowsTheReadingRulesOfEveryTag) {
    // A wrong tag or a cut-off integer uses up the tag alone, so the position is 1; a text whose
    // length exceeds the rest stops behind the length field. UTF-16 lengths count code units: 3
    // units are 6 bytes, and with the tag and four length bytes the position is 11. Integers are
    // signed, so C8 AF read as int16 is 45000 - 65536 = -20536, while the int64 case gives 45000.
    // A bool read from a foreign tag succeeds as false and leaves that tag's payload unread.
    const ReadCase cases[] = {
        {"int8 sign-extends", {0x02, 0xFF}, Int, "-1", true, 2},
        {"int16 sign-extends", {0x03, 0x00, 0x80}, Int, "-32768", true, 3},
        {"int32", {0x04, 0x70, 0x11, 0x01, 0x00}, Int, "70000", true, 5},
        {"int from a string tag", {0x06, 0x00}, Int, "0", false, 1},
        {"int from an int64 tag", {0x13, 0, 0, 0, 0, 0, 0, 0, 0}, Int, "0", false, 1},
        {"int cut short", {0x04, 0x70, 0x11}, Int, "0", false, 1},
        {"true", {0x09}, Bool, "true", true, 1},
        {"false", {0x08}, Bool, "false", true, 1},
        {"bool from another tag takes only the tag", {0x02, 0x05}, Bool, "false", true, 1},
        {"bool past the end", {}, Bool, "false", false, 0},
        {"long string", {0x0C, 0x02, 0x00, 0x00, 0x00, 'h', 'i'}, Str, "hi", true, 7},
        {"UTF-8 string", {0x14, 0x03, 0x00, 0x00, 0x00, 0xE2, 0x82, 0xAC}, Str, "\x80", true, 8},
        {"UTF-16 string",
         {0x12, 0x03, 0x00, 0x00, 0x00, 0xC4, 0x00, 0xAC, 0x20, 'x', 0x00},
         Str,
         "\xC4\x80x",
         true,
         11},
        {"string from an int tag", {0x02, 0x05}, Str, "", false, 1},
        {"string longer than the rest", {0x06, 0x05, 'a', 'b'}, Str, "", false, 2},
        {"UTF-16 count beyond the rest",
         {0x12, 0x02, 0x00, 0x00, 0x00, 'a', 0, 'b'},
         Str,
         "",
         false,
         5},
        {"char", {0x06, 0x01, 'Q'}, Chr, "Q", true, 3},
        {"char from an empty string", {0x06, 0x00}, Chr, std::string(1, '\0'), true, 2},
        {"char from two characters", {0x06, 0x02, 'a', 'b'}, Chr, std::string(1, '\0'), false, 4},
        {"date", Concat({0x11}, DoubleBytes(2.5)), Date, std::to_string(2.5), true, 9},
        {"date from int64",
         {0x13, 0xC8, 0xAF, 0, 0, 0, 0, 0, 0},
         Date,
         std::to_string(45000.0),
         true,
         9},
        {"date from int16", {0x03, 0xC8, 0xAF}, Date, std::to_string(-20536.0), true, 3},
        {"date from a string tag", {0x06, 0x00}, Date, std::to_string(0.0), false, 1},
    };
    for (const ReadCase& c : cases) {
        ValueReader reader(c.Input);
        EXPECT_EQ(c.Read(reader), c.Value) << c.Name;
        EXPECT_EQ(reader.Ok(), c.Ok) << c.Name;
        EXPECT_EQ(reader.Position(), c.Position) << c.Name;
    }
}

TEST(ValueReader, FirstFailureSticks) {
    // Behind the refused first tag lie bytes that would be readable again: without the sticky
    // failure the later calls would reach 02 05 and 09 and return 5 and true, and the raw read
    // would get a byte.
    const Bytes input = {0x06, 0x00, 0x02, 0x05, 0x09, 0x06, 0x01, 'a'};
    ValueReader reader(input);
    EXPECT_EQ(reader.ReadInt(), 0);  // a string where an integer belongs
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadInt(), 0);
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadRaw(1), Bytes{});
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_FALSE(reader.Ok());
}

TEST(ValueReader, RawBytesNeedTheFullCount) {
    const Bytes input = {1, 2, 3};
    ValueReader reader(input);
    EXPECT_EQ(reader.ReadRaw(2), (Bytes{1, 2}));
    // One byte is left and two are asked for: the result must be empty, not the single byte 3.
    EXPECT_EQ(reader.ReadRaw(2), Bytes{});
    EXPECT_FALSE(reader.Ok());
}

TEST(ValueReader, HugeLengthFieldsFailWithoutAllocating) {
    // Three bytes follow each length field. Doubling the largest unit count to get bytes gives
    // 8589934590, which no longer fits 32 bits, so the size check must not wrap around.
    const Bytes claims[] = {
        {0x0C, 0x00, 0x00, 0x00, 0x80, 'a', 'b', 'c'},  // 2^31 bytes
        {0x14, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},
        {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},  // 2^32 - 1 code units
    };
    for (const Bytes& input : claims) {
        AllocationProbe probe;
        ValueReader reader(input);
        EXPECT_EQ(reader.ReadString(), "");
        EXPECT_FALSE(reader.Ok());
        EXPECT_LT(probe.Largest(), 4096u);
        // The reader has already failed here, so even a request for 2^40 bytes has to return empty
        // without reserving room for them.
        EXPECT_EQ(reader.ReadRaw(std::size_t{1} << 40), Bytes{});
        EXPECT_LT(probe.Largest(), 4096u);
    }
}

TEST(ValueReader, RandomBytesEndInFailureNeverACrash) {
    // The fixed seed repeats the same number sequence on each run, so a failing round can be
    // reproduced with the same standard library.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    // Tags drawn from the real ones make the reader get further than pure noise would.
    const std::uint8_t tags[] = {0x02, 0x03, 0x04, 0x06, 0x08, 0x09, 0x0C, 0x11, 0x12, 0x13, 0x14};
    const std::function<std::string(ValueReader&)> reads[] = {
        Int, Str, Bool, Date, Chr, [&](ValueReader& r) {
            // Asks for 0 to 255 bytes while the input has at most 64, so many requests overrun it;
            // a count of 0 succeeds without moving the position.
            return std::to_string(r.ReadRaw(static_cast<std::size_t>(byte(random))).size());
        }};
    for (int round = 0; round < 2000; ++round) {
        Bytes input(static_cast<std::size_t>(length(random)));
        for (auto& b : input) {
            // True for 128 of the 256 possible values, so about half of the bytes are picked from
            // the tag list.
            const bool takeTag = byte(random) < 128;
            b = static_cast<std::uint8_t>(takeTag ? tags[byte(random) % std::size(tags)]
                                                  : byte(random));
        }
        ValueReader reader(input);
        // Runs until a read fails, cycling through the six kinds. Five of them take at least a tag
        // when they succeed, so 64 bytes allow at most 64 such reads plus 12 raw ones between
        // them, 76 in all. The limit of 100 is therefore reached only if a read succeeds without
        // advancing.
        for (int step = 0; reader.Ok(); ++step) {
            reads[static_cast<std::size_t>(step) % std::size(reads)](reader);
            ASSERT_LE(reader.Position(), input.size());
            ASSERT_LT(step, 100) << "a successful read must consume input";
        }
    }
}

}  // namespace
}  // namespace grubnik::data
