// A small synthesis kit for the sound generator: oscillators, noise, filters, envelopes and
// mixing on mono float signals at 22050 Hz, plus the 16-bit PCM WAV writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grubnik::tools {

inline constexpr int SampleRate = 22050;

using Signal = std::vector<float>;

[[nodiscard]] int Samples(double seconds);

enum class Wave { Sine, Square, Saw, Triangle };

// A tone whose frequency may change over time (Hz as a function of seconds).
[[nodiscard]] Signal Tone(Wave wave, const std::function<double(double)>& frequency,
                          double seconds);
[[nodiscard]] Signal Tone(Wave wave, double frequency, double seconds);

// Deterministic white noise (the same seed gives the same samples).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    float Next();
    [[nodiscard]] Signal Make(double seconds);

private:
    std::uint32_t state;
};

// Resonant filters (two-pole, per-sample coefficients so that the cutoff may sweep).
enum class FilterKind { LowPass, HighPass, BandPass };
[[nodiscard]] Signal Filter(const Signal& in, FilterKind kind,
                            const std::function<double(double)>& cutoff, double q);
[[nodiscard]] Signal Filter(const Signal& in, FilterKind kind, double cutoff, double q);

// Filtered noise under a linear envelope: hiss, grinding, rumbling beds.
[[nodiscard]] Signal NoiseBed(std::uint32_t seed, double seconds, FilterKind kind, double cutoff,
                              double q, double attack, double hold, double release);

// Envelopes, applied in place.
void Envelope(Signal& s, double attack, double hold, double release);  // linear segments
void Decay(Signal& s, double attack, double halfLife);                 // exponential decay
void Shape(Signal& s, const std::function<double(double)>& gain);      // any gain curve

[[nodiscard]] Signal Mix(const std::vector<Signal>& parts);
void AddAt(Signal& into, const Signal& part, double atSeconds, double gain = 1.0);
void Scale(Signal& s, double gain);
void Normalize(Signal& s, double peak);
// Short fades at both ends so that a one-shot starts and stops without a click.
void FadeEnds(Signal& s, double fadeIn = 0.003, double fadeOut = 0.015);
// Blends the signal's tail into its head so that playing it in a loop has no seam; the
// result is `overlap` seconds shorter.
[[nodiscard]] Signal SeamlessLoop(const Signal& s, double overlap);

// 16-bit PCM, mono, 22050 Hz.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(const Signal& s);
[[nodiscard]] bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace grubnik::tools
