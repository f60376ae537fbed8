// grubnik-sfxgen: synthesises every sound resource of the game as a 16-bit PCM WAV file
// (22050 Hz, mono); the same build always gives the same files.
#include "engine/sound.h"
#include "assets/asset_names.h"
#include "tools/sfxgen/sounds.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace grubnik::tools {
namespace {

int Run(const std::string& outDir) {
    // The keys view the names held by the recipes, which are string literals, so they stay valid
    // after the temporary vectors are gone. If a name occurred twice, emplace would keep the first
    // recipe.
    std::map<std::string_view, SoundRecipe> recipes;
    for (auto family : {GroundSounds, EventSounds, LoopSounds}) {
        for (const SoundRecipe& r : family()) recipes.emplace(r.name, r);
    }
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    int failures = 0;
    // SoundNames decides what is written: a name without a recipe is a failure, a recipe without a
    // name there is never run. Failures are counted, not returned at once, so one run reports them
    // all.
    for (std::string_view name : SoundNames) {
        const auto it = recipes.find(name);
        if (it == recipes.end()) {
            // A string_view need not end in a null, so the length is passed along.
            std::fprintf(stderr, "grubnik-sfxgen: no recipe for %.*s\n",
                         static_cast<int>(name.size()), name.data());
            ++failures;
            continue;
        }
        const std::string path = outDir + "/" + std::string(name) + ".wav";
        if (!WriteFile(path, EncodeWav(it->second.make()))) {
            std::fprintf(stderr, "grubnik-sfxgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace grubnik::tools

int main(int argc, char** argv) {
    CLI::App cli{"Synthesises the game's sound resources as WAV files."};
    std::string outDir;
    cli.add_option("--out", outDir, "folder for the WAV files")->required();
    CLI11_PARSE(cli, argc, argv);
    return grubnik::tools::Run(outDir);
}
