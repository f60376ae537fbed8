// Every request the game sends to its server, one function each, with the parameters in the
// order the server expects. Each returns success only; text replies are read from the client
// right afterwards, packed and scrambled replies arrive in `payload`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/http_client.h"

namespace grubnik::server {

// The personal part of an account as it travels to the server.
struct AccountFields {
    std::string LastName;
    std::string FirstName;
    std::string Street;
    std::string Country;
    std::string PostCode;
    std::string City;
    std::string EMail;
    std::string Language;   // "DE" or "EN"
    std::string InfoMails;  // "T" or "F"
};

// Proves to the server which account sends a request that changes a player's data.
struct Credentials {
    std::string UserName;
    std::string Password;
};

[[nodiscard]] bool Ping(THTTPClient& client);

[[nodiscard]] bool CreateAccount(THTTPClient& client, const AccountFields& fields,
                                 std::string_view dataKey);
[[nodiscard]] bool UpdateAccount(THTTPClient& client, const AccountFields& fields,
                                 std::int32_t accountNo, std::string_view password);
[[nodiscard]] bool FetchAccount(THTTPClient& client, const Credentials& account);
[[nodiscard]] bool AccountStatus(THTTPClient& client, const Credentials& account);

[[nodiscard]] bool RegisterNickname(THTTPClient& client, std::int32_t accountNo,
                                    std::string_view nickname, const Credentials& account);
[[nodiscard]] bool ChangeNickname(THTTPClient& client, std::int32_t accountNo,
                                  std::int32_t serverId, std::string_view nickname,
                                  const Credentials& account);
[[nodiscard]] bool SubmitScore(THTTPClient& client, std::int32_t group, std::int32_t level,
                               std::int32_t score, std::int32_t serverId,
                               std::string_view timestamp, const Credentials& account);
[[nodiscard]] bool FetchScores(THTTPClient& client, std::int32_t group, std::int32_t level);

[[nodiscard]] bool GroupNames(THTTPClient& client, std::int32_t group, Bytes& payload);
[[nodiscard]] bool GroupList(THTTPClient& client, Bytes& payload);
// Levels newer than `since` (Unix seconds).
[[nodiscard]] bool TutorialLevels(THTTPClient& client, std::int64_t since, Bytes& payload);

}  // namespace grubnik::server
