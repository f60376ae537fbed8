// Accounts and nicknames. Requests that act for an account carry its user name and password as
// their last parameters, and nothing happens unless they match.
#include "gameserver/handler_parts.h"

namespace grubnik::gameserver {
namespace {

namespace param = config::param;
using protocol::ReplyLine;

// The largest signed 32-bit value. Account and server numbers are held in 64 bits here, but
// requests may not go beyond this bound.
constexpr std::int64_t MaxNumber = 2147483647;
// Anything but the success text tells the client the nickname is taken.
constexpr std::string_view NickTaken = "NO";
// Were the two texts equal, a taken nickname would read as a successful change, so the build stops
// instead.
static_assert(NickTaken != config::NickChangedSuccess);

std::string_view Flag(bool value) {
    return value ? "T" : "F";
}

// The personal fields in the order both account requests send them.
AccountFields ReadAccountFields(RequestFields& f) {
    // A bad field does not end the reading: the fault is kept in f, so callers must test f.Ok()
    // before they use the result. DataKey stays unset here, because creating takes it from the
    // request and updating takes it from the stored account.
    AccountFields a;
    a.LastName = f.Text(param::LastName, limit::LastName, true);
    a.FirstName = f.Text(param::FirstName, limit::FirstName, true);
    a.Street = f.Text(param::Street, limit::Street);
    a.Country = f.Text(param::Country, limit::Country);
    a.PostCode = f.Text(param::PostCode, limit::PostCode);
    a.City = f.Text(param::City, limit::City);
    a.EMail = f.Text(param::EMail, limit::EMail, true);
    a.Language = f.Choice(param::Language, "DE", "EN");
    a.InfoMails = f.Flag(param::InfoMails);
    return a;
}

// Compares the bytes after FoldCase, so accented letters of code page 1252 match too: 0xC4 (Ä)
// equals 0xE4 (ä).
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return FoldCase(a) == FoldCase(b);
}

// The lines for a full account reply. The password hash is deliberately not among them; a field
// added to Account reaches the client only if it gets a line here.
std::vector<std::string> AccountLines(const Account& account) {
    const AccountFields& a = account.Fields;
    return {ReplyLine(param::AccountNo, std::to_string(account.AccountNo)),
            ReplyLine(param::UserName, account.UserName),
            ReplyLine(param::LastName, a.LastName),
            ReplyLine(param::FirstName, a.FirstName),
            ReplyLine(param::Street, a.Street),
            ReplyLine(param::Country, a.Country),
            ReplyLine(param::PostCode, a.PostCode),
            ReplyLine(param::City, a.City),
            ReplyLine(param::EMail, a.EMail),
            ReplyLine(param::Language, a.Language),
            ReplyLine(param::InfoMails, Flag(a.InfoMails)),
            ReplyLine(param::DataKey, a.DataKey),
            ReplyLine(config::EMailConfirmedName, Flag(account.EMailConfirmed))};
}

}  // namespace

// Needs no login and reads no parameters; the reply carries no lines of its own.
Reply HandlePing(const Context&, const protocol::Request& request) {
    return TextReply(request);
}

// Needs no login, since the account does not exist yet. The server picks the password and hands
// the store only its hash, so this reply is the one place where the plain password is sent. The
// user name and number come from the account the store returns.
Reply HandleCreateAccount(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    AccountFields fields = ReadAccountFields(f);
    fields.DataKey = f.Text(param::DataKey, limit::DataKey);
    if (!f.Ok()) return InvalidReply(f);
    const std::string password = PasswordHasher::NewPassword();
    const Account account = context.Store.CreateAccount(fields, context.Hasher.Hash(password));
    return TextReply(request, {ReplyLine(param::AccountNo, std::to_string(account.AccountNo)),
                               ReplyLine(param::UserName, account.UserName),
                               ReplyLine(param::Password, password)});
}

// Finds the account by its number, not by user name, so it checks the password itself instead of
// calling Authenticate. An unknown number and a wrong password get the same refusal.
Reply HandleUpdateAccount(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    AccountFields fields = ReadAccountFields(f);
    const std::int64_t accountNo = f.Int(param::AccountNo, 1, MaxNumber);
    const std::string password = f.Text(param::Password, limit::Password, true);
    if (!f.Ok()) return InvalidReply(f);
    const auto account = context.Store.FindAccount(accountNo);
    if (!account || !context.Hasher.Matches(password, account->PasswordHash)) {
        return RefusedReply();
    }
    // UpdateAccount is given the whole set of fields, and this request brings no DataKey. Without
    // this line an empty one would be passed on in place of the stored key.
    fields.DataKey = account->Fields.DataKey;
    // A new address has to be confirmed again; a change of case only is the same address.
    const bool confirmed =
        account->EMailConfirmed && SameIgnoringCase(fields.EMail, account->Fields.EMail);
    // The flag can only stay or fall here: an unconfirmed account remains unconfirmed even when
    // its address is unchanged.
    context.Store.UpdateAccount(accountNo, fields, confirmed);
    return TextReply(request);
}

Reply HandleFetchAccount(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const auto account = Authenticate(context, f);
    // Test the fields before the account. Authenticate returns nothing in both cases, so with the
    // tests swapped a malformed request would be answered 403 instead of 400.
    if (!f.Ok()) return InvalidReply(f);
    if (!account) return RefusedReply();
    return TextReply(request, AccountLines(*account));
}

// The same checks as HandleFetchAccount, but the reply holds just the confirmation flag and no
// personal data.
Reply HandleAccountStatus(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const auto account = Authenticate(context, f);
    if (!f.Ok()) return InvalidReply(f);
    if (!account) return RefusedReply();
    return TextReply(request,
                     {ReplyLine(config::EMailConfirmedName, Flag(account->EMailConfirmed))});
}

// Replies with the server number of the new player, which later requests such as
// HandleChangeNickname send back to name it.
Reply HandleRegisterNickname(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const std::int64_t accountNo = f.Int(param::AccountNo, 1, MaxNumber);
    const std::string nickname = f.Text(param::Nickname, limit::Nickname, true);
    const auto account = Authenticate(context, f);
    if (!f.Ok()) return InvalidReply(f);
    // A valid login is not enough: the number sent must be that account's own. Logging in to
    // account 7 while sending 8 is refused, and nothing is stored.
    if (!account || account->AccountNo != accountNo) return RefusedReply();
    // A taken nickname is an answer, not a fault: server number 0.
    const auto serverId =
        context.Store.RegisterNickname(accountNo, nickname, FoldCase(nickname)).value_or(0);
    return TextReply(request, {ReplyLine(param::ServerId, std::to_string(serverId))});
}

// Has three outcomes after the login: a player of another account is refused with 403, while a
// changed and a taken nickname both get a normal reply and differ only in the flag.
Reply HandleChangeNickname(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const std::int64_t accountNo = f.Int(param::AccountNo, 1, MaxNumber);
    const std::int64_t serverId = f.Int(param::ServerId, 1, MaxNumber);
    const std::string nickname = f.Text(param::Nickname, limit::Nickname, true);
    const auto account = Authenticate(context, f);
    if (!f.Ok()) return InvalidReply(f);
    if (!account || account->AccountNo != accountNo) return RefusedReply();
    const NicknameChange result =
        context.Store.ChangeNickname(accountNo, serverId, nickname, FoldCase(nickname));
    // Must come before the flag is chosen, or a wrong owner would be told that the nickname is
    // taken.
    if (result == NicknameChange::NotOwner) return RefusedReply();
    const std::string_view flag =
        result == NicknameChange::Changed ? config::NickChangedSuccess : NickTaken;
    return TextReply(request, {ReplyLine(config::NickChangedName, flag)});
}

}  // namespace grubnik::gameserver
