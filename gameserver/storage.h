// What grubnik-server keeps: accounts, players with their nicknames, scores, groups, published
// level files and the launcher's files. The request handlers see only this interface, so a
// backend for several server processes can replace SQLite without touching them.
//
// Texts are stored as the bytes the client sent (code page 1252). A fault of the database itself
// is thrown as StorageError; "not found" and "already taken" are ordinary results.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace grubnik::gameserver {

using Bytes = std::vector<std::uint8_t>;

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The personal data of an account, as the client sends and fetches it.
struct AccountFields {
    std::string LastName, FirstName, Street, Country, PostCode, City, EMail;
    std::string Language;  // "DE" or "EN"
    bool InfoMails = false;
    std::string DataKey;
};

struct Account {
    std::int64_t AccountNo = 0;
    std::string UserName;
    std::string PasswordHash;  // keyed hash, hex
    AccountFields Fields;
    bool EMailConfirmed = false;
};

struct ScoreLine {
    std::int32_t Score = 0;
    std::int64_t ServerTime = 0;  // Unix seconds, UTC
    std::string ClientTime;       // the timestamp text the client sent
    std::string Nickname;
};

struct NewScore {
    std::int32_t Group = 0, Level = 0, Score = 0;
    std::int64_t ServerId = 0;
    std::int64_t ServerTime = 0;
    std::string ClientTime;
};

struct GroupRecord {
    std::int32_t Number = 0;
    std::string NameDE, NameEN;  // code page 1252
    std::int32_t LevelCount = 0;
};

struct LevelRecord {
    std::int32_t Group = 0, Level = 0;
    std::int64_t Published = 0;  // Unix seconds, UTC
    Bytes Payload;               // the level file's payload, uncompressed
};

enum class NicknameChange { Changed, Taken, NotOwner };

class Storage {
public:
    virtual ~Storage() = default;

    // The account is created with its user name made from its number; returns that account.
    virtual Account CreateAccount(const AccountFields& fields, std::string_view passwordHash) = 0;
    virtual std::optional<Account> FindAccount(std::int64_t accountNo) = 0;
    virtual std::optional<Account> FindAccountByUserName(std::string_view userName) = 0;
    virtual void UpdateAccount(std::int64_t accountNo, const AccountFields& fields,
                               bool eMailConfirmed) = 0;
    // False when there is no such user.
    virtual bool ConfirmEMail(std::string_view userName) = 0;

    // `nickKey` is the nickname folded to lower case; it is unique over all players.
    // Returns the new player's server number, or nothing when the nickname is taken.
    virtual std::optional<std::int64_t> RegisterNickname(std::int64_t accountNo,
                                                         std::string_view nickname,
                                                         std::string_view nickKey) = 0;
    virtual NicknameChange ChangeNickname(std::int64_t accountNo, std::int64_t serverId,
                                          std::string_view nickname, std::string_view nickKey) = 0;
    // The account a player belongs to.
    virtual std::optional<std::int64_t> PlayerAccount(std::int64_t serverId) = 0;

    virtual void AddScore(const NewScore& score) = 0;
    // Higher scores first, equal scores in the order the server entered them.
    virtual std::vector<ScoreLine> TopScores(std::int32_t group, std::int32_t level, int limit) = 0;

    virtual void PutGroup(const GroupRecord& group) = 0;
    virtual std::optional<GroupRecord> FindGroup(std::int32_t number) = 0;
    virtual std::vector<GroupRecord> Groups() = 0;

    // Replaces a level of the same group and number.
    virtual void PutLevel(const LevelRecord& level) = 0;
    // Levels of the group published after `since`, in level order.
    virtual std::vector<LevelRecord> LevelsNewerThan(std::int32_t group, std::int64_t since) = 0;
    virtual std::optional<LevelRecord> FindLevel(std::int32_t group, std::int32_t level) = 0;

    virtual void PutFile(std::string_view name, const Bytes& content) = 0;
    virtual std::optional<Bytes> FindFile(std::string_view name) = 0;
};

}  // namespace grubnik::gameserver
