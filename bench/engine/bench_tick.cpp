// Ticks of busy 82 x 82 levels. The first: hundreds of falling and rolling stones and gems,
// gravel, bomb chains and the hero walking; it starts afresh every 600 ticks so that it never
// settles into a still picture. The second: 285 flyers and beetles among pillars under rows of
// stones, timed while the rows fall (the first 88 ticks, again and again) and once they have
// settled and only the creatures move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/engine/busy_level.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik {
namespace {

constexpr int TicksPerAttempt = 600;

std::unique_ptr<tools::Attempt> StartLevel(const std::string& source) {
    TPFInfo info;
    if (!tools::ParseLevelSource(source, "busy.toml", info).Ok()) return {};
    return std::make_unique<tools::Attempt>(std::move(info), 1, false);
}

std::unique_ptr<tools::Attempt> StartBusyLevel() {
    return StartLevel(scenario::BusyLevelSource());
}

// The hero walks a square while everything around it falls.
tools::ScriptKeys HeroKeys(int tick) {
    tools::ScriptKeys keys;
    switch ((tick / 40) % 4) {
        case 0:
            keys.Right = true;
            break;
        case 1:
            keys.Down = true;
            break;
        case 2:
            keys.Left = true;
            break;
        default:
            keys.Up = true;
            break;
    }
    return keys;
}

void BM_BusyLevelTick(benchmark::State& state) {
    std::unique_ptr<tools::Attempt> attempt = StartBusyLevel();
    if (!attempt) {
        state.SkipWithError("busy level did not parse");
        return;
    }
    int tick = 0;
    for (auto _ : state) {
        if (tick == TicksPerAttempt) {
            state.PauseTiming();
            attempt = StartBusyLevel();
            tick = 0;
            state.ResumeTiming();
        }
        attempt->sound().Requests.clear();
        attempt->Step(HeroKeys(tick++));
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyLevelTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

constexpr int RowsFallFor = 88;  // ticks until the last row has landed on the hall's roof
constexpr int RowsSettledAfter = 200;

void BM_CreatureLevelRowsFalling(benchmark::State& state) {
    std::unique_ptr<tools::Attempt> attempt = StartLevel(scenario::CreatureLevelSource());
    if (!attempt) {
        state.SkipWithError("creature level did not parse");
        return;
    }
    int tick = 0;
    for (auto _ : state) {
        if (tick == RowsFallFor) {
            state.PauseTiming();
            attempt = StartLevel(scenario::CreatureLevelSource());
            tick = 0;
            state.ResumeTiming();
        }
        attempt->sound().Requests.clear();
        attempt->Step({});
        ++tick;
    }
}
BENCHMARK(BM_CreatureLevelRowsFalling)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_CreatureLevelSettled(benchmark::State& state) {
    std::unique_ptr<tools::Attempt> attempt = StartLevel(scenario::CreatureLevelSource());
    if (!attempt) {
        state.SkipWithError("creature level did not parse");
        return;
    }
    for (int i = 0; i < RowsSettledAfter; ++i) attempt->Step({});
    for (auto _ : state) {
        attempt->sound().Requests.clear();
        attempt->Step({});
    }
}
BENCHMARK(BM_CreatureLevelSettled)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace grubnik
