// The parameter lists of the requests. Roles that recur (account number, user name, password,
// group, level, server number, nickname) use one name everywhere, as the server expects.
#include "server/requests.h"

#include "config/build_settings.h"

namespace grubnik::server {
namespace {

namespace param = config::param;
namespace command = config::command;

// CreateAccount and UpdateAccount both start from this list and append their own fields, so its
// order is the start of both requests. All nine fields go in even when empty; nothing here checks
// or drops one.
Params PersonalFields(const AccountFields& fields) {
    return {{std::string(param::LastName), fields.LastName},
            {std::string(param::FirstName), fields.FirstName},
            {std::string(param::Street), fields.Street},
            {std::string(param::Country), fields.Country},
            {std::string(param::PostCode), fields.PostCode},
            {std::string(param::City), fields.City},
            {std::string(param::EMail), fields.EMail},
            {std::string(param::Language), fields.Language},
            {std::string(param::InfoMails), fields.InfoMails}};
}

// Both views are copied into strings owned by the list, so it stays valid after the caller's
// buffers are gone.
void Add(Params& params, std::string_view name, std::string_view value) {
    params.emplace_back(std::string(name), std::string(value));
}

// Writes plain decimal text, so -1 becomes "-1". The 32-bit numbers widen to this overload without
// loss, and the 64-bit `since` of TutorialLevels needs it.
void Add(Params& params, std::string_view name, std::int64_t value) {
    params.emplace_back(std::string(name), std::to_string(value));
}

// The server checks these on every request that changes a player, so that nobody can rename
// or post for a player of another account.
void AddCredentials(Params& params, const Credentials& account) {
    // Appends to whatever the list already holds. Callers add their own fields first, which keeps
    // user name and password last, in that order.
    Add(params, param::UserName, account.UserName);
    Add(params, param::Password, account.Password);
}

}  // namespace

bool Ping(THTTPClient& client) {
    return client.TextRequest(command::Ping, {});
}

// The request carries no account number, user name or password, only the personal fields followed
// by `dataKey`.
bool CreateAccount(THTTPClient& client, const AccountFields& fields, std::string_view dataKey) {
    Params params = PersonalFields(fields);
    Add(params, param::DataKey, dataKey);
    return client.TextRequest(command::CreateAccount, params);
}

// Takes a number and a password instead of Credentials, so no user name is sent. Every personal
// field travels each time: to change only the city, the caller must still fill in the other eight,
// or they go out empty.
bool UpdateAccount(THTTPClient& client, const AccountFields& fields, std::int32_t accountNo,
                   std::string_view password) {
    Params params = PersonalFields(fields);
    Add(params, param::AccountNo, accountNo);
    Add(params, param::Password, password);
    return client.TextRequest(command::UpdateAccount, params);
}

bool FetchAccount(THTTPClient& client, const Credentials& account) {
    Params params;
    AddCredentials(params, account);
    return client.TextRequest(command::FetchAccount, params);
}

bool AccountStatus(THTTPClient& client, const Credentials& account) {
    Params params;
    AddCredentials(params, account);
    return client.TextRequest(command::AccountStatus, params);
}

bool RegisterNickname(THTTPClient& client, std::int32_t accountNo, std::string_view nickname,
                      const Credentials& account) {
    Params params;
    Add(params, param::AccountNo, accountNo);
    Add(params, param::Nickname, nickname);
    AddCredentials(params, account);
    return client.TextRequest(command::RegisterNickname, params);
}

// The list of RegisterNickname with the server number between account number and nickname. Both
// numbers are std::int32_t, so the compiler accepts them swapped.
bool ChangeNickname(THTTPClient& client, std::int32_t accountNo, std::int32_t serverId,
                    std::string_view nickname, const Credentials& account) {
    Params params;
    Add(params, param::AccountNo, accountNo);
    Add(params, param::ServerId, serverId);
    Add(params, param::Nickname, nickname);
    AddCredentials(params, account);
    return client.TextRequest(command::ChangeNickname, params);
}

// Group, level, score and server number are four std::int32_t in a row, so a wrong order at the
// call still compiles. The timestamp is passed on as given, without a format check.
bool SubmitScore(THTTPClient& client, std::int32_t group, std::int32_t level, std::int32_t score,
                 std::int32_t serverId, std::string_view timestamp, const Credentials& account) {
    Params params;
    Add(params, param::Group, group);
    Add(params, param::Level, level);
    Add(params, param::Score, score);
    Add(params, param::ServerId, serverId);
    Add(params, param::Timestamp, timestamp);
    AddCredentials(params, account);
    return client.TextRequest(command::SubmitScore, params);
}

bool FetchScores(THTTPClient& client, std::int32_t group, std::int32_t level) {
    Params params;
    Add(params, param::Group, group);
    Add(params, param::Level, level);
    return client.TextRequest(command::FetchScores, params);
}

// `payload` is neither cleared nor checked here, so use it only after a true result.
bool GroupNames(THTTPClient& client, std::int32_t group, Bytes& payload) {
    Params params;
    Add(params, param::Group, group);
    return client.ScrambledRequest(command::GroupNames, params, payload);
}

bool GroupList(THTTPClient& client, Bytes& payload) {
    return client.ScrambledRequest(command::GroupList, {}, payload);
}

// `since` must stay 64 bits wide: the reference time without Tutorial.opt is -2209161600, below
// the 32-bit minimum of -2147483648.
bool TutorialLevels(THTTPClient& client, std::int64_t since, Bytes& payload) {
    Params params;
    Add(params, param::Since, since);
    return client.PackedRequest(command::TutorialLevels, params, payload);
}

}  // namespace grubnik::server
