// Numbers to judge a rendered mix by: peak and clipping, loudness second by second (silence
// where events happen shows here), the largest jump between neighbouring samples (clicks), and
// the spectrum's level at octave frequencies (its rough shape).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace grubnik::tools {

struct MixReport {
    double PeakDb = 0;                // dBFS of the largest sample
    std::int64_t ClippedSamples = 0;  // as counted by the mixer
    std::vector<double> SecondRmsDb;  // per second of the mix
    std::vector<int> SecondRequests;  // sound requests made during that second
    double MaxJump = 0;               // largest step between neighbouring samples, 0..2
    std::vector<std::pair<double, double>> BandsDb;  // (Hz, dB relative to a full-scale sine)
};

// `stereo` interleaved at `rate`; `requestTicks` the ticks (20 ms) of the sound requests.
[[nodiscard]] MixReport AnalyseMix(std::span<const std::int16_t> stereo, int rate,
                                   std::span<const std::int64_t> requestTicks,
                                   std::int64_t clipped);
[[nodiscard]] std::string FormatReport(const MixReport& report);

}  // namespace grubnik::tools
