// Request and reply encodings of the server protocol. Decoding never throws: a garbled text
// gives nothing, and the caller treats that as a failed request.
#include "server/protocol.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace grubnik::protocol {
namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";
constexpr double SecondsPerDay = 86400.0;
// The days from 1899-12-30 to 1970-01-01; it must agree with DateEpoch below, or ParseDate and
// UnixSeconds would drift apart.
constexpr double UnixEpochDay = 25569.0;
constexpr std::chrono::sys_days DateEpoch{std::chrono::year{1899} / std::chrono::December / 30};

// Accepts both cases, although AppendHexByte writes capitals only.
std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// The byte of two hex digits at `pos`, or nothing when they are missing or not hex.
std::optional<std::uint8_t> HexByte(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size()) return std::nullopt;
    const auto high = HexValue(text[pos]);
    const auto low = HexValue(text[pos + 1]);
    if (!high || !low) return std::nullopt;
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
    out += '%';
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0x0F];
}

// Index 511 is followed by 0. Scrambling and descrambling share this step, since both must meet
// the same table entry for the same byte.
std::size_t Next(std::size_t index) {
    return (index + 1) % 512;
}

// Fixed ASCII ranges keep the result independent of the locale; bytes from 128 up, such as those
// of a UTF-8 umlaut, get escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Folds A to Z only, so other letters must match byte for byte.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    // Any 18 digits fit into 64 bits, so the loop cannot overflow. Leading zeros count towards the
    // limit, and a sign alone is not a number.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A date field of the given 1-based characters; `fallback` when it is not a number.
int DateField(std::string_view text, std::size_t first, std::size_t count, int fallback) {
    // Positions start at 1: in "2024-03-15" first 6 and count 2 give "03". Text that ends before
    // the field gives the fallback, but a field cut short is read as it stands.
    if (first - 1 >= text.size()) return fallback;
    const std::string_view part = text.substr(first - 1, count);
    for (const char c : part) {
        if (c < '0' || c > '9') return fallback;
    }
    return part.empty() ? fallback : static_cast<int>(*ParseDecimal(part));
}

// Splits "name=value" at the first "="; nothing without one.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

// Strict descrambling for the server: "%HH" groups only.
std::optional<std::string> DescrambleStrict(std::string_view text, const Table& table) {
    // The start index alone takes three characters, so "%HH" is the shortest text accepted and
    // gives an empty plain text.
    if (text.size() < 3 || text.size() % 3 != 0) return std::nullopt;
    std::string plain;
    plain.reserve(text.size() / 3);
    std::optional<std::uint8_t> start;
    std::size_t index = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += 3) {
        const auto byte = text[pos] == '%' ? HexByte(text, pos + 1) : std::nullopt;
        if (!byte) return std::nullopt;
        // The first group is the start index and adds nothing to the plain text.
        if (!start) {
            start = *byte;
            index = *byte;
            continue;
        }
        plain += static_cast<char>(*byte ^ table[index]);
        index = Next(index);
    }
    return plain;
}

// Names are taken as they stand and only values are percent-decoded. "a=" is a valid pair with an
// empty value, while "=a" or a part without "=" spoils the whole text. Repeated names are all
// kept, in order.
std::optional<Parameters> DecodePairs(std::string_view text) {
    Parameters params;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view part = text.substr(0, amp);
        const auto pair = SplitPair(part);
        if (!pair || pair->first.empty()) return std::nullopt;
        auto value = PercentDecode(pair->second);
        if (!value) return std::nullopt;
        params.emplace_back(std::string(pair->first), std::move(*value));
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
        if (text.empty()) return std::nullopt;  // a trailing "&"
    }
    return params;
}

}  // namespace

std::string PercentEncode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
        } else {
            AppendHexByte(out, byte);
        }
    }
    return out;
}

// A "+" stays a "+" and is not turned into a space. A "%" without two hex digits behind it makes
// the whole text unreadable.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '%') {
            out += text[pos];
            continue;
        }
        const auto byte = HexByte(text, pos + 1);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
        // Together with the loop's own step this passes all three characters of "%HH".
        pos += 2;
    }
    return out;
}

std::string BuildCommandText(std::string_view command, const Parameters& params) {
    // The server percent-decodes the command like any value; command words pass unchanged.
    std::string text = std::string(config::CommandName) + "=" + PercentEncode(command);
    // Names go in unescaped, so they must not contain "&" or "="; the values may. A parameter n
    // with the value "a&b" becomes "&n=a%26b".
    for (const auto& [name, value] : params) {
        text += '&';
        text += name;
        text += '=';
        text += PercentEncode(value);
    }
    return text;
}

std::uint8_t DrawStartIndex(std::mt19937& random) {
    // Drawn as int because the standard does not allow the distribution a character-sized type;
    // the range keeps the cast exact.
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
}

// Writes the start index in clear, then each byte XORed with its table entry, three characters
// apiece: two bytes of text become nine characters. XOR undoes itself, so the same table and start
// index restore the text.
std::string Scramble(std::string_view plain, std::uint8_t startIndex, const Table& table) {
    std::string out;
    out.reserve((plain.size() + 1) * 3);
    AppendHexByte(out, startIndex);
    std::size_t index = startIndex;
    for (const char c : plain) {
        AppendHexByte(out, static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ table[index]));
        index = Next(index);
    }
    return out;
}

std::string BuildRequestQuery(std::string_view command, const Parameters& params,
                              std::uint8_t startIndex, const Table& table) {
    return Scramble(BuildCommandText(command, params), startIndex, table);
}

std::optional<std::string> Descramble(std::string_view text, const Table& table) {
    // Too short to hold a byte after the start index, so this counts as an empty text and not as a
    // garbled one.
    if (text.size() < 5) return std::string();
    // Unlike DescrambleStrict, this reads digits at 1, 4, 7 and so on without looking at the
    // characters between them, and takes an unreadable start index as 0.
    std::size_t index = HexByte(text, 1).value_or(0);
    std::string plain;
    plain.reserve(text.size() / 3);
    for (std::size_t pos = 4; pos < text.size(); pos += 3) {
        const auto byte = HexByte(text, pos);
        if (!byte) return std::nullopt;
        plain += static_cast<char>(*byte ^ table[index]);
        index = Next(index);
    }
    return plain;
}

// Accepts LF and CR LF. Blank lines inside are kept, but a final line break adds none:
// "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

// The first line with the name wins, and lines without "=" are passed over. A missing name and an
// empty value look the same to the caller.
std::string TextReply::Value(std::string_view name) const {
    for (const auto& line : lines_) {
        const auto pair = SplitPair(line);
        if (pair && EqualIgnoringCase(pair->first, name)) return std::string(pair->second);
    }
    return {};
}

std::int64_t TextReply::IntValue(std::string_view name, std::int64_t fallback) const {
    return ParseDecimal(Value(name)).value_or(fallback);
}

bool TextReply::BoolValue(std::string_view name) const {
    // Exactly a capital "T" is true; "t", "1" or a missing line are false.
    return Value(name) == "T";
}

double TextReply::DateValue(std::string_view name) const {
    return ParseDate(Value(name));
}

bool TextReply::Answers(std::string_view command) const {
    // A missing echo reads as an empty string, so without the first test an empty command would
    // match any reply lacking one. The command itself is compared with regard to case.
    return !command.empty() && Value(config::EchoName) == command;
}

TextReply ReadTextReply(std::string_view body, const Table& table) {
    const auto plain = Descramble(body, table);
    // A garbled body becomes a reply without lines, which answers no command.
    if (!plain) return {};
    return TextReply(SplitLines(*plain));
}

// The binary form of Scramble: raw bytes instead of hex groups, so the result is just one byte
// longer than the payload.
Bytes ScrambleBytes(std::span<const std::uint8_t> payload, std::uint8_t startIndex,
                    const Table& table) {
    Bytes out;
    out.reserve(payload.size() + 1);
    out.push_back(startIndex);
    std::size_t index = startIndex;
    for (const std::uint8_t byte : payload) {
        out.push_back(static_cast<std::uint8_t>(byte ^ table[index]));
        index = Next(index);
    }
    return out;
}

std::optional<Bytes> DescrambleBytes(std::span<const std::uint8_t> body, const Table& table) {
    // Both size() - 1 and front() need at least one byte.
    if (body.empty()) return std::nullopt;
    Bytes payload;
    payload.reserve(body.size() - 1);
    std::size_t index = body.front();
    for (const std::uint8_t byte : body.subspan(1)) {
        payload.push_back(static_cast<std::uint8_t>(byte ^ table[index]));
        index = Next(index);
    }
    return payload;
}

// Reads fixed columns and ignores the separators. A missing month or day becomes 1 and a missing
// time midnight, so "2024-03" is 1 March 2024.
double ParseDate(std::string_view text) {
    using namespace std::chrono;
    const year_month_day date{year{DateField(text, 1, 4, 0)},
                              month{static_cast<unsigned>(DateField(text, 6, 2, 1))},
                              day{static_cast<unsigned>(DateField(text, 9, 2, 1))}};
    const int hour = DateField(text, 12, 2, 0);
    const int minute = DateField(text, 15, 2, 0);
    const int second = DateField(text, 18, 2, 0);
    // A missing year falls back to 0 and is turned away here. The 0.0 returned is also the value
    // of the epoch itself, so callers cannot tell the two apart.
    if (!date.ok() || date.year() < year{1} || hour > 23 || minute > 59 || second > 59) {
        return 0.0;
    }
    const double dayNumber = (sys_days{date} - DateEpoch).count();
    const double time = (hour * 3600 + minute * 60 + second) / SecondsPerDay;
    // Before the epoch the fraction still counts forward from the start of the day.
    return dayNumber < 0 ? dayNumber - time : dayNumber + time;
}

std::string FormatDate(double days) {
    using namespace std::chrono;
    // Undoes the sign rule of ParseDate by cutting towards zero and taking the fraction as
    // positive: -1.25 is day -1 at 06:00, which is 1899-12-29.
    auto whole = static_cast<std::int64_t>(std::trunc(days));
    auto seconds = std::llround(std::fabs(days - static_cast<double>(whole)) * SecondsPerDay);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which would print as 24:00:00,
    // so it becomes day 2 at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += days < 0 ? -1 : 1;
    }
    const year_month_day date{DateEpoch + std::chrono::days{whole}};
    char text[32];
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(seconds / 3600),
                  int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

std::int64_t UnixSeconds(double days) {
    // Rounded and not cut, because most times of day have no exact binary fraction and could come
    // out a second short. 25570.5 gives 1.5 days, or 129600 seconds.
    return std::llround((days - UnixEpochDay) * SecondsPerDay);
}

double DateFromUnixSeconds(std::int64_t seconds) {
    return UnixEpochDay + static_cast<double>(seconds) / SecondsPerDay;
}

// The pointer leads into Params and holds only while the request lives unchanged. Null means the
// name is absent, which an empty value does not.
const std::string* Request::Find(std::string_view name) const {
    for (const auto& [key, value] : Params) {
        if (EqualIgnoringCase(key, name)) return &value;
    }
    return nullptr;
}

std::optional<Request> DecodeRequest(std::string_view query, const Table& table) {
    const auto plain = DescrambleStrict(query, table);
    if (!plain) return std::nullopt;
    auto pairs = DecodePairs(*plain);
    if (!pairs || pairs->empty()) return std::nullopt;
    // The command must be the first pair; anywhere else it would be an ordinary parameter.
    if (!EqualIgnoringCase(pairs->front().first, config::CommandName)) return std::nullopt;
    Request request;
    request.Command = std::move(pairs->front().second);
    // Removed so that Params holds the arguments alone. The command's value was moved out just
    // before.
    pairs->erase(pairs->begin());
    request.Params = std::move(*pairs);
    return request;
}

std::string EncodeTextReply(std::string_view command, const std::vector<std::string>& lines,
                            std::uint8_t startIndex, const Table& table) {
    std::string text = ReplyLine(config::EchoName, command);
    for (const auto& line : lines) {
        text += "\r\n";
        text += line;
    }
    return Scramble(text, startIndex, table);
}

std::string EncodeErrorReply(std::string_view message, std::uint8_t startIndex,
                             const Table& table) {
    // No echo line is put in front of the message.
    return Scramble(ReplyLine(config::ErrorName, message), startIndex, table);
}

// The reader splits at the first "=", so the value may contain more of them but the name none.
std::string ReplyLine(std::string_view name, std::string_view value) {
    std::string line(name);
    line += '=';
    line += value;
    return line;
}

}  // namespace grubnik::protocol
