// Grubnik3Main: the game. `--level GROUP LEVEL` starts that level at once (until the menu can
// choose one); `--level-dir` reads level files from another folder; `--language de|en`.
#include <CLI/CLI.hpp>

#include <QApplication>

#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/folders.h"
#include "kit/message_dialog.h"
#include "shell/main_window.h"

namespace {

constexpr int ExitBadArguments = 2;

struct Arguments {
    std::vector<std::int32_t> Level;  // group and level, or empty
    std::string LevelDir;
    std::string Language;
};

std::optional<Arguments> ParseArguments(int argc, char** argv, int& exitCode) {
    Arguments args;
    CLI::App app{"Grubnik 3"};
    app.add_option("--level", args.Level, "play this level at once: GROUP LEVEL")
        ->expected(2)
        ->check(CLI::Range(0, 9999));
    app.add_option("--level-dir", args.LevelDir, "folder of the level files");
    app.add_option("--language", args.Language, "language of the texts")
        ->check(CLI::IsMember({"de", "en"}));
    // Qt's own options (-platform ...) are left for the application object.
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e) == 0 ? 0 : ExitBadArguments;
        return std::nullopt;
    }
    return args;
}

grubnik::shell::PlaySettings SettingsFrom(const Arguments& args) {
    using namespace grubnik::shell;
    PlaySettings settings;
    settings.Lang = ParseLanguage(args.Language).value_or(LanguageFromEnvironment());
    settings.LevelDir = args.LevelDir.empty() ? grubnik::data::Folders().LevelDir()
                                              : std::filesystem::path(args.LevelDir);
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, so that --help and mistakes need no display.
    int exitCode = 0;
    const auto args = ParseArguments(argc, argv, exitCode);
    if (!args) return exitCode;
    QApplication application(argc, argv);
    grubnik::kit::DialogPresenter messages;
    grubnik::shell::TFrmMain window(SettingsFrom(*args), messages);
    if (args->Level.size() == 2) window.PlayOnStart(args->Level[0], args->Level[1]);
    return QApplication::exec();
}
