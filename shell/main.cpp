// Grubnik3Main: the game. It opens on the menu (or, on a first run, the help page). The account
// record comes first: it holds the language and the key of every data file. $GRUBNIK_SERVER_URL
// points the game at another server.
// For developers: `--level GROUP LEVEL` plays that level at once, `--level-dir` reads level files
// from another folder, `--seed N` replays attempts with a fixed seed; `--language de|en` overrides
// the account's language for the run.
#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

#include "data/bundled_levels.h"
#include "data/folders.h"
#include "kit/message_dialog.h"
#include "server/account.h"
#include "server/http_client.h"
#include "shell/arguments.h"
#include "shell/main_window.h"

namespace {

grubnik::shell::PlaySettings SettingsFrom(const grubnik::shell::GameArguments& args,
                                          const grubnik::data::Folders& folders,
                                          const grubnik::server::TKennung& account) {
    using namespace grubnik::shell;
    PlaySettings settings;
    settings.Lang = ParseLanguage(args.Language)
                        .value_or(account.English() ? Language::English : Language::German);
    settings.LevelDir =
        args.LevelDir.empty() ? folders.LevelDir() : std::filesystem::path(args.LevelDir);
    settings.Seed = args.Seed;
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, so that --help and mistakes need no display.
    const grubnik::shell::ParsedArguments parsed =
        grubnik::shell::ParseGameArguments(std::vector<std::string>(argv, argv + argc));
    if (!parsed.Args) {
        (parsed.ToErrorStream ? std::cerr : std::cout) << parsed.Output;
        return parsed.ExitCode;
    }
    QApplication application(argc, argv);
    grubnik::data::Folders folders;
    // An unusable data folder shows up later as failing reads and quietly lost saves.
    static_cast<void>(folders.CreateGameFolders());
    grubnik::server::TKennung account(folders);
    {
        grubnik::server::THTTPClient client;
        account.Create(grubnik::server::SystemLanguageIsGerman(), &client);
    }
    const grubnik::shell::PlaySettings settings = SettingsFrom(*parsed.Args, folders, account);
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    grubnik::shell::DataSettings data{folders, grubnik::data::FindBundleDir(program), &account};
    grubnik::kit::DialogPresenter messages;
    grubnik::shell::TFrmMain window(settings, std::move(data), messages);
    if (parsed.Args->Level.size() == 2) {
        window.PlayOnStart(parsed.Args->Level[0], parsed.Args->Level[1]);
    }
    return QApplication::exec();
}
