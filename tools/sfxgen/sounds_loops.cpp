// Looping sounds: magic walls, the filter, the swarm of flies and the continuous noises of
// beetles, flyers, cutters and fireballs. Each is rendered a little longer and its tail blended
// into its head, so the loop point is inaudible.
#include "tools/sfxgen/sounds.h"

#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Overlap = 0.08;

Signal Loop(Signal s, double peak) {
    Normalize(s, peak);
    return SeamlessLoop(s, Overlap);
}

// Magic wall 1: a shimmering chord with a slow tremolo.
Signal MagicWall1() {
    const double length = 1.2 + Overlap;
    Signal s;
    for (double f : {523.25, 659.25, 783.99, 1046.5}) {
        Signal voice = Tone(
            Wave::Sine, [f](double t) { return f * (1 + 0.004 * std::sin(2 * Pi * 5 * t)); },
            length);
        AddAt(s, voice, 0, 0.25);
    }
    Shape(s, [](double t) { return 0.7 + 0.3 * std::sin(2 * Pi * 2.5 * t); });
    return Loop(s, 0.5);
}

// Magic wall 2 (and 3): a pulsing, stepping hum.
Signal MagicWall2() {
    const double length = 1.2 + Overlap;
    Signal s = Tone(
        Wave::Triangle,
        [](double t) {
            const int step = static_cast<int>(t * 5) % 4;
            return 220.0 * std::pow(2.0, (step == 3 ? 7 : step * 4) / 12.0);
        },
        length);
    s = Filter(s, FilterKind::LowPass, 1400, 0.7);
    Shape(s, [](double t) { return 0.6 + 0.4 * std::sin(2 * Pi * 10 * t); });
    return Loop(s, 0.5);
}

// Filter: a sieve rattling to and fro.
Signal FilterLoop() {
    const double length = 0.8 + Overlap;
    Signal s = Filter(Noise(301).Make(length), FilterKind::BandPass, 2200, 1.2);
    Shape(s,
          [](double t) { return 0.35 + 0.65 * std::pow(std::abs(std::sin(2 * Pi * 6 * t)), 3); });
    return Loop(s, 0.45);
}

// Flies: a cloud of detuned buzzes that swells and fades.
Signal Fliegen() {
    const double length = 1.6 + Overlap;
    Signal s;
    int i = 0;
    for (double f : {190.0, 204.0, 217.0, 231.0}) {
        const double wobble = 3 + i;
        Signal fly = Tone(
            Wave::Saw, [f, wobble](double t) { return f + 9 * std::sin(2 * Pi * wobble * t); },
            length);
        Shape(fly,
              [i](double t) { return 0.5 + 0.5 * std::sin(2 * Pi * (0.7 + 0.3 * i) * t + i); });
        AddAt(s, fly, 0, 0.25);
        ++i;
    }
    s = Filter(s, FilterKind::BandPass, 900, 0.8);
    return Loop(s, 0.45);
}

// Beetles: a quick scuttle of tiny clicks.
Signal Kaefer() {
    const double length = 0.6 + Overlap;
    Signal s(static_cast<std::size_t>(Samples(length)), 0.0f);
    Noise rng(311);
    for (double at = 0; at < length - 0.02; at += 0.033) {
        Signal click = Filter(Noise(312 + static_cast<std::uint32_t>(at * 1000)).Make(0.015),
                              FilterKind::BandPass, 3000 + 800 * rng.Next(), 3.0);
        Decay(click, 0.0005, 0.002);
        AddAt(s, click, at, 0.6 + 0.4 * rng.Next());
    }
    return Loop(s, 0.4);
}

// Flyers: a whirring hum with vibrato.
Signal Flieger() {
    const double length = 0.8 + Overlap;
    Signal s = Tone(
        Wave::Saw, [](double t) { return 130 + 6 * std::sin(2 * Pi * 9 * t); }, length);
    s = Filter(s, FilterKind::LowPass, 700, 1.5);
    Shape(s, [](double t) { return 0.75 + 0.25 * std::sin(2 * Pi * 30 * t); });
    return Loop(s, 0.4);
}

// Cutters: a motor and grinding teeth.
Signal Fraese() {
    const double length = 0.8 + Overlap;
    Signal motor = Filter(Tone(Wave::Saw, 72, length), FilterKind::LowPass, 500, 1.0);
    Signal grind = Filter(Noise(321).Make(length), FilterKind::BandPass, 1800, 2.0);
    Shape(grind, [](double t) { return 0.5 + 0.5 * std::sin(2 * Pi * 24 * t); });
    return Loop(Mix({motor, grind}), 0.45);
}

// Fireballs: a soft roar with crackles.
Signal Feuerball() {
    const double length = 0.9 + Overlap;
    Signal s = Filter(Noise(331).Make(length), FilterKind::LowPass, 500, 0.8);
    Noise rng(332);
    for (int i = 0; i < 10; ++i) {
        Signal crackle = Filter(Noise(333 + static_cast<std::uint32_t>(i)).Make(0.02),
                                FilterKind::HighPass, 2500, 0.7);
        Decay(crackle, 0.0005, 0.003);
        AddAt(s, crackle, (0.5 + 0.5 * rng.Next()) * (length - 0.03), 0.4);
    }
    return Loop(s, 0.45);
}

}  // namespace

std::vector<SoundRecipe> LoopSounds() {
    return {
        {"WAV_MAGICWALL1", MagicWall1}, {"WAV_MAGICWALL2", MagicWall2}, {"WAV_FILTER", FilterLoop},
        {"WAV_FLIEGEN", Fliegen},       {"WAV_KAEFER", Kaefer},         {"WAV_FLIEGER", Flieger},
        {"WAV_FRAESE", Fraese},         {"WAV_FEUERBALL", Feuerball},
    };
}

}  // namespace grubnik::tools
