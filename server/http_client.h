// The game's only way to its server: synchronous HTTP GET through libcurl with bounded waits.
// Requests are built and replies decoded by the protocol library; this class moves the bytes,
// keeps the lines of the last text reply and turns every transport problem into a plain false.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/value_stream.h"
#include "server/protocol.h"

namespace grubnik::server {

using data::Bytes;

// Waits the game accepts before it gives up on the server.
inline constexpr long ConnectTimeoutMs = 5000;
inline constexpr long TotalTimeoutMs = 20000;
// No reply of ours comes near this; a larger body is a fault, not something to hold in memory.
inline constexpr std::size_t MaxReplyBytes = 64u << 20;

// A packed reply of this many bytes or fewer carries nothing.
inline constexpr std::size_t PackedReplyMinimum = 10;

// The environment variable that points the game at another server (a local one, a test's).
inline constexpr const char* ServerUrlVariable = "GRUBNIK_SERVER_URL";

// $GRUBNIK_SERVER_URL when set and non-empty, else the build setting.
[[nodiscard]] std::string DefaultBaseUrl();

// Owns one libcurl easy handle.
class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;
    [[nodiscard]] void* Get() const { return handle_; }
    [[nodiscard]] explicit operator bool() const { return handle_ != nullptr; }

private:
    void* handle_;
};

// One request's parameters, name=value in the order the request gives.
using Params = protocol::Parameters;

class THTTPClient {
public:
    explicit THTTPClient(std::string baseUrl = DefaultBaseUrl());

    // The body of a GET of `url`, or nothing on any transport error, time-out or error status.
    [[nodiscard]] std::optional<Bytes> Fetch(const std::string& url);

    // The three request forms. Each sends `command` with `params` and reports success only.
    [[nodiscard]] bool TextRequest(std::string_view command, const Params& params);
    [[nodiscard]] bool PackedRequest(std::string_view command, const Params& params,
                                     Bytes& payload);
    [[nodiscard]] bool ScrambledRequest(std::string_view command, const Params& params,
                                        Bytes& payload);

    // Values of the last text reply; names compare without regard to case.
    [[nodiscard]] std::string Text(std::string_view name) const { return reply_.Value(name); }
    // Decimal; 0 when missing or not a number.
    [[nodiscard]] std::int32_t Int(std::string_view name) const;
    [[nodiscard]] bool Bool(std::string_view name) const { return reply_.BoolValue(name); }
    [[nodiscard]] double Date(std::string_view name) const { return reply_.DateValue(name); }
    [[nodiscard]] const std::vector<std::string>& Reply() const { return reply_.Lines(); }

    [[nodiscard]] const std::string& BaseUrl() const { return baseUrl_; }

private:
    std::string baseUrl_;
    CurlEasy curl_;
    std::mt19937 startIndices_;
    protocol::TextReply reply_;

    [[nodiscard]] std::string RequestUrl(std::string_view command, const Params& params);
};

}  // namespace grubnik::server
