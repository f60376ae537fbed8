// The protocol's decoders on arbitrary text; the first byte picks which one, the rest is the
// input. Whatever a decoder accepts must encode back to something that decodes equal.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/protocol.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace protocol = grubnik::protocol;

// A request the server decodes must survive the client's encoding with any start index.
void CheckRequest(std::string_view query) {
    const auto request = protocol::DecodeRequest(query);
    if (!request) return;
    for (const std::uint8_t start : {std::uint8_t{0}, std::uint8_t{255}}) {
        const auto again = protocol::DecodeRequest(
            protocol::BuildRequestQuery(request->Command, request->Params, start));
        FUZZ_CHECK(again && again->Command == request->Command && again->Params == request->Params);
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// A reply body the client descrambles must scramble back to a body of the same text, and the
// first name=value line of each name must be the one found under that name.
void CheckTextReply(std::string_view body) {
    const auto plain = protocol::Descramble(body);
    const protocol::TextReply reply = protocol::ReadTextReply(body);
    if (!plain) {
        FUZZ_CHECK(reply.Lines().empty());
        return;
    }
    for (const std::uint8_t start : {std::uint8_t{0}, std::uint8_t{255}}) {
        FUZZ_CHECK(protocol::Descramble(protocol::Scramble(*plain, start)) == plain);
    }
    FUZZ_CHECK(reply.Lines() == protocol::SplitLines(*plain));
    std::vector<std::string> seen;
    for (const std::string& line : reply.Lines()) {
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string_view name(line.data(), eq);
        static_cast<void>(reply.IntValue(name));
        FUZZ_CHECK(!std::isnan(reply.DateValue(name)));
        if (std::find(seen.begin(), seen.end(), Lower(name)) != seen.end()) continue;
        seen.push_back(Lower(name));
        FUZZ_CHECK(reply.Value(name) == std::string_view(line).substr(eq + 1));
    }
}

void CheckBytes(std::span<const std::uint8_t> body) {
    const auto payload = protocol::DescrambleBytes(body);
    FUZZ_CHECK(payload.has_value() == !body.empty());
    if (!payload) return;
    FUZZ_CHECK(payload->size() + 1 == body.size());
    const protocol::Bytes again = protocol::ScrambleBytes(*payload, body.front());
    FUZZ_CHECK(std::equal(again.begin(), again.end(), body.begin(), body.end()));
}

// Any text gives a date from the year 1 to 9999, or 0, which formats and parses back to itself.
void CheckDate(std::string_view text) {
    // 0001-01-01 and 10000-01-01 as days since 1899-12-30.
    constexpr double First = -693593.0;
    constexpr double End = 2958466.0;
    const double days = protocol::ParseDate(text);
    FUZZ_CHECK(std::isfinite(days) && days > First - 1.0 && days < End);
    FUZZ_CHECK(protocol::ParseDate(protocol::FormatDate(days)) == days);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 4) {
        case 0:
            CheckRequest(text);
            break;
        case 1:
            CheckTextReply(text);
            break;
        case 2:
            CheckBytes(rest);
            break;
        default:
            CheckDate(text);
            break;
    }
    return 0;
}
