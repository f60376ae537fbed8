// The dispatch from command word to handler, and the reply forms every handler shares.
#include <sodium.h>

#include <array>
#include <chrono>
#include <exception>

#include "gameserver/handler_parts.h"

namespace grubnik::gameserver {
namespace {

namespace command = config::command;

// Pairs a command word with its handler; all handlers share one signature, so a plain function
// pointer is enough.
struct Route {
    std::string_view Command;
    Handler Handle;
};

// A new command needs a row here, or it is answered as unknown. The first match wins, so a word
// listed twice would never reach its second row.
constexpr std::array Routes{
    Route{command::Ping, HandlePing},
    Route{command::CreateAccount, HandleCreateAccount},
    Route{command::UpdateAccount, HandleUpdateAccount},
    Route{command::FetchAccount, HandleFetchAccount},
    Route{command::AccountStatus, HandleAccountStatus},
    Route{command::RegisterNickname, HandleRegisterNickname},
    Route{command::ChangeNickname, HandleChangeNickname},
    Route{command::SubmitScore, HandleSubmitScore},
    Route{command::FetchScores, HandleFetchScores},
    Route{command::GroupNames, HandleGroupNames},
    Route{command::GroupList, HandleGroupList},
    Route{command::TutorialLevels, HandleTutorialLevels},
    Route{command::FetchFile, HandleFetchFile},
};

std::int64_t UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Handler FindHandler(std::string_view command) {
    for (const Route& route : Routes) {
        if (route.Command == command) return route.Handle;
    }
    return nullptr;
}

// Checks run from cheap to costly: the length before decoding, then the command word, and only
// then the handler. Each failure returns at once, before the store is touched.
Reply Dispatch(const Context& context, std::string_view query) {
    if (query.size() > MaxQueryLength) return ErrorReply(413, "request too long");
    const auto request = protocol::DecodeRequest(query);
    if (!request) return ErrorReply(400, "malformed request");
    const Handler handler = FindHandler(request->Command);
    if (handler == nullptr) return ErrorReply(400, "unknown command");
    Reply reply = handler(context, *request);
    // Handlers leave the word empty, or "-" when they build an error reply. Setting it here lets
    // the log name the command even for refused requests; the early returns above keep "-".
    reply.Command = request->Command;
    return reply;
}

}  // namespace

std::uint8_t StartIndex() {
    // The bound is exclusive, so the result is 0 to 255 and the cast loses nothing.
    return static_cast<std::uint8_t>(randombytes_uniform(256));
}

// The outcome text goes to the client in the body as well as to the log.
Reply ErrorReply(int status, std::string_view outcome) {
    Reply reply;
    reply.Status = status;
    reply.Body = protocol::EncodeErrorReply(outcome, StartIndex());
    reply.Command = "-";
    reply.Outcome = outcome;
    return reply;
}

// An exception leaving a noexcept function would end the process, so both kinds are caught here.
// The clock is read once per request, giving the handler a single Now.
Reply RequestHandler::Handle(std::string_view query) const noexcept {
    try {
        return Dispatch(Context{storage_, hasher_, UnixNow()}, query);
    } catch (const std::exception& e) {
        Reply reply = ErrorReply(500, "server fault");
        // Changes only the log text. The body is already encoded, so the client sees "server
        // fault" without the details.
        reply.Outcome = std::string("server fault: ") + e.what();
        return reply;
    } catch (...) {
        return ErrorReply(500, "server fault");
    }
}

Reply TextReply(const protocol::Request& request, const std::vector<std::string>& lines) {
    Reply reply;
    reply.Body = protocol::EncodeTextReply(request.Command, lines, StartIndex());
    reply.Outcome = "ok";
    return reply;
}

// Sends the bytes as given; callers scramble or pack them first. An empty body still goes out with
// status 200.
Reply BytesReply(const std::vector<std::uint8_t>& body) {
    Reply reply;
    reply.ContentType = "application/octet-stream";
    reply.Body.assign(body.begin(), body.end());
    reply.Outcome = "ok";
    return reply;
}

Reply InvalidReply(const RequestFields& fields) {
    return ErrorReply(400, fields.Error());
}

// Also serves requests whose login is right but whose account does not own the number sent, so the
// client cannot tell these cases apart.
Reply RefusedReply() {
    return ErrorReply(403, "user name or password wrong");
}

// An empty result means either unreadable fields or a wrong login; fields.Ok() tells the caller
// which. Unreadable fields return before the store is asked.
std::optional<Account> Authenticate(const Context& context, RequestFields& fields) {
    const std::string userName = fields.Text(config::param::UserName, limit::UserName, true);
    const std::string password = fields.Text(config::param::Password, limit::Password, true);
    if (!fields.Ok()) return std::nullopt;
    auto account = context.Store.FindAccountByUserName(userName);
    if (!account || !context.Hasher.Matches(password, account->PasswordHash)) {
        return std::nullopt;
    }
    return account;
}

std::string FoldCase(std::string_view cp1252) {
    std::string folded(cp1252);
    for (char& c : folded) {
        // Plain char may be signed, which would make 0xC4 negative and fail the range tests below.
        const auto byte = static_cast<unsigned char>(c);
        // Capitals lie 0x20 below their small letters: 0xC4 (Ä) becomes 0xE4 (ä). 0xD7 is the
        // multiplication sign and is left out, or it would turn into the division sign 0xF7.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {  // Š Œ Ž
            // These three lie 0x10 apart instead: 0x8A becomes 0x9A.
            c = static_cast<char>(byte + 0x10);
        } else if (byte == 0x9F) {  // Ÿ
            c = static_cast<char>(0xFF);
        }
    }
    return folded;
}

}  // namespace grubnik::gameserver
