// Packing and unpacking a 1 MiB container of mixed values under a password, the way the
// game's larger data files and level files are written and read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "config/build_settings.h"
#include "data/container.h"

namespace grubnik::data {
namespace {

// Times packing, unpacking and the round trip of one synthetic payload of 1,048,576 bytes.
// MixedPayload builds it from a fixed seed, so the benchmarks all work on the same bytes and their
// figures can be compared between runs. Payloads are built before the timed loops, and throughput
// is counted in unpacked bytes, whatever size the container comes to.
constexpr std::size_t PayloadBytes = 1u << 20;

// Score-list-like records: names, points, flags and dates, varied enough not to collapse.
Bytes MixedPayload() {
    Bytes payload;
    ValueWriter writer(payload);
    writer.WriteString("GRUBNIK-BENCH");
    unsigned state = 12345;
    // Unsigned arithmetic wraps without undefined behaviour, so the generator yields the same
    // sequence on each run.
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (int i = 0; payload.size() < PayloadBytes; ++i) {
        writer.WriteString("Spieler" + std::to_string(next() % 5000) + (i % 9 == 0 ? "\xC4" : ""));
        writer.WriteInt(static_cast<std::int32_t>(next() % 200000) - 1000);
        writer.WriteInt(static_cast<std::int32_t>(next() % 100));
        writer.WriteBool(next() % 2 == 0);
        writer.WriteDate(45000.0 + (next() % 100000) / 97.0);
    }
    // The loop ends only after a whole record and so can overshoot; the cut brings the size to the
    // exact figure and may split the last record, which no benchmark here decodes.
    payload.resize(PayloadBytes);
    return payload;
}

void BM_PackContainer(benchmark::State& state) {
    const Bytes payload = MixedPayload();
    for (auto _ : state) benchmark::DoNotOptimize(PackContainer(payload, config::ContentPassword));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
    // Packed once more outside the timed loop, just to report the size.
    state.counters["packed_bytes"] =
        static_cast<double>(PackContainer(payload, config::ContentPassword).size());
}
BENCHMARK(BM_PackContainer)->Unit(benchmark::kMillisecond);

void BM_UnpackContainer(benchmark::State& state) {
    const Bytes payload = MixedPayload();
    // Packed ahead of the loop, so that only unpacking is timed.
    const Bytes packed = PackContainer(payload, config::ContentPassword);
    Bytes unpacked;
    for (auto _ : state) {
        if (!UnpackContainer(packed, config::ContentPassword, unpacked)) {
            state.SkipWithError("unpack failed");
            break;
        }
        benchmark::DoNotOptimize(unpacked.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_UnpackContainer)->Unit(benchmark::kMillisecond);

void BM_PackAndUnpackContainer(benchmark::State& state) {
    const Bytes payload = MixedPayload();
    Bytes unpacked;
    for (auto _ : state) {
        const Bytes packed = PackContainer(payload, config::ContentPassword);
        if (!UnpackContainer(packed, config::ContentPassword, unpacked)) {
            state.SkipWithError("unpack failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_PackAndUnpackContainer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grubnik::data
