// grubnik-sim: runs an attempt of a level headless and prints the playfield state as JSON.
// Exit 0 when the run completed, 2 on bad arguments or an unreadable level.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/level.h"
#include "engine/world.h"
#include "tools/levelsource/level_files.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sim_state.h"

namespace grubnik::tools {
namespace {

constexpr int ExitBadInput = 2;
constexpr std::int64_t DefaultTickLimit = 100000;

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
        std::ifstream in(o.KeysFile);
        if (!in) throw SimFailure{o.KeysFile + ": cannot read the key script"};
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    KeyScript script = ParseKeyScript(text);
    if (!script.Ok()) throw SimFailure{script.Error};
    return script;
}

void LoadInto(TPFInfo& info, const std::filesystem::path& level) {
    if (level.extension() == ".toml") {
        const SourceResult source = ReadLevelSource(level, info);
        if (!source.Ok()) throw SimFailure{source.Error->Text()};
        return;
    }
    if (level.extension() != ".zkv3") {
        throw SimFailure{level.string() + ": a level is a .toml source or a .zkv3 level file"};
    }
    const auto numbers = LevelNumbersFromName(level);
    if (!numbers) {
        throw SimFailure{level.string() + ": the name must be Level-GGGG-LLLLL.zkv3"};
    }
    const LevelFileResult file = ReadLevelFile(level, *numbers, info);
    if (!file.Ok()) throw SimFailure{file.Error};
}

// One attempt from level start. The engine's tick is not built yet, so the run ends at level
// start; the tick loop belongs between the first and the last line printed here.
int Run(const SimOptions& o) {
    if (!o.Png.empty()) throw SimFailure{"--png: the picture renderer is not built yet"};
    // Read before the level so that a bad script fails first; its steps will feed the ticks.
    const KeyScript script = ReadKeyScript(o);
    auto world = std::make_unique<World>();
    LoadInto(world->Info, o.Level);
    world->Rng.Seed(static_cast<std::uint32_t>(o.Seed));
    ApplyLevel(*world, true);
    StartLevel(*world);
    const std::int32_t remainingSeconds = world->Params.Zeit;
    if (o.Every > 0) std::cout << StateJson(*world, 0, remainingSeconds).dump() << '\n';
    if (o.Ticks.value_or(DefaultTickLimit) > 0) {
        std::cerr << "grubnik-sim: ticks are not simulated yet; this is the state at level start\n";
    }
    std::cout << StateJson(*world, 0, remainingSeconds).dump() << '\n';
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
