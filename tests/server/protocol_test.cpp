// The request protocol: command text, scrambling both ways, the three reply forms and dates.
#include "server/protocol.h"

#include <gtest/gtest.h>

#include <cmath>

namespace grubnik::protocol {
namespace {

// The tests check the wire format from both ends: text built here is scrambled and read back by
// the decoders. Scrambling XORs each byte with a table entry, beginning at a one-byte start index
// that is sent in front and moving on one entry per byte. The index must therefore be read first,
// and both ends need the same table. With this zero table the XOR changes nothing, so the expected
// text is plain hex.
constexpr Table ZeroTable{};

// Values wrap at 256, so the 512 entries are one run of 256 distinct values used twice: entry 0 is
// 3, entry 1 is 10, entry 256 is 3 again. Neighbours differ, so an index that is off by one gives
// wrong text.
Table CountingTable() {
    Table table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return table;
}

TEST(RequestEncoding, AllZeroTableSendsThePlainBytesAfterTheStartIndex) {
    EXPECT_EQ(Scramble("CMD=X", 0x2A, ZeroTable), "%2A%43%4D%44%3D%58");
    EXPECT_EQ(BuildCommandText("X", {}), std::string(config::CommandName) + "=X");
}

TEST(RequestEncoding, EveryValueIsPercentEncodedSoItCannotAddParameters) {
    // The ampersand and equals sign inside the value become %26 and %3D, so b stays part of a.
    // Encoding works on UTF-8 bytes, which makes ë two escapes, and an empty value keeps its name.
    const std::string text = BuildCommandText("W", {{"a", "x&b=1"}, {"c", "Zoë 100%"}, {"d", ""}});
    EXPECT_EQ(text, std::string(config::CommandName) + "=W&a=x%26b%3D1&c=Zo%C3%AB%20100%25&d=");
}

TEST(RequestEncoding, ScrambleWrapsTheTableFrom511To0) {
    Table table{};
    table[511] = 0xFF;
    table[0] = 0x01;
    // Start 255 reaches 511 after 256 bytes; the next byte uses entry 0.
    const std::string plain(258, 'A');
    const std::string scrambled = Scramble(plain, 0xFF, table);
    // The start index and each byte take three characters, so byte 256 begins at 771. It uses
    // entry 511, 0x41 ^ 0xFF = 0xBE, and byte 257 uses entry 0, 0x41 ^ 0x01 = 0x40.
    EXPECT_EQ(scrambled.substr(3 + 256 * 3, 6), "%BE%40");
}

TEST(RequestDecoding, RoundTripsCommandAndHostileValues) {
    const Table table = CountingTable();
    // The 300 percent signs grow to 900 characters when encoded, so the text runs past entry 511
    // for each start tried.
    const Parameters params{{"nck", "O'Brien & \"Co\"=1"},
                            {"eml", std::string(300, '%')},
                            {"bin", std::string("\x01\xFF\r\n", 4)}};
    for (int start : {0, 1, 255}) {
        const auto query = BuildRequestQuery("SETNICK", params, std::uint8_t(start), table);
        const auto request = DecodeRequest(query, table);
        ASSERT_TRUE(request.has_value()) << start;
        EXPECT_EQ(request->Command, "SETNICK");
        EXPECT_EQ(request->Params, params);
        ASSERT_NE(request->Find("NCK"), nullptr);
        EXPECT_EQ(*request->Find("NCK"), params[0].second);
    }
}

TEST(RequestDecoding, RoundTripsACommandHoldingPercentAndAmpersand) {
    const Table table = CountingTable();
    // Left unescaped, the ampersand would end the command after A and leave b=% as a parameter
    // with a broken escape.
    const auto request = DecodeRequest(BuildRequestQuery("A&b=%", {{"c", "1"}}, 9, table), table);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->Command, "A&b=%");
    EXPECT_EQ(request->Params, (Parameters{{"c", "1"}}));
}

TEST(RequestDecoding, RefusesMalformedQueries) {
    const Table table = CountingTable();
    const std::string cmd = std::string(config::CommandName) + "=P";
    // The first five fail in the outer %XX form or hold no text. The last five descramble properly
    // and fail in the text beneath, so both stages are tried.
    const std::vector<std::string> bad{
        "",
        "%00",                                      // no command text at all
        "%0",                                       // cut short
        "%00%4G",                                   // not hex
        "x00" + Scramble(cmd, 0, table).substr(3),  // no "%" sign
        Scramble("XYZ=P", 3, table),                // not a command
        Scramble(cmd + "&novalue", 3, table),       // pair without "="
        Scramble(cmd + "&a=%zz", 3, table),         // broken percent escape
        Scramble(cmd + "&", 3, table),              // trailing "&"
        Scramble(cmd + "&=1", 3, table),            // empty name
    };
    for (const auto& query : bad) EXPECT_FALSE(DecodeRequest(query, table).has_value()) << query;
}

TEST(TextReply, DescramblesWithTheStartIndexOfCharacters2And3) {
    const Table table = CountingTable();
    const std::string body = EncodeTextReply("GETSCORES", {"grp=1", "a=b=c"}, 0x7C, table);
    EXPECT_EQ(body.substr(0, 3), "%7C");
    const TextReply reply = ReadTextReply(body, table);
    EXPECT_TRUE(reply.Answers("GETSCORES"));
    EXPECT_FALSE(reply.Answers("GETACCT"));
    EXPECT_EQ(reply.Lines().size(), 3u);
    EXPECT_EQ(reply.Value("GRP"), "1");
    EXPECT_EQ(reply.Value("a"), "b=c");
}

TEST(TextReply, StartIndexThatIsNotHexCountsAsZero) {
    const Table table = CountingTable();
    // Scrambling from 0 is what keeps the fallback readable. From start 1 the E, 0x45 ^ 10, would
    // be undone with entry 0, which is 3, and come out as L.
    std::string body = Scramble("ECH=X", 0, table);
    body[1] = 'z';
    EXPECT_EQ(Descramble(body, table), "ECH=X");
}

TEST(TextReply, ShortOrGarbledBodiesGiveNoLinesAndFail) {
    const Table table = CountingTable();
    for (std::string_view body : {"", "%1", "%12%", "%12%3"}) {
        const TextReply reply = ReadTextReply(body, table);
        EXPECT_TRUE(reply.Lines().empty()) << body;
        EXPECT_FALSE(reply.Answers(config::command::Ping)) << body;
    }
    EXPECT_TRUE(ReadTextReply("<html>error</html>", table).Lines().empty());
    EXPECT_FALSE(ReadTextReply(EncodeErrorReply("bad", 9, table), table).Answers(""));
}

TEST(TextReply, ValueAccessors) {
    const TextReply reply({"ECH=X", "n=42", "neg=-7", "bad=4x", "t=T", "f=true",
                           "d=2014-05-06 07:08:09", "line without equals", "CRLF=1"});
    EXPECT_EQ(reply.IntValue("N"), 42);
    EXPECT_EQ(reply.IntValue("neg"), -7);
    EXPECT_EQ(reply.IntValue("bad"), 0);
    EXPECT_EQ(reply.IntValue("missing", -1), -1);
    EXPECT_TRUE(reply.BoolValue("t"));
    EXPECT_FALSE(reply.BoolValue("f"));
    EXPECT_EQ(reply.Value("missing"), "");
    EXPECT_EQ(FormatDate(reply.DateValue("d")), "2014-05-06 07:08:09");
}

TEST(TextReply, SplitsAtCrLfAndLf) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ScrambledBytes, RoundTripAndOneByteBody) {
    const Table table = CountingTable();
    const Bytes payload{0x06, 0x03, 'a', 'b', 'c', 0x00, 0xFF};
    const Bytes body = ScrambleBytes(payload, 200, table);
    ASSERT_EQ(body.size(), payload.size() + 1);
    EXPECT_EQ(body.front(), 200);
    // Without this check, a plain copy behind the index would pass the round trip.
    EXPECT_NE(Bytes(body.begin() + 1, body.end()), payload);
    EXPECT_EQ(DescrambleBytes(body, table), payload);

    const Bytes one{0x42};
    const auto empty = DescrambleBytes(one, table);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(DescrambleBytes(Bytes{}, table).has_value());
}

TEST(Dates, ParsesValidAndRefusesImpossibleDates) {
    // 0.0 reports failure, although it is also the value of 1899-12-30 00:00:00.
    EXPECT_EQ(ParseDate("2014-13-40 10:00:00"), 0.0);
    EXPECT_EQ(ParseDate("2014-02-29 00:00:00"), 0.0);
    EXPECT_EQ(ParseDate("2014-05-06 24:00:00"), 0.0);
    EXPECT_EQ(ParseDate("0000-01-01 00:00:00"), 0.0);
    // 1970-01-01 is day 25569; 2014-05-06 is 16196 days later.
    EXPECT_DOUBLE_EQ(ParseDate("1970-01-01 00:00:00"), 25569.0);
    EXPECT_DOUBLE_EQ(ParseDate("2014-05-06 07:08:09"),
                     25569.0 + 16196.0 + (7 * 3600 + 8 * 60 + 9) / 86400.0);
    // Missing or unreadable fields take their defaults: month and day 1, times 0.
    EXPECT_DOUBLE_EQ(ParseDate("1970"), 25569.0);
    // Unreadable text takes the default, unlike the readable but impossible month 13 above, which
    // fails the whole date. Hour 12 adds half a day.
    EXPECT_DOUBLE_EQ(ParseDate("1970-xx-yy 12"), 25569.5);
}

TEST(Dates, FormatRoundTripsAndUnixSeconds) {
    // The second text is day 0, the third gives a negative value, and the last is one second past
    // the largest signed 32-bit Unix time.
    for (std::string_view text : {"2014-05-06 07:08:09", "1899-12-30 00:00:00",
                                  "1899-12-29 06:00:00", "2038-01-19 03:14:08"}) {
        EXPECT_EQ(FormatDate(ParseDate(text)), text);
    }
    EXPECT_EQ(UnixSeconds(0.0), -2209161600);
    EXPECT_EQ(UnixSeconds(ParseDate("2014-05-06 07:08:09")), 1399360089);
    EXPECT_EQ(FormatDate(DateFromUnixSeconds(1399360089)), "2014-05-06 07:08:09");
    EXPECT_EQ(UnixSeconds(DateFromUnixSeconds(-2209161600)), -2209161600);
}

}  // namespace
}  // namespace grubnik::protocol
