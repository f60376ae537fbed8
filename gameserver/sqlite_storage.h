// Storage in one SQLite file. One connection serves every request thread in turn; statements are
// prepared once with bound parameters, and WAL mode keeps writes short.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "gameserver/storage.h"

// Naming the type is enough for the pointers below and keeps SQLite's header out of this one.
struct sqlite3;

namespace grubnik::gameserver {

class SqliteStorage final : public Storage {
public:
    // Opens or creates the database and its tables; throws StorageError when it cannot.
    explicit SqliteStorage(const std::filesystem::path& file);
    // Must be defined where Statements is complete, because deleting statements_ needs its full
    // type.
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    Account CreateAccount(const AccountFields& fields, std::string_view passwordHash) override;
    std::optional<Account> FindAccount(std::int64_t accountNo) override;
    std::optional<Account> FindAccountByUserName(std::string_view userName) override;
    void UpdateAccount(std::int64_t accountNo, const AccountFields& fields,
                       bool eMailConfirmed) override;
    bool ConfirmEMail(std::string_view userName) override;

    // The caller folds the key: "Anna" and "ANNA" both give "anna", so whichever comes second
    // counts as taken.
    std::optional<std::int64_t> RegisterNickname(std::int64_t accountNo, std::string_view nickname,
                                                 std::string_view nickKey) override;
    NicknameChange ChangeNickname(std::int64_t accountNo, std::int64_t serverId,
                                  std::string_view nickname, std::string_view nickKey) override;
    std::optional<std::int64_t> PlayerAccount(std::int64_t serverId) override;

    void AddScore(const NewScore& score) override;
    std::vector<ScoreLine> TopScores(std::int32_t group, std::int32_t level, int limit) override;

    void PutGroup(const GroupRecord& group) override;
    std::optional<GroupRecord> FindGroup(std::int32_t number) override;
    std::vector<GroupRecord> Groups() override;

    void PutLevel(const LevelRecord& level) override;
    std::vector<LevelRecord> LevelsNewerThan(std::int32_t group, std::int64_t since) override;
    std::optional<LevelRecord> FindLevel(std::int32_t group, std::int32_t level) override;

    void PutFile(std::string_view name, const Bytes& content) override;
    std::optional<Bytes> FindFile(std::string_view name) override;

private:
    struct Statements;
    // sqlite3 is an incomplete type here and cannot simply be deleted, so unique_ptr gets this
    // closer; it is not called for a null pointer.
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };

    // Members are destroyed in reverse order, so statements_ goes before the connection. Keep it
    // so: SQLite does not finish closing a connection while prepared statements on it are open.
    std::unique_ptr<sqlite3, ConnectionCloser> db_;
    std::unique_ptr<Statements> statements_;
    // A prepared statement keeps its bindings and row position between calls, so one thread must
    // be done with it before the next begins.
    std::mutex mutex_;

    void Execute(const char* sql);
};

}  // namespace grubnik::gameserver
