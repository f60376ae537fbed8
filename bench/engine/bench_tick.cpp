// Ticks of a busy 82 x 82 level: hundreds of falling and rolling stones and gems, gravel, bomb
// chains and the hero walking. Reports the time per tick; the level starts afresh every
// 600 ticks so that it never settles into a still picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/engine/busy_level.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik {
namespace {

constexpr int TicksPerAttempt = 600;

std::unique_ptr<tools::Attempt> StartBusyLevel() {
    TPFInfo info;
    if (!tools::ParseLevelSource(scenario::BusyLevelSource(), "busy.toml", info).Ok()) return {};
    return std::make_unique<tools::Attempt>(std::move(info), 1, false);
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

}  // namespace
}  // namespace grubnik
