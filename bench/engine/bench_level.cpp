// Level start speed: reading a full 82 x 82 level file and rebuilding the playfield, as the shell
// does for every attempt, and the two halves on their own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/file_names.h"
#include "engine/catalogue.h"
#include "engine/level.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Measures the start of a level in three ways: from file to started world, from payload to TPFInfo
// alone, and from TPFInfo to started world alone. All three build on FullLevel, which fills a
// StorageSize square from a fixed seed, so they work on the same level. LevelFolder puts that
// level on disk for the first benchmark, which finds it again by the same Group and Level.
constexpr std::int32_t Group = 1, Level = 1;

// A walled 82 x 82 level: mostly earth, stones, walls and gems, with some creatures, mushrooms,
// switches, doors and a handful of teleporter gates.
std::unique_ptr<TPFInfo> FullLevel() {
    auto info = std::make_unique<TPFInfo>();
    info->Group = Group;
    info->Level = Level;
    info->Width = info->Height = StorageSize;
    info->Zeit = 300;
    info->Benoetigt = 100;
    constexpr std::array<ElementCode, 20> mix{
        code::Erde,   code::Erde,  code::Erde,           code::Erde,      code::Erde,
        code::Leer,   code::Leer,  code::Leer,           code::Stein,     code::Stein,
        code::Mauer,  code::Mauer, code::Diamant,        code::Schnee,    code::Flieger,
        code::Kaefer, code::Pilz,  469 /*Zeitschalter*/, 523 /*SchTuer*/, 564 /*BstTuere*/};
    // The output of mt19937 for a given seed is laid down by the standard. Taking it modulo the
    // mix size avoids a distribution, whose results may differ between libraries.
    std::mt19937 rng(7);
    for (int x = 0; x < StorageSize; ++x) {
        for (int y = 0; y < StorageSize; ++y) {
            const bool border = x == 0 || y == 0 || x == StorageSize - 1 || y == StorageSize - 1;
            info->Codes[CellIndex(x, y)] = border ? code::MauerFest : mix[rng() % mix.size()];
        }
    }
    // Gates stand at x = 10, 20 and so on to 60 with y = 40, replacing whatever the fill put
    // there. The code and its TPFGate must share one cell index. Gate 4, for example, gets 4 % 3 =
    // 1 as its first value and the letter 'E'.
    for (int gate = 0; gate < 6; ++gate) {
        const int cell = CellIndex(10 + gate * 10, 40);
        info->Codes[cell] = 39;  // SGate
        info->Gates[cell] = std::make_unique<TPFGate>(TPFGate{
            static_cast<std::uint8_t>(gate % 3), static_cast<char>('A' + gate), "ABC", 1, 1});
    }
    // Set after the random fill, which would otherwise overwrite it.
    info->Codes[CellIndex(40, 41)] = code::Grubnik;
    return info;
}

// The level file in a temporary folder for as long as the benchmark runs.
class LevelFolder {
public:
    LevelFolder()
        : folder_(std::filesystem::temp_directory_path() /
                  ("grubnik-bench-level-" + std::to_string(::getpid()))) {
        // SaveLevel writes into this folder, so it has to exist first; the process id in its name
        // keeps parallel runs apart.
        std::filesystem::create_directories(folder_);
        ok_ = SaveLevel(*FullLevel(), folder_ / data::LevelFileName(Group, Level));
    }
    ~LevelFolder() { std::filesystem::remove_all(folder_); }
    // A copy's destructor would delete the folder while the first object still uses it.
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    [[nodiscard]] bool Ok() const { return ok_; }
    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool ok_ = false;
};

void BM_LoadApplyStartLevel(benchmark::State& state) {
    const LevelFolder folder;
    auto world = std::make_unique<World>();
    // After this call the timed loop runs no iteration.
    if (!folder.Ok()) state.SkipWithError("could not write the level file");
    for (auto _ : state) {
        if (!LoadLevel(*world, folder.Path(), Group, Level).Ok()) {
            state.SkipWithError("could not load the level file");
            break;
        }
        ApplyLevel(*world, true);
        StartLevel(*world);
        benchmark::DoNotOptimize(world->Hero);
    }
}
BENCHMARK(BM_LoadApplyStartLevel)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelPayload(benchmark::State& state) {
    const data::Bytes payload = WriteLevel(*FullLevel());
    auto info = std::make_unique<TPFInfo>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadLevel(payload, Group, Level, *info));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_ReadLevelPayload)->Unit(benchmark::kMicrosecond);

void BM_StartLevel(benchmark::State& state) {
    auto world = std::make_unique<World>();
    // Filled once by hand in place of LoadLevel, so that no file work enters the loop; each
    // iteration applies the same Info again.
    world->Info = std::move(*FullLevel());
    for (auto _ : state) {
        ApplyLevel(*world, true);
        StartLevel(*world);
        benchmark::DoNotOptimize(world->Hero);
    }
}
BENCHMARK(BM_StartLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grubnik
