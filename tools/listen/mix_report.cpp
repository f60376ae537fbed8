/*
 * Measures an interleaved stereo mix and prints the result as text. AnalyseMix takes peak,
 * loudness per second and steps from the samples as they are, and folds them to mono only for the
 * spectrum. Levels pass through Db, so silence has a finite value. FormatReport reads
 * SecondRequests by the index of SecondRmsDb, so both must have the same length, as AnalyseMix
 * makes them.
 */
#include "tools/listen/mix_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace grubnik::tools {
namespace {

// Zero has no logarithm, so quiet values stop at -180 dB, which is just what 1e-9 gives; 0.5 gives
// about -6 dB.
double Db(double linear) {
    return linear <= 1e-9 ? -180.0 : 20.0 * std::log10(linear);
}

std::vector<float> Mono(std::span<const std::int16_t> stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = (static_cast<float>(stereo[2 * i]) + static_cast<float>(stereo[2 * i + 1])) /
                  (2.0F * 32768.0F);
    }
    return mono;
}

// The level at one frequency: Goertzel over Hann-windowed blocks, power averaged over the
// blocks, as a share of a full-scale sine.
double SpectrumLevel(const std::vector<float>& mono, double hz, int rate) {
    constexpr std::size_t block = 2048;
    const double w = 2.0 * std::numbers::pi * hz / rate, k = 2.0 * std::cos(w);
    double total = 0;
    std::size_t blocks = 0;
    // Only whole blocks count, so up to 2047 frames at the end are left out. A mix shorter than
    // one block yields 0, shown as -180 dB.
    for (std::size_t start = 0; start + block <= mono.size(); start += block, ++blocks) {
        double s1 = 0, s2 = 0;
        for (std::size_t i = 0; i < block; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (block - 1));
            const double s0 = mono[start + i] * hann + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude at this frequency, gained from the last two filter states without
        // complex numbers.
        total += s1 * s1 + s2 * s2 - k * s1 * s2;
    }
    // A full-scale sine gives (block / 4)^2 with the Hann window.
    return blocks == 0 ? 0 : std::sqrt(total / static_cast<double>(blocks)) / (block / 4.0);
}

}  // namespace

MixReport AnalyseMix(std::span<const std::int16_t> stereo, int rate,
                     std::span<const std::int64_t> requestTicks, std::int64_t clipped) {
    MixReport r;
    r.ClippedSamples = clipped;
    int peak = 0;
    // Widened to int because the magnitude of -32768 doesn't fit into 16 bits.
    for (std::int16_t s : stereo) peak = std::max(peak, std::abs(static_cast<int>(s)));
    r.PeakDb = Db(peak / 32768.0);
    const std::size_t perSecond = 2 * static_cast<std::size_t>(rate);
    for (std::size_t at = 0; at < stereo.size(); at += perSecond) {
        const std::size_t end = std::min(stereo.size(), at + perSecond);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i) sum += std::pow(stereo[i] / 32768.0, 2);
        // Divided by the real length, so a shorter last second isn't made to look quieter.
        r.SecondRmsDb.push_back(Db(std::sqrt(sum / static_cast<double>(end - at))));
    }
    r.SecondRequests.assign(r.SecondRmsDb.size(), 0);
    for (std::int64_t tick : requestTicks) {
        // Ticks 1 to 50 fall into second 0 and tick 51 into second 1; tick 0, from the setup, is
        // held at second 0. Requests past the end of the mix are dropped.
        const auto second = static_cast<std::size_t>(std::max<std::int64_t>(tick - 1, 0) / 50);
        if (second < r.SecondRequests.size()) ++r.SecondRequests[second];
    }
    // Two back is the previous sample of the same channel; the direct neighbour belongs to the
    // other one.
    for (std::size_t i = 2; i < stereo.size(); ++i) {
        r.MaxJump = std::max(r.MaxJump, std::abs(stereo[i] - stereo[i - 2]) / 32768.0);
    }
    const std::vector<float> mono = Mono(stereo);
    // Doubling gives eight bands from 62.5 to 8000 Hz, so the rate must be above 16000 for the top
    // one to mean anything.
    for (double hz = 62.5; hz <= 8000; hz *= 2)
        r.BandsDb.emplace_back(hz, Db(SpectrumLevel(mono, hz, rate)));
    return r;
}

std::string FormatReport(const MixReport& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "peak " << r.PeakDb << " dBFS, clipped samples " << r.ClippedSamples
        << ", largest step between samples " << r.MaxJump * 100 << "% of full scale\n";
    for (std::size_t s = 0; s < r.SecondRmsDb.size(); ++s) {
        out << "second " << s + 1 << ": RMS " << r.SecondRmsDb[s] << " dBFS, "
            << r.SecondRequests[s] << " sound requests\n";
    }
    out << "spectrum at octave frequencies:";
    for (const auto& [hz, db] : r.BandsDb) out << ' ' << hz << " Hz " << db << " dB;";
    out << '\n';
    return out.str();
}

}  // namespace grubnik::tools
