// SQLite storage: every statement is prepared once at open and runs with bound parameters only.
#include "gameserver/sqlite_storage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <span>
#include <utility>

namespace grubnik::gameserver {
namespace {

// Existing tables are left as they are, so a column added here does not reach a database created
// earlier. user_name may be NULL because an account gets its name only after its number is known.
// The UNIQUE on nick_key, not the nickname itself, decides whether a name is taken.
// scores_by_level has the order of the topScores query, so the best rows of a level can be read
// from the index without sorting.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  account_no INTEGER PRIMARY KEY AUTOINCREMENT,
  user_name TEXT UNIQUE,
  password_hash TEXT NOT NULL,
  last_name TEXT NOT NULL, first_name TEXT NOT NULL, street TEXT NOT NULL,
  country TEXT NOT NULL, post_code TEXT NOT NULL, city TEXT NOT NULL, email TEXT NOT NULL,
  language TEXT NOT NULL, info_mails INTEGER NOT NULL, data_key TEXT NOT NULL,
  email_confirmed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS players(
  server_id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_no INTEGER NOT NULL REFERENCES accounts(account_no),
  nickname TEXT NOT NULL,
  nick_key TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS scores(
  id INTEGER PRIMARY KEY,
  grp INTEGER NOT NULL, lvl INTEGER NOT NULL, score INTEGER NOT NULL,
  server_id INTEGER NOT NULL REFERENCES players(server_id),
  server_time INTEGER NOT NULL, client_time TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_level ON scores(grp, lvl, score DESC, server_time, id);
CREATE TABLE IF NOT EXISTS level_groups(
  number INTEGER PRIMARY KEY, name_de TEXT NOT NULL, name_en TEXT NOT NULL,
  level_count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS levels(
  grp INTEGER NOT NULL, lvl INTEGER NOT NULL, published INTEGER NOT NULL, payload BLOB NOT NULL,
  PRIMARY KEY(grp, lvl));
CREATE TABLE IF NOT EXISTS files(name TEXT PRIMARY KEY, content BLOB NOT NULL);
)sql";

// ReadAccount reads these columns by position, 0 to 13; a change of order here needs the same
// change there.
constexpr const char* AccountColumns =
    "account_no, user_name, password_hash, last_name, first_name, street, country, post_code, "
    "city, email, language, info_mails, data_key, email_confirmed";

// sqlite3_errmsg describes the latest call on the connection, so Check must directly follow the
// call whose `rc` it gets.
void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK) throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db));
}

// A prepared statement. Query() binds its arguments in order and hands out a cursor that resets
// the statement when it goes, so a statement is never left half-run.
class Statement {
public:
    // Works on the statement's single sqlite3_stmt, so a Statement can have only one live cursor
    // at a time and must outlive it.
    class Cursor {
    public:
        explicit Cursor(Statement& s) : s_(s) {}
        ~Cursor() {
            // The reset ends the run and lets go of its locks; it does not drop the bound values,
            // hence the second call.
            sqlite3_reset(s_.stmt_);
            sqlite3_clear_bindings(s_.stmt_);
        }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        // True while a row is there.
        bool Next() {
            const int rc = sqlite3_step(s_.stmt_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            throw StorageError(std::string("query: ") + sqlite3_errmsg(s_.db_));
        }
        // Runs a statement that returns no rows; false when a uniqueness rule refused it.
        bool TryRun() {
            const int rc = sqlite3_step(s_.stmt_);
            if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
            // Extended result codes are not switched on, so a broken foreign key or NOT NULL rule
            // arrives as this same code and also gives false.
            if (rc == SQLITE_CONSTRAINT) return false;
            throw StorageError(std::string("update: ") + sqlite3_errmsg(s_.db_));
        }
        // Columns count from 0, whereas bound parameters count from 1. An SQL NULL reads as 0
        // here, as "" from Text and as no bytes from Blob.
        std::int64_t Int(int column) const { return sqlite3_column_int64(s_.stmt_, column); }
        std::string Text(int column) const {
            const auto* text = sqlite3_column_text(s_.stmt_, column);
            // The size is asked for after the text, since fetching the text may convert the value
            // and change its length. Using the size keeps text with embedded NULs whole.
            const int size = sqlite3_column_bytes(s_.stmt_, column);
            return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
        }
        Bytes Blob(int column) const {
            const auto* data =
                static_cast<const std::uint8_t*>(sqlite3_column_blob(s_.stmt_, column));
            const int size = sqlite3_column_bytes(s_.stmt_, column);
            return data ? Bytes(data, data + size) : Bytes();
        }

    private:
        Statement& s_;
    };

    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        // Preparing needs the tables to exist, so the schema must have run before. The persistent
        // flag tells SQLite that the statement will be kept and reused for long.
        Check(db,
              sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr),
              "prepare");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... Args>
    [[nodiscard]] std::unique_ptr<Cursor> Query(const Args&... args) {
        // Made before binding, so if a Bind throws, the cursor's destructor still clears the
        // values already bound.
        auto cursor = std::make_unique<Cursor>(*this);
        // The fold over the comma runs left to right: the first argument binds to parameter 1, the
        // second to 2. Arguments must therefore follow the order of the question marks in the SQL.
        int index = 0;
        (Bind(++index, args), ...);
        return cursor;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;

    void Bind(int index, std::int64_t value) {
        Check(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
    }
    void Bind(int index, std::int32_t value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, bool value) { Bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text need not
    // live as long as the cursor.
    void Bind(int index, std::string_view text) {
        Check(db_,
              sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT),
              "bind");
    }
    void Bind(int index, const std::string& text) { Bind(index, std::string_view(text)); }
    void Bind(int index, const Bytes& bytes) {
        Check(db_,
              sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                SQLITE_TRANSIENT),
              "bind");
    }
};

// The cursor must stand on a row, that is, Next() has just returned true; the same holds for
// ReadLevel and ReadGroup.
Account ReadAccount(const Statement::Cursor& row) {
    Account account;
    account.AccountNo = row.Int(0);
    account.UserName = row.Text(1);
    account.PasswordHash = row.Text(2);
    AccountFields& f = account.Fields;
    f.LastName = row.Text(3);
    f.FirstName = row.Text(4);
    f.Street = row.Text(5);
    f.Country = row.Text(6);
    f.PostCode = row.Text(7);
    f.City = row.Text(8);
    f.EMail = row.Text(9);
    f.Language = row.Text(10);
    f.InfoMails = row.Int(11) != 0;
    f.DataKey = row.Text(12);
    account.EMailConfirmed = row.Int(13) != 0;
    return account;
}

// Positions follow the column order of the levels table, because its queries use SELECT *. A
// column put in the middle of the table would shift them.
LevelRecord ReadLevel(const Statement::Cursor& row) {
    return {static_cast<std::int32_t>(row.Int(0)), static_cast<std::int32_t>(row.Int(1)),
            row.Int(2), row.Blob(3)};
}

// Relies on the column order of level_groups in the same way: number, German name, English name,
// count.
GroupRecord ReadGroup(const Statement::Cursor& row) {
    return {static_cast<std::int32_t>(row.Int(0)), row.Text(1), row.Text(2),
            static_cast<std::int32_t>(row.Int(3))};
}

}  // namespace

// Holds every statement for the life of the connection. All are prepared in the constructor, so an
// SQL mistake or a missing column stops the opening of the database, not a later request. The
// nameAccount statement builds the user name from the number, padded to at least six digits: 42
// becomes GR000042 and 1234567 becomes GR1234567. The put statements replace the row with the same
// key, so publishing again overwrites.
struct SqliteStorage::Statements {
    explicit Statements(sqlite3* db)
        : insertAccount(db,
                        "INSERT INTO accounts(password_hash, last_name, first_name, street, "
                        "country, post_code, city, email, language, info_mails, data_key) "
                        "VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
          nameAccount(db,
                      "UPDATE accounts SET user_name = printf('GR%06d', account_no) "
                      "WHERE account_no = ?"),
          accountByNo(
              db, std::string("SELECT ") + AccountColumns + " FROM accounts WHERE account_no = ?"),
          accountByName(
              db, std::string("SELECT ") + AccountColumns + " FROM accounts WHERE user_name = ?"),
          updateAccount(db,
                        "UPDATE accounts SET last_name=?, first_name=?, street=?, country=?, "
                        "post_code=?, city=?, email=?, language=?, info_mails=?, data_key=?, "
                        "email_confirmed=? WHERE account_no=?"),
          confirmEMail(db, "UPDATE accounts SET email_confirmed = 1 WHERE user_name = ?"),
          insertPlayer(db, "INSERT INTO players(account_no, nickname, nick_key) VALUES(?,?,?)"),
          renamePlayer(db, "UPDATE players SET nickname=?, nick_key=? WHERE server_id=?"),
          playerAccount(db, "SELECT account_no FROM players WHERE server_id = ?"),
          insertScore(db,
                      "INSERT INTO scores(grp, lvl, score, server_id, server_time, client_time) "
                      "VALUES(?,?,?,?,?,?)"),
          topScores(db,
                    "SELECT s.score, s.server_time, s.client_time, p.nickname FROM scores s "
                    "JOIN players p ON p.server_id = s.server_id WHERE s.grp=? AND s.lvl=? "
                    "ORDER BY s.score DESC, s.server_time, s.id LIMIT ?"),
          putGroup(db, "INSERT OR REPLACE INTO level_groups VALUES(?,?,?,?)"),
          findGroup(db, "SELECT * FROM level_groups WHERE number = ?"),
          allGroups(db, "SELECT * FROM level_groups ORDER BY number"),
          putLevel(db, "INSERT OR REPLACE INTO levels VALUES(?,?,?,?)"),
          newerLevels(db, "SELECT * FROM levels WHERE grp = ? AND published > ? ORDER BY lvl"),
          findLevel(db, "SELECT * FROM levels WHERE grp = ? AND lvl = ?"),
          putFile(db, "INSERT OR REPLACE INTO files VALUES(?,?)"),
          findFile(db, "SELECT content FROM files WHERE name = ?"),
          begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK") {}

    Statement insertAccount, nameAccount, accountByNo, accountByName, updateAccount, confirmEMail;
    Statement insertPlayer, renamePlayer, playerAccount;
    Statement insertScore, topScores;
    Statement putGroup, findGroup, allGroups;
    Statement putLevel, newerLevels, findLevel;
    Statement putFile, findFile;
    Statement begin, commit, rollback;
};

void SqliteStorage::ConnectionCloser::operator()(sqlite3* db) const {
    // The v2 form accepts statements that are not yet finalized and puts off the real close until
    // the last one is, so the order in which statements and connection are destroyed does no harm.
    sqlite3_close_v2(db);
}

SqliteStorage::SqliteStorage(const std::filesystem::path& file) {
    // Personal data and password hashes: a new database is the owner's only, and SQLite gives
    // its journal files the same mode.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        fd >= 0) {
        ::close(fd);
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    // SQLite usually hands out a handle even when opening fails. Storing it before the check lets
    // db_ close it if Check throws, and keeps it alive while the message is read.
    db_.reset(raw);
    Check(raw, rc, "open");
    // Milliseconds. Another process, such as the admin command beside a running server, may hold
    // the write lock; calls then wait up to 5 seconds before failing as busy. Set first so that
    // the set-up below waits too.
    sqlite3_busy_timeout(raw, 5000);
    // With a write-ahead log, readers go on while another connection writes.
    Execute("PRAGMA journal_mode=WAL");
    // In WAL mode this skips the sync at each commit: a power cut may lose the latest commits but
    // does not corrupt the database.
    Execute("PRAGMA synchronous=NORMAL");
    // SQLite does not store this setting in the file, so each opening has to set it; otherwise the
    // REFERENCES clauses may go unenforced.
    Execute("PRAGMA foreign_keys=ON");
    Execute(Schema);
    statements_ = std::make_unique<Statements>(raw);
}

// Defined here because Statements is complete only in this file, and destroying the unique_ptr to
// it needs the full type.
SqliteStorage::~SqliteStorage() = default;

void SqliteStorage::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, as SQLite allocated the message and it must be freed before the throw
        // leaves the function.
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw StorageError("database set-up: " + text);
    }
}

// Inserts the account without a user name, derives the name from the number SQLite gave it, and
// commits both together, so other connections never see an account without its name.
Account SqliteStorage::CreateAccount(const AccountFields& f, std::string_view passwordHash) {
    std::scoped_lock lock(mutex_);
    Statements& s = *statements_;
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // between the two updates. It stands outside the try: when BEGIN fails there is no transaction
    // to roll back.
    s.begin.Query()->TryRun();
    try {
        s.insertAccount
            .Query(passwordHash, f.LastName, f.FirstName, f.Street, f.Country, f.PostCode, f.City,
                   f.EMail, f.Language, f.InfoMails, f.DataKey)
            ->TryRun();
        // This value belongs to the connection, not to the statement, so it must be read before
        // another insert; the lock held since the start keeps other threads out.
        const std::int64_t accountNo = sqlite3_last_insert_rowid(db_.get());
        s.nameAccount.Query(accountNo)->TryRun();
        s.commit.Query()->TryRun();
        // Read back so that the result carries what the database filled in: the user name and the
        // default for email_confirmed.
        auto row = s.accountByNo.Query(accountNo);
        if (!row->Next()) throw StorageError("new account vanished");
        return ReadAccount(*row);
    } catch (...) {
        s.rollback.Query()->TryRun();
        throw;
    }
}

std::optional<Account> SqliteStorage::FindAccount(std::int64_t accountNo) {
    std::scoped_lock lock(mutex_);
    auto row = statements_->accountByNo.Query(accountNo);
    if (!row->Next()) return std::nullopt;
    return ReadAccount(*row);
}

std::optional<Account> SqliteStorage::FindAccountByUserName(std::string_view userName) {
    // Each public method takes this lock for its whole run. The statements and the connection's
    // row counters are shared, so a second thread could otherwise rebind a statement while the
    // first is still reading rows.
    std::scoped_lock lock(mutex_);
    auto row = statements_->accountByName.Query(userName);
    if (!row->Next()) return std::nullopt;
    return ReadAccount(*row);
}

void SqliteStorage::UpdateAccount(std::int64_t accountNo, const AccountFields& f,
                                  bool eMailConfirmed) {
    std::scoped_lock lock(mutex_);
    // The account number comes last, matching the WHERE clause. A number that matches no account
    // changes nothing and raises no error.
    statements_->updateAccount
        .Query(f.LastName, f.FirstName, f.Street, f.Country, f.PostCode, f.City, f.EMail,
               f.Language, f.InfoMails, f.DataKey, eMailConfirmed, accountNo)
        ->TryRun();
}

bool SqliteStorage::ConfirmEMail(std::string_view userName) {
    std::scoped_lock lock(mutex_);
    statements_->confirmEMail.Query(userName)->TryRun();
    // Counts the rows the WHERE clause matched, even if the value was already 1, so confirming
    // twice still gives true; false means there is no such user name.
    return sqlite3_changes(db_.get()) > 0;
}

std::optional<std::int64_t> SqliteStorage::RegisterNickname(std::int64_t accountNo,
                                                            std::string_view nickname,
                                                            std::string_view nickKey) {
    std::scoped_lock lock(mutex_);
    // The UNIQUE rule on nick_key settles it within the insert, so two registrations of the same
    // key cannot both succeed, with no separate lookup needed.
    if (!statements_->insertPlayer.Query(accountNo, nickname, nickKey)->TryRun()) {
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(db_.get());
}

NicknameChange SqliteStorage::ChangeNickname(std::int64_t accountNo, std::int64_t serverId,
                                             std::string_view nickname, std::string_view nickKey) {
    std::scoped_lock lock(mutex_);
    {
        // The inner block ends the cursor, and with it the read, before the update runs. A server
        // id that does not exist is answered like one owned by another account.
        auto owner = statements_->playerAccount.Query(serverId);
        if (!owner->Next() || owner->Int(0) != accountNo) return NicknameChange::NotOwner;
    }
    // A row does not clash with itself, so a player may change a nickname whose key stays the
    // same; Taken results when another player's row holds the key.
    if (!statements_->renamePlayer.Query(nickname, nickKey, serverId)->TryRun()) {
        return NicknameChange::Taken;
    }
    return NicknameChange::Changed;
}

std::optional<std::int64_t> SqliteStorage::PlayerAccount(std::int64_t serverId) {
    std::scoped_lock lock(mutex_);
    auto row = statements_->playerAccount.Query(serverId);
    if (!row->Next()) return std::nullopt;
    return row->Int(0);
}

void SqliteStorage::AddScore(const NewScore& n) {
    std::scoped_lock lock(mutex_);
    statements_->insertScore
        .Query(n.Group, n.Level, n.Score, n.ServerId, n.ServerTime, n.ClientTime)
        ->TryRun();
}

// Best score first; equal scores go to the earlier server time, then to the lower id. The nickname
// comes from the players table at query time, so after a rename old scores show the new name.
// SQLite treats a negative limit as no limit.
std::vector<ScoreLine> SqliteStorage::TopScores(std::int32_t group, std::int32_t level, int limit) {
    std::scoped_lock lock(mutex_);
    std::vector<ScoreLine> lines;
    auto row = statements_->topScores.Query(group, level, static_cast<std::int64_t>(limit));
    while (row->Next()) {
        lines.push_back(
            {static_cast<std::int32_t>(row->Int(0)), row->Int(1), row->Text(2), row->Text(3)});
    }
    return lines;
}

void SqliteStorage::PutGroup(const GroupRecord& g) {
    std::scoped_lock lock(mutex_);
    statements_->putGroup.Query(g.Number, g.NameDE, g.NameEN, g.LevelCount)->TryRun();
}

std::optional<GroupRecord> SqliteStorage::FindGroup(std::int32_t number) {
    std::scoped_lock lock(mutex_);
    auto row = statements_->findGroup.Query(number);
    if (!row->Next()) return std::nullopt;
    return ReadGroup(*row);
}

std::vector<GroupRecord> SqliteStorage::Groups() {
    std::scoped_lock lock(mutex_);
    std::vector<GroupRecord> groups;
    auto row = statements_->allGroups.Query();
    while (row->Next()) groups.push_back(ReadGroup(*row));
    return groups;
}

void SqliteStorage::PutLevel(const LevelRecord& l) {
    std::scoped_lock lock(mutex_);
    statements_->putLevel.Query(l.Group, l.Level, l.Published, l.Payload)->TryRun();
}

// Strictly newer: a level published at 100 is left out when `since` is 100 and returned when it is
// 99. The result is ordered by level number, not by time.
std::vector<LevelRecord> SqliteStorage::LevelsNewerThan(std::int32_t group, std::int64_t since) {
    std::scoped_lock lock(mutex_);
    std::vector<LevelRecord> levels;
    auto row = statements_->newerLevels.Query(group, since);
    while (row->Next()) levels.push_back(ReadLevel(*row));
    return levels;
}

std::optional<LevelRecord> SqliteStorage::FindLevel(std::int32_t group, std::int32_t level) {
    std::scoped_lock lock(mutex_);
    auto row = statements_->findLevel.Query(group, level);
    if (!row->Next()) return std::nullopt;
    return ReadLevel(*row);
}

void SqliteStorage::PutFile(std::string_view name, const Bytes& content) {
    std::scoped_lock lock(mutex_);
    statements_->putFile.Query(name, content)->TryRun();
}

std::optional<Bytes> SqliteStorage::FindFile(std::string_view name) {
    std::scoped_lock lock(mutex_);
    // Nothing means there is no such name; a file stored with no content comes back as empty Bytes
    // instead.
    auto row = statements_->findFile.Query(name);
    if (!row->Next()) return std::nullopt;
    return row->Blob(0);
}

}  // namespace grubnik::gameserver
