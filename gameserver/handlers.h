// Answers one request of the game or the launcher: decodes the query, runs the handler of its
// command word and encodes the reply. Knows nothing of HTTP; the server glue calls Handle().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gameserver/passwords.h"
#include "gameserver/storage.h"

namespace grubnik::gameserver {

// Longest query accepted: a change of every account field, each at its limit and every byte
// percent-encoded, fits with room to spare.
inline constexpr std::size_t MaxQueryLength = 4096;

struct Reply {
    int Status = 200;
    std::string ContentType = "text/plain";
    std::string Body;
    std::string Command;  // for the log: the command word, "-" when unreadable
    std::string Outcome;  // for the log: "ok" or what was wrong, never a value sent
};

class RequestHandler {
public:
    RequestHandler(Storage& storage, const PasswordHasher& hasher)
        : storage_(storage), hasher_(hasher) {}

    // Never throws: every fault becomes an error reply (a text reply without the echo).
    [[nodiscard]] Reply Handle(std::string_view query) const noexcept;

private:
    Storage& storage_;
    const PasswordHasher& hasher_;
};

// An error reply for faults found outside the handler (unknown address, oversized request).
[[nodiscard]] Reply ErrorReply(int status, std::string_view outcome);

}  // namespace grubnik::gameserver
