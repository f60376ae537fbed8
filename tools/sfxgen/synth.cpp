// The synthesis kit: oscillators, noise, swept filters, envelopes, mixing and the WAV writer.
#include "tools/sfxgen/synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;

// Square stays at 0.8 either side of zero while the other waves reach 1. Triangle climbs, then
// falls: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1, 0.75 gives 0.
double WaveValue(Wave wave, double phase) {  // phase in 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * Pi * phase);
        case Wave::Square:
            return phase < 0.5 ? 0.8 : -0.8;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    }
    return 0;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// Rounds to the nearest sample, so 0.003 s gives 66. The minimum of one keeps a zero length from
// yielding an empty signal.
int Samples(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * SampleRate)));
}

// Sums the phase step by step instead of computing it from the time, so a frequency change bends
// the pitch without a jump in the wave.
Signal Tone(Wave wave, const std::function<double(double)>& frequency, double seconds) {
    Signal s(static_cast<std::size_t>(Samples(seconds)));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(WaveValue(wave, phase));
        phase += frequency(static_cast<double>(i) / SampleRate) / SampleRate;
        // Keeps just the fraction of the cycle, the range WaveValue expects; floor does this for
        // negative frequencies too.
        phase -= std::floor(phase);
    }
    return s;
}

Signal Tone(Wave wave, double frequency, double seconds) {
    return Tone(
        wave, [frequency](double) { return frequency; }, seconds);
}

// Xorshift step. A state of zero would stay zero for good, which is why the constructor turns seed
// 0 into 1. Dividing by 2^31 and subtracting 1 maps the state to -1..1.
float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

Signal Noise::Make(double seconds) {
    Signal s(static_cast<std::size_t>(Samples(seconds)));
    for (float& v : s) v = Next();
    return s;
}

Signal Filter(const Signal& in, FilterKind kind, const std::function<double(double)>& cutoff,
              double q) {
    Signal out(in.size());
    // The last two inputs and outputs carry over while the coefficients change, which lets the
    // cutoff sweep without restarting the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Limits the cutoff to 20..9922.5 Hz, which stays below half the sample rate.
        const double f =
            std::clamp(cutoff(static_cast<double>(i) / SampleRate), 20.0, SampleRate * 0.45);
        const double w = 2 * Pi * f / SampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double cw = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case FilterKind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case FilterKind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            case FilterKind::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        const double a1 = -2 * cw;
        const double a2 = 1 - alpha;
        const double x = in[i];
        const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        // Older values move first; otherwise x2 and y2 would receive the new sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        out[i] = static_cast<float>(y);
    }
    return out;
}

Signal Filter(const Signal& in, FilterKind kind, double cutoff, double q) {
    return Filter(
        in, kind, [cutoff](double) { return cutoff; }, q);
}

Signal NoiseBed(std::uint32_t seed, double seconds, FilterKind kind, double cutoff, double q,
                double attack, double hold, double release) {
    Signal s = Filter(Noise(seed).Make(seconds), kind, cutoff, q);
    Envelope(s, attack, hold, release);
    return s;
}

// With 0.1, 0.2 and 0.4 the gain is 0.5 at 0.05 s, 1 until 0.3 s, 0.5 again at 0.5 s and 0 from
// 0.7 s on.
void Envelope(Signal& s, double attack, double hold, double release) {
    Shape(s, [=](double t) {
        if (t < attack) return t / attack;
        if (t < attack + hold) return 1.0;
        return std::max(0.0, 1 - (t - attack - hold) / release);
    });
}

void Decay(Signal& s, double attack, double halfLife) {
    Shape(s, [=](double t) {
        // Without the test an attack of 0 would divide 0 by 0 at the first sample. The half-life
        // counts from the end of the attack.
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        return rise * std::pow(0.5, std::max(0.0, t - attack) / halfLife);
    });
}

void Shape(Signal& s, const std::function<double(double)>& gain) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(s[i] * gain(static_cast<double>(i) / SampleRate));
    }
}

Signal Mix(const std::vector<Signal>& parts) {
    Signal out;
    for (const Signal& p : parts) AddAt(out, p, 0);
    return out;
}

// Grows the target with silence when the part runs past its end and never shortens it. atSeconds
// must not be negative, because it becomes an unsigned index.
void AddAt(Signal& into, const Signal& part, double atSeconds, double gain) {
    const auto start = static_cast<std::size_t>(std::lround(atSeconds * SampleRate));
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) {
        into[start + i] += static_cast<float>(part[i] * gain);
    }
}

void Scale(Signal& s, double gain) {
    for (float& v : s) v = static_cast<float>(v * gain);
}

void Normalize(Signal& s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0) Scale(s, peak / top);
}

void FadeEnds(Signal& s, double fadeIn, double fadeOut) {
    const double length = static_cast<double>(s.size()) / SampleRate;
    Shape(s, [=](double t) {
        const double in = std::min(1.0, t / fadeIn);
        // Measures the time to the last sample, not to the end of the signal, so that the last
        // sample itself gets a gain of 0.
        const double out = std::min(1.0, (length - t - 1.0 / SampleRate) / fadeOut);
        return std::max(0.0, std::min(in, out));
    });
}

Signal SeamlessLoop(const Signal& s, double overlap) {
    const auto n = static_cast<std::size_t>(Samples(overlap));
    // Head and tail must not overlap each other; input too short for that comes back unchanged.
    if (s.size() <= 2 * n) return s;
    // The output ends just before the tail begins, and the blend starts out close to the tail, so
    // the jump back continues the original sound.
    Signal out(s.begin(), s.end() - static_cast<std::ptrdiff_t>(n));
    const std::size_t tail = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {  // equal-power blend of the tail into the head
        const double t = (i + 0.5) / n;
        const double head = std::sin(t * Pi / 2);
        const double end = std::cos(t * Pi / 2);
        out[i] = static_cast<float>(s[i] * head + s[tail + i] * end);
    }
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Signal& s) {
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is
    // 36.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, SampleRate, 4);
    PutLe(out, SampleRate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);               // block align
    PutLe(out, 16, 2);              // bits per sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (float v : s) {
        // Clamping first makes an overloud sample stick at 32767 instead of wrapping round to the
        // other sign.
        const auto sample =
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        PutLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    // After a failed open this writes nothing and the stream stays failed, so the caller gets
    // false.
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace grubnik::tools
