// Sounds of the ground and of things: digging snow, earth and gravel, landings, clicks, pushes,
// bursts, explosions, glass, drops, splashes and small creature noises.
#include "tools/sfxgen/sounds.h"

#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;

// Short noise grains at random moments: the crunch of digging.
Signal Crunch(std::uint32_t seed, double seconds, int grains, double low, double high) {
    Noise rng(seed);
    Signal out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
    for (int i = 0; i < grains; ++i) {
        const double at = (0.5 + 0.5 * rng.Next()) * seconds * 0.7;
        Signal grain = Noise(seed + 17 * static_cast<std::uint32_t>(i) + 1).Make(0.03);
        grain =
            Filter(grain, FilterKind::BandPass, low + (high - low) * (0.5 + 0.5 * rng.Next()), 1.5);
        Decay(grain, 0.001, 0.006);
        AddAt(out, grain, at, 0.6 + 0.4 * rng.Next());
    }
    return out;
}

Signal Thud(double from, double to, double seconds, double halfLife) {
    Signal s = Tone(
        Wave::Sine, [=](double t) { return to + (from - to) * std::exp(-t * 25); }, seconds);
    Decay(s, 0.002, halfLife);
    return s;
}

// Snow: a soft, bright crunch.
Signal Schnee() {
    Signal s = Crunch(11, 0.2, 9, 2500, 6000);
    AddAt(s, NoiseBed(12, 0.2, FilterKind::HighPass, 3000, 0.7, 0.01, 0.05, 0.12), 0, 0.25);
    return Finish(s, 0.6);
}

// Earth: a duller, lower crumble with a small thump.
Signal Erde() {
    Signal s = Crunch(21, 0.22, 8, 400, 1400);
    AddAt(s, Thud(160, 70, 0.15, 0.03), 0, 0.6);
    return Finish(s, 0.7);
}

// Gravel: a rattle of little stones.
Signal Kiesel() {
    Signal s = Crunch(31, 0.28, 18, 1800, 4500);
    AddAt(s, Crunch(32, 0.28, 6, 600, 1200), 0.02, 0.7);
    return Finish(s, 0.7);
}

// Soft landing: a low thump.
Signal Auftreffen() {
    Signal s = Thud(140, 55, 0.22, 0.04);
    Signal dust = Filter(Noise(41).Make(0.12), FilterKind::LowPass, 700, 0.7);
    Decay(dust, 0.002, 0.02);
    AddAt(s, dust, 0, 0.5);
    return Finish(s, 0.8);
}

// Hard landing: a stony clink with ringing partials.
Signal Aufhart() {
    Signal s;
    for (double f : {1150.0, 2790.0, 4230.0}) {
        Signal partial = Tone(Wave::Sine, f, 0.3);
        Decay(partial, 0.001, 0.03 * 1200 / f + 0.01);
        AddAt(s, partial, 0, 1200 / f);
    }
    Signal click = Filter(Noise(91).Make(0.02), FilterKind::HighPass, 2000, 0.7);
    Decay(click, 0.0005, 0.003);
    AddAt(s, click, 0, 0.8);
    AddAt(s, Thud(120, 80, 0.1, 0.02), 0, 0.5);
    return Finish(s, 0.75);
}

// A small dry click.
Signal Klicken() {
    Signal s = Filter(Noise(101).Make(0.07), FilterKind::BandPass, 2400, 2.0);
    Decay(s, 0.0005, 0.004);
    AddAt(s, Thud(900, 700, 0.04, 0.006), 0, 0.4);
    return Finish(s, 0.6);
}

// Pushing: a rough scrape.
Signal Schieben() {
    Signal s = Filter(Noise(111).Make(0.22), FilterKind::BandPass, 500, 1.2);
    Shape(s, [](double t) { return 0.6 + 0.4 * std::sin(2 * Pi * 38 * t); });
    Envelope(s, 0.02, 0.12, 0.08);
    return Finish(s, 0.6);
}

// A ball bursts or a crate breaks: a pop and splinters.
Signal Platzen1() {
    Signal s = Filter(
        Noise(61).Make(0.25), FilterKind::HighPass, [](double t) { return 4000 - t * 12000; }, 0.8);
    Decay(s, 0.001, 0.025);
    AddAt(s, Thud(200, 60, 0.2, 0.03), 0, 0.7);
    AddAt(s, Crunch(62, 0.2, 6, 1200, 3000), 0.02, 0.5);
    return Finish(s, 0.8);
}

// A balloon bursts: one sharp bang.
Signal Platzen2() {
    Signal s = Noise(71).Make(0.3);
    Decay(s, 0.0005, 0.018);
    Signal body = Filter(Noise(72).Make(0.3), FilterKind::LowPass, 600, 0.8);
    Decay(body, 0.001, 0.05);
    AddAt(s, body, 0, 1.2);
    return Finish(s, 0.85);
}

// Explosion: a crack, then a deep rumble that rolls away.
Signal Explodieren() {
    Signal rumble = Filter(
        Noise(81).Make(1.1), FilterKind::LowPass,
        [](double t) { return 1800 * std::exp(-t * 3) + 80; }, 0.9);
    Decay(rumble, 0.005, 0.22);
    Signal crack = Noise(82).Make(0.08);
    Decay(crack, 0.0005, 0.01);
    Signal boom = Thud(90, 35, 0.9, 0.2);
    Signal s = Mix({rumble, boom});
    AddAt(s, crack, 0, 0.6);
    return Finish(s, 0.95);
}

// Glass shatters: bright pings scattered over a short noise burst.
Signal GlasKlirr() {
    Signal s = Filter(Noise(121).Make(0.6), FilterKind::HighPass, 3000, 0.7);
    Decay(s, 0.001, 0.04);
    Noise rng(122);
    for (int i = 0; i < 14; ++i) {
        Signal ping = Tone(Wave::Sine, 2600 + 2800 * (0.5 + 0.5 * rng.Next()), 0.25);
        Decay(ping, 0.001, 0.03);
        AddAt(s, ping, (0.5 + 0.5 * rng.Next()) * 0.3, 0.3);
    }
    return Finish(s, 0.8);
}

// Glass crushed: a grinding crunch with crackles.
Signal GlasPress() {
    Signal s = Crunch(131, 0.4, 22, 2000, 5000);
    AddAt(s, NoiseBed(132, 0.4, FilterKind::BandPass, 1500, 1.5, 0.05, 0.15, 0.18), 0, 0.5);
    return Finish(s, 0.75);
}

// A drop falls from a mushroom: a rising plink.
Signal Tropfen() {
    Signal s = Tone(
        Wave::Sine, [](double t) { return 600 + 5000 * t; }, 0.15);
    Decay(s, 0.002, 0.03);
    return Finish(s, 0.6);
}

// The drop lands and starts to grow: a wobbly blorp.
Signal Pilz() {
    Signal s = Tone(
        Wave::Sine,
        [](double t) { return 420 * std::exp(-t * 4) + 120 + 30 * std::sin(2 * Pi * 18 * t); },
        0.32);
    Decay(s, 0.005, 0.08);
    return Finish(s, 0.7);
}

// Something sinks into acid: a splash and bubbles.
Signal Plumps() {
    Signal s = Filter(
        Noise(141).Make(0.5), FilterKind::BandPass,
        [](double t) { return 2500 * std::exp(-t * 6) + 300; }, 1.0);
    Decay(s, 0.003, 0.06);
    Noise rng(142);
    for (int i = 0; i < 6; ++i) {
        const double base = 300 + 400 * (0.5 + 0.5 * rng.Next());
        Signal bubble = Tone(
            Wave::Sine, [base](double t) { return base + 3000 * t; }, 0.06);
        Decay(bubble, 0.002, 0.012);
        AddAt(s, bubble, 0.08 + i * 0.05, 0.4);
    }
    return Finish(s, 0.8);
}

// A frog jumps: a two-pulse croak.
Signal Frosch() {
    Signal s;
    for (double at : {0.0, 0.12}) {
        Signal croak = Filter(Tone(
                                  Wave::Square, [](double t) { return 170 - 80 * t; }, 0.1),
                              FilterKind::BandPass, 700, 2.0);
        Envelope(croak, 0.005, 0.05, 0.04);
        AddAt(s, croak, at);
    }
    return Finish(s, 0.7);
}

// A nut cracks: a sharp snap and a woody knock.
Signal Nussknack() {
    Signal snap = Filter(Noise(151).Make(0.05), FilterKind::HighPass, 2500, 0.7);
    Decay(snap, 0.0005, 0.004);
    Signal knock = Filter(Noise(152).Make(0.2), FilterKind::BandPass, 900, 6.0);
    Decay(knock, 0.001, 0.03);
    Signal s = Mix({knock});
    AddAt(s, snap, 0, 0.8);
    AddAt(s, snap, 0.03, 0.5);
    return Finish(s, 0.8);
}

// The JamJam chomps: two low munches.
Signal Jam() {
    Signal s;
    for (double at : {0.0, 0.1}) {
        Signal munch = Filter(Tone(Wave::Square, 110, 0.08), FilterKind::LowPass, 600, 1.0);
        Envelope(munch, 0.004, 0.03, 0.04);
        AddAt(s, munch, at);
    }
    return Finish(s, 0.65);
}

// A ball vanishes: a rising whistle with a sparkle.
Signal BallWeg() {
    Signal s = Tone(
        Wave::Triangle, [](double t) { return 400 * std::pow(2.0, t * 7); }, 0.4);
    Envelope(s, 0.02, 0.2, 0.18);
    Signal sparkle = Tone(Wave::Sine, 3520, 0.15);
    Decay(sparkle, 0.001, 0.03);
    AddAt(s, sparkle, 0.25, 0.3);
    return Finish(s, 0.6);
}

// A seesaw tips: a creak and a wooden knock.
Signal Wippe() {
    Signal creak = Filter(Tone(
                              Wave::Saw, [](double t) { return 180 + 300 * t; }, 0.18),
                          FilterKind::BandPass, 1200, 3.0);
    Envelope(creak, 0.02, 0.08, 0.08);
    Signal knock = Filter(Noise(161).Make(0.12), FilterKind::BandPass, 300, 5.0);
    Decay(knock, 0.001, 0.03);
    Signal s = Mix({creak});
    AddAt(s, knock, 0.14, 1.5);
    return Finish(s, 0.7);
}

// Burning dynamite ticks.
Signal Tick() {
    Signal s = Tone(Wave::Square, 1500, 0.07);
    Decay(s, 0.0005, 0.006);
    return Finish(s, 0.5);
}

// The paint roller is squashed: a wet squelch.
Signal Press() {
    Signal s = Filter(
        Noise(171).Make(0.3), FilterKind::LowPass, [](double t) { return 1800 - 4000 * t; }, 3.0);
    Envelope(s, 0.02, 0.1, 0.15);
    return Finish(s, 0.7);
}

// A hiss of steam.
Signal Zisch() {
    return Finish(NoiseBed(181, 0.6, FilterKind::HighPass, 4000, 0.7, 0.08, 0.3, 0.2), 0.5);
}

}  // namespace

Signal Finish(Signal s, double peak) {
    Normalize(s, peak);
    FadeEnds(s);
    return s;
}

std::vector<SoundRecipe> GroundSounds() {
    return {
        {"WAV_SCHNEE", Schnee},
        {"WAV_ERDE", Erde},
        {"WAV_KIESEL", Kiesel},
        {"WAV_AUFTREFFEN", Auftreffen},
        {"WAV_AUFHART", Aufhart},
        {"WAV_KLICKEN", Klicken},
        {"WAV_SCHIEBEN", Schieben},
        {"WAV_PLATZEN1", Platzen1},
        {"WAV_PLATZEN2", Platzen2},
        {"WAV_EXPLODIEREN", Explodieren},
        {"WAV_GLASSKLIRR", GlasKlirr},
        {"WAV_GLASSPRESS", GlasPress},
        {"WAV_TROPFEN", Tropfen},
        {"WAV_PILZ", Pilz},
        {"WAV_PLUMPS", Plumps},
        {"WAV_FROSCH", Frosch},
        {"WAV_NUSSKNACK", Nussknack},
        {"WAV_JAM", Jam},
        {"WAV_BALLWEG", BallWeg},
        {"WAV_WIPPE", Wippe},
        {"WAV_TICK", Tick},
        {"WAV_PRESS", Press},
        {"WAV_ZISCH", Zisch},
    };
}

}  // namespace grubnik::tools
