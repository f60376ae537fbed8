// Shared pieces of the request handlers, one handler per command word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/handlers.h"
#include "gameserver/request_fields.h"
#include "server/protocol.h"

namespace grubnik::gameserver {

struct Context {
    Storage& Store;
    const PasswordHasher& Hasher;
    std::int64_t Now;  // Unix seconds, UTC
};

using Handler = Reply (*)(const Context&, const protocol::Request&);

// A start index for scrambling a reply, drawn afresh each time.
[[nodiscard]] std::uint8_t StartIndex();
[[nodiscard]] Reply TextReply(const protocol::Request& request,
                              const std::vector<std::string>& lines = {});
[[nodiscard]] Reply BytesReply(const std::vector<std::uint8_t>& body);
[[nodiscard]] Reply InvalidReply(const RequestFields& fields);
[[nodiscard]] Reply RefusedReply();

// The account of the user name and password at the end of the request, or nothing when either is
// wrong (reported the same way, so a caller cannot tell which).
[[nodiscard]] std::optional<Account> Authenticate(const Context& context, RequestFields& fields);
// Lower case of code page 1252 letters, for nicknames unique without regard to case.
[[nodiscard]] std::string FoldCase(std::string_view cp1252);

Reply HandlePing(const Context&, const protocol::Request&);
Reply HandleCreateAccount(const Context&, const protocol::Request&);
Reply HandleUpdateAccount(const Context&, const protocol::Request&);
Reply HandleFetchAccount(const Context&, const protocol::Request&);
Reply HandleAccountStatus(const Context&, const protocol::Request&);
Reply HandleRegisterNickname(const Context&, const protocol::Request&);
Reply HandleChangeNickname(const Context&, const protocol::Request&);
Reply HandleSubmitScore(const Context&, const protocol::Request&);
Reply HandleFetchScores(const Context&, const protocol::Request&);
Reply HandleGroupNames(const Context&, const protocol::Request&);
Reply HandleGroupList(const Context&, const protocol::Request&);
Reply HandleTutorialLevels(const Context&, const protocol::Request&);
Reply HandleFetchFile(const Context&, const protocol::Request&);

}  // namespace grubnik::gameserver
