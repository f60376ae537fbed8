// The request protocol between the programs and the game server: command texts, the scramble
// table, the three reply forms and the date text. Pure C++ with no I/O, shared by the client
// (which builds requests and reads replies) and grubnik-server (which does the inverse).
//
// Client use:
//   const std::string query = BuildRequestQuery(config::command::FetchScores,
//       {{std::string(config::param::Group), "1"}, {std::string(config::param::Level), "3"}},
//       DrawStartIndex(random));
//   GET config::ServerBaseUrl + "?" + query, then for a text reply:
//   const TextReply reply = ReadTextReply(body);
//   if (reply.Answers(config::command::FetchScores)) ... reply.Lines(), reply.IntValue(name) ...
//   a scrambled-bytes reply: DescrambleBytes(body) gives the value-stream payload or nothing.
// Server use: DecodeRequest(rawQuery), then EncodeTextReply / EncodeErrorReply /
// ScrambleBytes for the answer.
//
// Texts travel as single-byte code page 1252, as in the data files; every parameter value is
// percent-encoded before scrambling, so "&" and "=" in a value cannot change the request.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/build_settings.h"

namespace grubnik::protocol {

using Bytes = std::vector<std::uint8_t>;
using Table = std::array<std::uint8_t, 512>;
// name=value pairs in the order the request gives them.
using Parameters = std::vector<std::pair<std::string, std::string>>;

// ---- encoding of requests ----

// Every byte except letters, digits and "-._~" becomes "%" and two upper-case hex digits.
[[nodiscard]] std::string PercentEncode(std::string_view value);
// Nothing when a "%" is not followed by two hex digits.
[[nodiscard]] std::optional<std::string> PercentDecode(std::string_view text);

// "CMD=" + command, then "&name=value" per parameter, the command and every value
// percent-encoded.
[[nodiscard]] std::string BuildCommandText(std::string_view command, const Parameters& params);

[[nodiscard]] std::uint8_t DrawStartIndex(std::mt19937& random);
// "%" + start index, then "%" + (byte XOR T[i]) per byte, i wrapping from 511 to 0.
[[nodiscard]] std::string Scramble(std::string_view plain, std::uint8_t startIndex,
                                   const Table& table = config::ScrambleTable);
// The query string of a request: the command text, scrambled.
[[nodiscard]] std::string BuildRequestQuery(std::string_view command, const Parameters& params,
                                            std::uint8_t startIndex,
                                            const Table& table = config::ScrambleTable);

// ---- text replies ----

// The client's reading of a scrambled text: the start index from characters 2-3 (0 when they
// are not hex), then a hex byte every three characters from character 5. Nothing when a byte is
// not hex or cut short; a body shorter than 5 characters gives the empty text.
[[nodiscard]] std::optional<std::string> Descramble(std::string_view text,
                                                    const Table& table = config::ScrambleTable);
// Lines split at CR LF or LF; a final line break adds no empty line.
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);

// The name=value lines of a text reply; names compare without regard to case.
class TextReply {
public:
    TextReply() = default;
    explicit TextReply(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
    // Empty when the name is missing.
    [[nodiscard]] std::string Value(std::string_view name) const;
    // Decimal; `fallback` when missing or not a number.
    [[nodiscard]] std::int64_t IntValue(std::string_view name, std::int64_t fallback = 0) const;
    // True exactly when the value is "T".
    [[nodiscard]] bool BoolValue(std::string_view name) const;
    // Days since 1899-12-30 (ParseDate).
    [[nodiscard]] double DateValue(std::string_view name) const;
    // True exactly when the echo value equals the command word sent.
    [[nodiscard]] bool Answers(std::string_view command) const;

private:
    std::vector<std::string> lines_;
};

// Descrambles and splits a reply body; a garbled body gives a reply without lines.
[[nodiscard]] TextReply ReadTextReply(std::string_view body,
                                      const Table& table = config::ScrambleTable);

// ---- scrambled-bytes replies ----

// Start index byte, then every payload byte XOR T[i].
[[nodiscard]] Bytes ScrambleBytes(std::span<const std::uint8_t> payload, std::uint8_t startIndex,
                                  const Table& table = config::ScrambleTable);
// The payload from the second byte on; nothing for an empty body.
[[nodiscard]] std::optional<Bytes> DescrambleBytes(std::span<const std::uint8_t> body,
                                                   const Table& table = config::ScrambleTable);

// ---- dates (days since 1899-12-30, the fraction being the time of day) ----

// "yyyy-mm-dd hh:mm:ss"; fields that are not numbers take 0 (year, times) or 1 (month, day);
// an impossible date or time gives 0.
[[nodiscard]] double ParseDate(std::string_view text);
[[nodiscard]] std::string FormatDate(double days);
// round((days - 25569) * 86400); the date 0 gives -2209161600.
[[nodiscard]] std::int64_t UnixSeconds(double days);
[[nodiscard]] double DateFromUnixSeconds(std::int64_t seconds);

// ---- the server's side ----

struct Request {
    std::string Command;
    Parameters Params;

    // The first parameter of that name (case-insensitive), or nothing.
    [[nodiscard]] const std::string* Find(std::string_view name) const;
};

// Strict inverse of BuildRequestQuery: every character group must be "%" and two hex digits,
// the command text must start with "CMD=", every pair must hold "=" and decode cleanly.
[[nodiscard]] std::optional<Request> DecodeRequest(std::string_view query,
                                                   const Table& table = config::ScrambleTable);

// The echo line naming `command`, then `lines`, joined with CR LF and scrambled.
[[nodiscard]] std::string EncodeTextReply(std::string_view command,
                                          const std::vector<std::string>& lines,
                                          std::uint8_t startIndex,
                                          const Table& table = config::ScrambleTable);
// A reply without the echo, so that every client reads it as a failure.
[[nodiscard]] std::string EncodeErrorReply(std::string_view message, std::uint8_t startIndex,
                                           const Table& table = config::ScrambleTable);
// "name=value" for a reply line.
[[nodiscard]] std::string ReplyLine(std::string_view name, std::string_view value);

}  // namespace grubnik::protocol
