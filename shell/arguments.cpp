// Parsing the game's options with CLI11 after Qt's have been set aside.
#include "shell/arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace grubnik::shell {
namespace {

// The options QApplication takes from the command line (with one dash or two).
constexpr std::array<std::string_view, 15> QtOptionsWithValue = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "display",
    "geometry",      "style",
    "stylesheet",    "name",
    "title"};
constexpr std::array<std::string_view, 5> QtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                     "sync"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How many words of the command line, from `word` on, belong to Qt: 0 when none.
std::size_t QtWords(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return 0;
    std::string_view name = word.substr(word[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string_view::npos;
    name = name.substr(0, equals);
    if (Contains(QtFlags, name)) return 1;
    if (Contains(QtOptionsWithValue, name)) return valueAttached ? 1 : 2;
    return 0;
}

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
    std::vector<std::string> ours;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t qt = i == 0 ? 0 : QtWords(args[i]);
        if (qt == 0) {
            ours.push_back(args[i]);
        } else {
            i += qt - 1;
        }
    }
    return ours;
}

void AddOptions(CLI::App& app, GameArguments& parsed) {
    app.add_option("--level", parsed.Level, "play this level at once: GROUP LEVEL")
        ->expected(2)
        ->check(CLI::Range(0, 9999));
    app.add_option("--level-dir", parsed.LevelDir, "folder of the level files");
    app.add_option("--language", parsed.Language, "language of the texts")
        ->check(CLI::IsMember({"de", "en"}));
    app.add_option("--seed", parsed.Seed, "start every attempt with this seed, to replay a run");
}

}  // namespace

ParsedArguments ParseGameArguments(const std::vector<std::string>& args) {
    GameArguments parsed;
    CLI::App app{"Grubnik 3"};
    AddOptions(app, parsed);
    std::vector<std::string> ours = WithoutQtOptions(args);
    if (ours.empty()) ours.emplace_back("Grubnik3Main");
    app.name(ours.front());
    std::vector<char*> argv;
    for (std::string& word : ours) argv.push_back(word.data());
    ParsedArguments result;
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        result.Output = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.ExitCode = ExitBadArguments;
        result.Output = std::string(e.what()) + "\n\n" + app.help();
        result.ToErrorStream = true;
        return result;
    }
    result.Args = std::move(parsed);
    return result;
}

}  // namespace grubnik::shell
