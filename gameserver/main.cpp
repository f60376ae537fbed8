// grubnik-server: the reference game server, and its admin command line.
//   grubnik-server --listen 127.0.0.1:PORT --db FILE [--data DIR]... [--secret-file FILE]
//   grubnik-server admin --db FILE [--data DIR] add-group N NAME_DE NAME_EN COUNT
//                                               | publish-level FILE.zkv3
//                                               | publish-file NAME FILE
//                                               | confirm-email USERNAME
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/content.h"
#include "gameserver/http_server.h"
#include "gameserver/passwords.h"
#include "gameserver/sqlite_storage.h"

namespace grubnik::gameserver {
namespace {

// Exit status for what the caller can put right: arguments, content, or a secret file that cannot
// be created or read. ExitFault stands for the rest: libsodium not starting, an address that
// cannot be bound, or an exception that is no parse error.
constexpr int ExitBadInput = 2;
constexpr int ExitFault = 1;

// One instance serves both modes: the server's options and the admin subcommand's write into the
// same fields, so RunServer and RunAdmin find Db and Data in the same place.
struct Options {
    std::string Listen, Db, SecretFile;
    std::vector<std::string> Data;  // content folders, later ones winning
    // admin
    int GroupNumber = 0, LevelCount = 0;
    std::string NameDE, NameEN, File, Name, UserName;
};

std::int64_t UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// "HOST:PORT" with a port of 1 to 65535.
std::optional<std::pair<std::string, int>> SplitListen(const std::string& listen) {
    // The last colon splits, so a host may hold colons itself: "::1:8080" gives "::1" and 8080. A
    // leading colon alone, as in ":8080", is refused because the host would be empty.
    const auto colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    try {
        // stoi stops at the first character that is no digit, so `used` shows whether it read the
        // whole text: "80x" yields 80 with used 2 of 3 and is refused. An empty port or one too
        // big for an int throws and ends in the catch.
        std::size_t used = 0;
        const std::string portText = listen.substr(colon + 1);
        const int port = std::stoi(portText, &used);
        if (used != portText.size() || port < 1 || port > 65535) return std::nullopt;
        return std::pair{listen.substr(0, colon), port};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Report(const ContentResult& result) {
    if (!result.Ok()) {
        std::fprintf(stderr, "grubnik-server: %s\n", result.Error.c_str());
        return ExitBadInput;
    }
    return 0;
}

// Takes the folders in command-line order and stops at the first that fails, returning its exit
// code. Nothing here undoes the folders imported before it.
int ImportData(Storage& storage, const Options& o) {
    for (const auto& folder : o.Data) {
        const ContentResult imported = ImportContentFolder(storage, folder, UnixNow());
        if (!imported.Ok()) return Report(imported);
        std::fprintf(stderr, "grubnik-server: %d groups, %d new level files from %s\n",
                     imported.Groups, imported.LevelsPublished, folder.c_str());
    }
    return 0;
}

int RunServer(const Options& o) {
    // Checked before any file is touched, so a mistyped address creates neither a secret nor a
    // database.
    const auto address = SplitListen(o.Listen);
    if (!address) {
        std::fprintf(stderr, "grubnik-server: --listen needs HOST:PORT\n");
        return ExitBadInput;
    }
    // Has to come before LoadOrCreateSecret, which may draw random bytes from libsodium.
    if (!InitCrypto()) return ExitFault;
    std::string error;
    // Without --secret-file the secret sits beside the database: "game.db" gives "game.db.secret".
    const auto secretFile = o.SecretFile.empty() ? o.Db + ".secret" : o.SecretFile;
    const auto secret = LoadOrCreateSecret(secretFile, error);
    if (!secret) {
        std::fprintf(stderr, "grubnik-server: %s\n", error.c_str());
        return ExitBadInput;
    }
    // Storage and hasher are declared before the handler built from them, so the handler is
    // destroyed first.
    SqliteStorage storage(o.Db);
    if (const int rc = ImportData(storage, o); rc != 0) return rc;
    const PasswordHasher hasher(*secret);
    const RequestHandler handler(storage, hasher);
    return Serve(handler, address->first, address->second) ? 0 : ExitFault;
}

// The parser keeps references to the fields of `o` and to `chosen`, so both must outlive the
// parse; main holds them as locals.
void AddAdminCommands(CLI::App& admin, Options& o, std::string& chosen) {
    auto* addGroup = admin.add_subcommand("add-group", "add or rename a level group");
    addGroup->add_option("N", o.GroupNumber)->required();
    addGroup->add_option("NAME_DE", o.NameDE)->required();
    addGroup->add_option("NAME_EN", o.NameEN)->required();
    addGroup->add_option("COUNT", o.LevelCount)->required();
    auto* level = admin.add_subcommand("publish-level", "publish a level file (.zkv3)");
    level->add_option("FILE", o.File)->required();
    auto* file = admin.add_subcommand("publish-file", "publish a file for the launcher");
    file->add_option("NAME", o.Name)->required();
    file->add_option("FILE", o.File)->required();
    auto* confirm = admin.add_subcommand("confirm-email", "mark an account's e-mail confirmed");
    confirm->add_option("USERNAME", o.UserName)->required();
    for (auto* sub : {addGroup, level, file, confirm}) {
        // `sub` is captured by value because the loop variable is gone when the callback runs
        // during the parse.
        sub->callback([&chosen, sub] { chosen = sub->get_name(); });
    }
    // Zero subcommands are allowed, so "admin --db FILE --data DIR" on its own imports the folders
    // and ends.
    admin.require_subcommand(0, 1);
}

// Imports the --data folders first, so the chosen command works on top of their content, and a
// failed import keeps it from running.
int RunAdmin(const Options& o, const std::string& chosen) {
    SqliteStorage storage(o.Db);
    if (const int rc = ImportData(storage, o); rc != 0) return rc;
    if (chosen == "add-group") {
        return Report(AddGroup(storage, o.GroupNumber, o.NameDE, o.NameEN, o.LevelCount));
    }
    if (chosen == "publish-level") return Report(PublishLevel(storage, o.File, UnixNow()));
    if (chosen == "publish-file") return Report(PublishFile(storage, o.Name, o.File));
    if (chosen == "confirm-email") {
        if (storage.ConfirmEMail(o.UserName)) return 0;
        std::fprintf(stderr, "grubnik-server: no account %s\n", o.UserName.c_str());
        return ExitBadInput;
    }
    // Reached with `chosen` empty, when only an import was asked for.
    return 0;
}

}  // namespace
}  // namespace grubnik::gameserver

int main(int argc, char** argv) {
    using namespace grubnik::gameserver;
    CLI::App app{"The Grubnik 3 game server."};
    Options o;
    std::string chosen;
    app.add_option("--listen", o.Listen, "HOST:PORT to serve on");
    app.add_option("--db", o.Db, "the SQLite database file");
    app.add_option("--data", o.Data, "level bundles to publish first (repeatable)")
        ->allow_extra_args(false);
    app.add_option("--secret-file", o.SecretFile, "the password-hash secret (default: DB.secret)");
    auto* admin = app.add_subcommand("admin", "change the server's content");
    admin->add_option("--db", o.Db, "the SQLite database file")->required();
    // Without allow_extra_args(false) a vector option may take several words after one flag; with
    // it each --data takes one folder and the subcommand name behind it stays free.
    admin->add_option("--data", o.Data, "level bundles to publish first (repeatable)")
        ->allow_extra_args(false);
    AddAdminCommands(*admin, o, chosen);
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
        if (admin->parsed()) return RunAdmin(o, chosen);
        // The server's two options cannot be marked required above, as admin mode runs without
        // them. Thrown inside the try, the error is printed like the parser's own.
        if (o.Listen.empty() || o.Db.empty()) throw CLI::RequiredError("--listen and --db");
        return RunServer(o);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, with exit code 0, and stays 0; the
        // library's other codes all become ExitBadInput.
        return app.exit(e) == 0 ? 0 : ExitBadInput;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grubnik-server: %s\n", e.what());
        return ExitFault;
    }
}
