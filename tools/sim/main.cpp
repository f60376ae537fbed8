// grubnik-sim: runs an attempt of a level headless and prints the playfield state as JSON.
// Exit 0 when the run completed, 2 on bad arguments or an unreadable level.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/level.h"
#include "engine/world.h"
#include "presentation/playfield_renderer.h"
#include "presentation/sheets.h"
#include "tools/levelsource/level_files.h"
#include "tools/levelsource/level_source.h"
#include "tools/levelsource/text_file.h"
#include "tools/sim/attempt.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sim_state.h"

namespace grubnik::tools {
namespace {

constexpr int ExitBadInput = 2;
constexpr std::int64_t DefaultTickLimit = 100000;
// Far beyond a script for the longest run; its steps take about twenty times its size.
constexpr std::size_t MaxKeyScriptBytes = 1u << 20;

struct SimOptions {
    std::string Level;
    std::int64_t Seed = 1;
    std::string Keys, KeysFile;
    std::optional<std::int64_t> Ticks;
    std::int64_t Every = 0;  // 0: only the final line
    bool NoClock = false;
    std::string Png;
};

// The reason a run cannot start, already phrased for the user.
struct SimFailure {
    std::string Message;
};

void AddOptions(CLI::App& app, SimOptions& o) {
    app.add_option("LEVEL", o.Level, "level source (.toml) or level file (.zkv3)")->required();
    app.add_option("--seed", o.Seed, "seed of the random generator")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{UINT32_MAX}));
    auto* keys = app.add_option("--keys", o.Keys, "key script, e.g. \"R*8 -*3 CD SL*8 E\"");
    app.add_option("--keys-file", o.KeysFile, "file holding the key script")->excludes(keys);
    app.add_option("--ticks", o.Ticks, "stop after this many ticks")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{INT32_MAX}));
    app.add_option("--every", o.Every, "also print the state every N ticks (JSON Lines)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{INT32_MAX}));
    app.add_flag("--no-clock", o.NoClock, "run without the level's time limit");
    app.add_option("--png", o.Png, "write the playfield picture after the last tick");
}

KeyScript ReadKeyScript(const SimOptions& o) {
    std::string text = o.Keys;
    if (!o.KeysFile.empty()) {
        TextFileResult file = ReadTextFile(o.KeysFile, MaxKeyScriptBytes);
        if (!file.Ok()) throw SimFailure{o.KeysFile + ": key script " + file.Error};
        text = std::move(file.Text);
    }
    KeyScript script = ParseKeyScript(text);
    if (!script.Ok()) throw SimFailure{script.Error};
    return script;
}

void LoadInto(TPFInfo& info, const std::filesystem::path& level) {
    if (level.extension() == ".toml") {
        const SourceResult source = ReadLevelSource(level, info);
        if (!source.Ok()) throw SimFailure{source.Error->Text()};
        // The source stands for the level file it compiles to: play what that file holds.
        AsReadFromFile(info, source.Format);
        return;
    }
    if (level.extension() != ".zkv3") {
        throw SimFailure{level.string() + ": a level is a .toml source or a .zkv3 level file"};
    }
    const auto numbers = LevelNumbersFromName(level);
    if (!numbers) {
        throw SimFailure{level.string() + ": the name must be Level-GGGG-LLLLL.zkv3"};
    }
    const LevelFileResult file = ReadLevelFile(level, *numbers, info, NewerFormat::AsGame);
    if (!file.Ok()) throw SimFailure{file.Error};
}

// Prints one state line with the sound requests made since the previous line.
class Printer {
public:
    explicit Printer(Attempt& attempt) : attempt_(attempt) {}

    void Line() {
        const auto& requests = attempt_.sound().Requests;
        const std::span<const SoundRequest> fresh(requests.data() + printed_,
                                                  requests.size() - printed_);
        std::cout << StateJson(attempt_.world(), attempt_.Ticks(),
                               attempt_.session().RemainingSeconds, fresh)
                         .dump()
                  << '\n';
        printed_ = requests.size();
    }

private:
    Attempt& attempt_;
    std::size_t printed_ = 0;
};

// --png: the real playfield renderer, plugged into the world before the level start paints it.
class PngOutput {
public:
    PngOutput() {
        for (const std::string& error : sheets_.Errors())
            std::cerr << "grubnik-sim: " << error << '\n';
    }

    void Attach(World& world) {
        renderer_ = std::make_unique<presentation::PlayfieldRenderer>(sheets_, world);
        world.Draw = renderer_.get();
    }

    void Write(const std::string& path) const {
        if (!renderer_->RenderLevelPicture().save(QString::fromStdString(path), "PNG")) {
            throw SimFailure{path + ": cannot write the picture"};
        }
    }

private:
    presentation::SheetSet sheets_;
    std::unique_ptr<presentation::PlayfieldRenderer> renderer_;
};

int Run(const SimOptions& o) {
    // Read before the level so that a bad script fails first.
    const KeyScript script = ReadKeyScript(o);
    TPFInfo info;
    LoadInto(info, o.Level);
    const ScriptKeys firstKeys = script.Steps.empty() ? ScriptKeys{} : script.Steps.front().Keys;
    std::optional<PngOutput> png;
    if (!o.Png.empty()) png.emplace();
    Attempt attempt(std::move(info), static_cast<std::uint32_t>(o.Seed), !o.NoClock, firstKeys,
                    [&png](World& world) {
                        if (png) png->Attach(world);
                    });
    Printer printer(attempt);
    if (o.Every > 0) printer.Line();
    // Without --ticks the run ends with the attempt; with it, exactly that many ticks run.
    attempt.Run(script, o.Ticks ? Attempt::After::UntilLimit : Attempt::After::UntilEnded,
                o.Ticks.value_or(DefaultTickLimit), [&] {
                    if (o.Every > 0 && attempt.Ticks() % o.Every == 0) printer.Line();
                });
    // The picture first, so that a run whose picture cannot be written prints no final state.
    if (png) png->Write(o.Png);
    if (o.Every == 0 || attempt.Ticks() % o.Every != 0) printer.Line();
    return 0;
}

}  // namespace
}  // namespace grubnik::tools

int main(int argc, char** argv) {
    using namespace grubnik::tools;
    CLI::App app{"Runs an attempt of a level headless and prints the playfield state as JSON."};
    SimOptions options;
    AddOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "grubnik-sim: " << e.what() << '\n';
        return ExitBadInput;
    }
    try {
        return Run(options);
    } catch (const SimFailure& failure) {
        std::cerr << "grubnik-sim: " << failure.Message << '\n';
        return ExitBadInput;
    }
}
