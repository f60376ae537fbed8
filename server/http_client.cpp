// libcurl behind THTTPClient. The handle is reused, so that keep-alive spares the connection set-up
// of every request; each request resets what the previous one set.
#include "server/http_client.h"

#include <curl/curl.h>

#include <cstdlib>
#include <limits>

#include "config/build_settings.h"
#include "data/container.h"

namespace grubnik::server {
namespace {

// curl_global_init is not safe to race with other threads' first use, so it runs once, before
// the first handle, and is never undone while handles may still exist.
void InitialiseCurlOnce() {
    // The initialiser of a local static runs once even when several threads arrive together; the
    // others wait for it.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static_cast<void>(initialised);
}

struct BodySink {
    Bytes bytes;
    bool tooLarge = false;
};

// libcurl calls this for each piece of the body. The size is checked before the insert, so the
// buffer never grows past MaxReplyBytes.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    if (sink.bytes.size() + n > MaxReplyBytes) {
        sink.tooLarge = true;
        return 0;  // makes libcurl abort the transfer
    }
    sink.bytes.insert(sink.bytes.end(), data, data + n);
    return n;
}

bool Configure(CURL* curl, const std::string& url, BodySink& sink) {
    // The reset clears the options but keeps open connections, so every option has to be set again
    // below.
    curl_easy_reset(curl);
    // `&=` lets all the calls run and remembers any failure. One refused option is enough for
    // Fetch to give up before sending.
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, TotalTimeoutMs) == CURLE_OK;
    // Time-outs by signal would disturb the game's own signal handling.
    ok &= curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody) == CURLE_OK;
    // The sink is a local of Fetch, so this pointer is good only until Fetch returns; the next
    // Configure replaces it.
    ok &= curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
    return ok;
}

}  // namespace

std::string DefaultBaseUrl() {
    const char* override = std::getenv(ServerUrlVariable);
    if (override != nullptr && *override != '\0') return override;
    return std::string(config::ServerBaseUrl);
}

// The comma operator runs the global set-up before the handle is created.
CurlEasy::CurlEasy() : handle_((InitialiseCurlOnce(), curl_easy_init())) {}

CurlEasy::~CurlEasy() {
    if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

THTTPClient::THTTPClient(std::string baseUrl)
    : baseUrl_(std::move(baseUrl)), startIndices_(std::random_device{}()) {}

std::optional<Bytes> THTTPClient::Fetch(const std::string& url) {
    if (!curl_) return std::nullopt;
    auto* curl = static_cast<CURL*>(curl_.Get());
    BodySink sink;
    if (!Configure(curl, url, sink)) return std::nullopt;
    if (curl_easy_perform(curl) != CURLE_OK || sink.tooLarge) return std::nullopt;
    long status = 0;
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) return std::nullopt;
    // curl_easy_perform reports success for a 404 as well, so the status is checked separately.
    // Redirects are not followed, which makes a 301 a failure too.
    if (status < 200 || status > 299) return std::nullopt;
    // A member of a local is not moved implicitly on return; without std::move the body would be
    // copied.
    return std::move(sink.bytes);
}

std::string THTTPClient::RequestUrl(std::string_view command, const Params& params) {
    return baseUrl_ + "?" +
           protocol::BuildRequestQuery(command, params, protocol::DrawStartIndex(startIndices_));
}

bool THTTPClient::TextRequest(std::string_view command, const Params& params) {
    // Cleared first, so that a failed transfer leaves no values of an earlier request to be read.
    // A reply that decodes but echoes another command stays readable although the result is false.
    reply_ = {};
    const auto body = Fetch(RequestUrl(command, params));
    if (!body) return false;
    const std::string_view text(reinterpret_cast<const char*>(body->data()), body->size());
    reply_ = protocol::ReadTextReply(text);
    return reply_.Answers(command);
}

bool THTTPClient::PackedRequest(std::string_view command, const Params& params, Bytes& payload) {
    payload.clear();
    const auto body = Fetch(RequestUrl(command, params));
    // Ten bytes or fewer is how the server says "nothing for you".
    if (!body || body->size() <= PackedReplyMinimum) return false;
    if (data::UnpackContainer(*body, config::ContentPassword, payload)) return true;
    // Drops whatever a failed unpacking may have left, so a false result comes with an empty
    // payload.
    payload.clear();
    return false;
}

bool THTTPClient::ScrambledRequest(std::string_view command, const Params& params, Bytes& payload) {
    payload.clear();
    const auto body = Fetch(RequestUrl(command, params));
    if (!body) return false;
    // An empty body fails here, but a body of one byte, the start index alone, succeeds with an
    // empty payload.
    auto descrambled = protocol::DescrambleBytes(*body);
    if (!descrambled) return false;
    payload = std::move(*descrambled);
    return true;
}

std::int32_t THTTPClient::Int(std::string_view name) const {
    const std::int64_t value = reply_.IntValue(name);
    // A value such as 3000000000 becomes 0 instead of wrapping to a negative number. Callers
    // cannot tell that 0 from a real or a missing one.
    const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(value) : 0;
}

}  // namespace grubnik::server
