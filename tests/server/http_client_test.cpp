// The client's reply forms and transport failures against a small HTTP server on loopback that
// answers each path with fixed bytes, and the parameters the requests put on the wire.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "config/build_settings.h"
#include "data/container.h"
#include "server/http_client.h"
#include "server/protocol.h"
#include "server/requests.h"
#include "server_test_support.h"

namespace grubnik::server {
namespace {

// Points a THTTPClient at FixedReplyServer, where the path in the client's address picks the
// canned reply under test, and checks which replies the text, packed and scrambled requests accept
// and what they leave in the payload. The server also decodes the last request, so a test can
// compare the command and parameters that went over the wire. The transport tests do without it:
// one uses a port nobody listens on, the other only reads the address from the environment. The
// helper here turns payload bytes into a string for comparing.
std::string AsText(const data::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Answers GET /<name> with the body stored under that name (status 200) or with /fail's 500,
// and remembers the last request it decoded.
class FixedReplyServer {
public:
    // The port is bound before the thread starts, so Url is valid as soon as the object exists.
    explicit FixedReplyServer(std::map<std::string, std::string> bodies)
        : bodies_(std::move(bodies)) {
        server_.Get(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& reply) {
            Remember(request);
            const auto body = bodies_.find(request.matches[1]);
            if (body == bodies_.end()) {
                reply.status = 404;
                return;
            }
            // The body stored for this name is a well-formed echo reply, so the status alone is
            // what makes the request fail.
            reply.status = body->first == "fail" ? 500 : 200;
            reply.set_content(body->second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The thread works on the members, so it has to end before they go; destroying it unjoined
    // would also terminate the program.
    ~FixedReplyServer() {
        server_.stop();
        thread_.join();
    }
    FixedReplyServer(const FixedReplyServer&) = delete;
    FixedReplyServer& operator=(const FixedReplyServer&) = delete;

    [[nodiscard]] std::string Url(std::string_view name) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(name);
    }
    // Returns a copy made under the lock, since the handler writes last_ on a thread of the
    // server.
    [[nodiscard]] std::optional<protocol::Request> LastRequest() {
        const std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void Remember(const httplib::Request& request) {
        // Works on the raw target: for /ping?abc the text after the question mark goes to
        // DecodeRequest. A request without a query clears the previous one.
        const auto query = request.target.find('?');
        const std::lock_guard lock(mutex_);
        last_ = query == std::string::npos
                    ? std::nullopt
                    : protocol::DecodeRequest(std::string_view(request.target).substr(query + 1));
    }

    std::map<std::string, std::string> bodies_;
    httplib::Server server_;
    int port_ = 0;
    // Empty at first and started in the constructor's body, when mutex_ and last_ below already
    // exist.
    std::thread thread_;
    std::mutex mutex_;
    std::optional<protocol::Request> last_;
};

std::string Container(std::string_view payload) {
    const data::Bytes packed = data::PackContainer(
        std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()),
        config::ContentPassword);
    return AsText(packed);
}

class Replies : public ::testing::Test {
protected:
    // The bodies sit at the borders of the rules: ten and eleven bytes around the minimum for
    // packed replies, eleven bytes that are no container, and one byte or none for scrambled ones.
    // A name that is not listed gets a 404.
    FixedReplyServer server_{{
        {"ping", protocol::EncodeTextReply(config::command::Ping, {"a=1"}, 17)},
        {"fail", protocol::EncodeTextReply(config::command::Ping, {}, 17)},
        {"errorpage", "<html>Not here</html>"},
        {"short", "%00"},
        {"ten", Container("ab")},
        {"eleven", Container("abc")},
        {"garbled", std::string(11, 'x')},
        {"packed", Container("the payload")},
        {"onebyte", std::string(1, '\x2A')},
        {"empty", ""},
    }};
};

TEST_F(Replies, TextRepliesSucceedOnlyWithTheEchoOfTheCommand) {
    const struct {
        const char* path;
        bool ok;
    } cases[] = {{"ping", true},
                 {"fail", false},
                 {"errorpage", false},
                 {"short", false},
                 {"missing", false}};
    for (const auto& c : cases) {
        THTTPClient client(server_.Url(c.path));
        EXPECT_EQ(Ping(client), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(client.Int("A"), 1) << "names compare without regard to case";
        }
    }
    THTTPClient client(server_.Url("short"));
    EXPECT_FALSE(Ping(client));
    // A reply that is refused is not left behind for the caller to read.
    EXPECT_TRUE(client.Reply().empty());
}

// Containers of two and three bytes pack to 10 and 11 bytes.
TEST_F(Replies, PackedRepliesNeedMoreThanTenBytesAndAValidContainer) {
    // The rest of the test depends on these two sizes, so it stops if the packing changes them.
    ASSERT_EQ(Container("ab").size(), 10u);
    ASSERT_EQ(Container("abc").size(), 11u);
    data::Bytes payload{1, 2, 3};
    EXPECT_FALSE(THTTPClient(server_.Url("ten")).PackedRequest("X", {}, payload));
    // The payload starts out filled, which shows that a failed request empties it.
    EXPECT_TRUE(payload.empty());
    EXPECT_TRUE(THTTPClient(server_.Url("eleven")).PackedRequest("X", {}, payload));
    EXPECT_EQ(AsText(payload), "abc");
    // Long enough to pass the size rule, so it is the unpacking that fails; the payload still held
    // abc before the call.
    EXPECT_FALSE(THTTPClient(server_.Url("garbled")).PackedRequest("X", {}, payload));
    EXPECT_TRUE(payload.empty());
    EXPECT_TRUE(THTTPClient(server_.Url("packed")).PackedRequest("X", {}, payload));
    EXPECT_EQ(AsText(payload), "the payload");
}

TEST_F(Replies, AScrambledReplyOfOneByteIsAnEmptyPayload) {
    data::Bytes payload{1};
    // One byte is enough for success and carries no payload, while a reply without any bytes
    // fails.
    EXPECT_TRUE(THTTPClient(server_.Url("onebyte")).ScrambledRequest("X", {}, payload));
    EXPECT_TRUE(payload.empty());
    EXPECT_FALSE(THTTPClient(server_.Url("empty")).ScrambledRequest("X", {}, payload));
}

TEST_F(Replies, RequestsThatChangeAPlayerEndWithTheAccountsCredentials) {
    THTTPClient client(server_.Url("ping"));
    // The & and = would break the query apart if they were sent unescaped.
    const Credentials account{"user&1", "pass=word"};
    // The canned reply echoes Ping, so the result says nothing here; only the request recorded by
    // the server counts.
    static_cast<void>(ChangeNickname(client, 12, 34, "Nick & Co", account));
    auto request = server_.LastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Command, config::command::ChangeNickname);
    const protocol::Parameters expected = {{std::string(config::param::AccountNo), "12"},
                                           {std::string(config::param::ServerId), "34"},
                                           {std::string(config::param::Nickname), "Nick & Co"},
                                           {std::string(config::param::UserName), "user&1"},
                                           {std::string(config::param::Password), "pass=word"}};
    EXPECT_EQ(request->Params, expected);

    static_cast<void>(SubmitScore(client, 1, 3, 900, 34, "2014-05-06 07:08:09", account));
    request = server_.LastRequest();
    ASSERT_TRUE(request);
    // Five values of the score itself and two credentials; the index accesses below rely on this
    // count.
    ASSERT_EQ(request->Params.size(), 7u);
    EXPECT_EQ(request->Params[4].second, "2014-05-06 07:08:09");
    EXPECT_EQ(request->Params[5].first, config::param::UserName);
    EXPECT_EQ(request->Params[6].first, config::param::Password);
}

TEST(Transport, AClosedPortFailsEveryFormWithinTheConnectTimeOut) {
    THTTPClient client("http://127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()) + "/cmd");
    const auto start = std::chrono::steady_clock::now();
    data::Bytes payload;
    EXPECT_FALSE(Ping(client));
    EXPECT_FALSE(TutorialLevels(client, 0, payload));
    EXPECT_FALSE(GroupList(client, payload));
    // All three requests together stay under a single connect time-out, because a closed port on
    // loopback refuses at once.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(ConnectTimeoutMs));
}

TEST(Transport, TheServerAddressComesFromTheEnvironmentWhenSet) {
    const char* old = std::getenv(ServerUrlVariable);
    const std::string saved = old ? old : "";
    ::setenv(ServerUrlVariable, "http://127.0.0.1:1/x", 1);
    EXPECT_EQ(DefaultBaseUrl(), "http://127.0.0.1:1/x");
    ::setenv(ServerUrlVariable, "", 1);
    EXPECT_EQ(DefaultBaseUrl(), config::ServerBaseUrl);
    if (old) {
        ::setenv(ServerUrlVariable, saved.c_str(), 1);
    } else {
        ::unsetenv(ServerUrlVariable);
    }
}

}  // namespace
}  // namespace grubnik::server
