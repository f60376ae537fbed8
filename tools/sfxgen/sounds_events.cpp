// Sounds of events: the pick-up chime, doors and gates, the teleporter, time switches, the exit
// and its fanfare, the eruption, the hero's cry and the score and clock bells.
#include "tools/sfxgen/sounds.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A bell: a few partials (multiples of the base) decaying at their own pace.
Signal Bell(double base, double seconds, double halfLife, const std::vector<double>& partials) {
    Signal s;
    for (std::size_t i = 0; i < partials.size(); ++i) {
        Signal p = Tone(Wave::Sine, base * partials[i], seconds);
        Decay(p, 0.002, halfLife / (1 + 0.6 * static_cast<double>(i)));
        AddAt(s, p, 0, 1.0 / (1 + static_cast<double>(i)));
    }
    return s;
}

Signal Whoosh(std::uint32_t seed, double seconds, double from, double to) {
    Signal s = Filter(
        Noise(seed).Make(seconds), FilterKind::BandPass,
        [=](double t) { return from + (to - from) * t / seconds; }, 2.0);
    Envelope(s, seconds * 0.3, seconds * 0.2, seconds * 0.5);
    return s;
}

Signal Clunk(std::uint32_t seed, double pitch) {
    Signal s = Filter(Noise(seed).Make(0.15), FilterKind::BandPass, pitch, 4.0);
    Decay(s, 0.001, 0.025);
    Signal body = Tone(
        Wave::Sine, [pitch](double t) { return pitch * 0.3 * (1 + std::exp(-t * 40)); }, 0.15);
    Decay(body, 0.001, 0.03);
    return Mix({s, body});
}

// Picking up a gem: a bright two-note chime.
Signal Nehmen() {
    Signal s;
    AddAt(s, Bell(Note(19), 0.3, 0.06, {1, 2.0, 3.0}), 0);
    AddAt(s, Bell(Note(26), 0.3, 0.08, {1, 2.0, 3.0}), 0.07);
    return Finish(s, 0.7);
}

// Passing a gate or door: a swish and a soft thunk.
Signal Tuere() {
    Signal s = Whoosh(201, 0.25, 600, 2400);
    AddAt(s, Clunk(202, 300), 0.18, 0.8);
    return Finish(s, 0.7);
}

// Entering a teleporter: a rising, shimmering sweep.
Signal Stargate() {
    Signal s = Tone(
        Wave::Sine,
        [](double t) { return 200 * std::pow(2.0, t * 4) + 30 * std::sin(2 * Pi * 12 * t); }, 0.8);
    Signal shimmer = Tone(
        Wave::Triangle, [](double t) { return 800 * std::pow(2.0, t * 3); }, 0.8);
    Shape(shimmer, [](double t) { return 0.5 + 0.5 * std::sin(2 * Pi * 16 * t); });
    AddAt(s, shimmer, 0, 0.3);
    Envelope(s, 0.1, 0.4, 0.3);
    return Finish(s, 0.7);
}

// Notes (semitones from A4) one after another, each ringing on.
Signal Arpeggio(const std::vector<int>& steps, double spacing, double length) {
    Signal s;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Signal n = Tone(Wave::Triangle, Note(steps[i]), length);
        Envelope(n, 0.01, length * 0.35, length * 0.6);
        AddAt(s, n, spacing * static_cast<double>(i), 0.7);
    }
    return s;
}

// A teleporter gate comes alive: a quick ascending arpeggio.
Signal SgAktiv() {
    return Finish(Arpeggio({3, 7, 10, 15}, 0.08, 0.18), 0.65);
}

// A volcano erupts: a rumble with bursting lava bubbles.
Signal Ausbruch() {
    Signal s = Filter(Noise(211).Make(1.5), FilterKind::LowPass, 260, 1.0);
    Envelope(s, 0.15, 0.7, 0.6);
    Noise rng(212);
    for (int i = 0; i < 12; ++i) {
        const double base = 90 + 80 * (0.5 + 0.5 * rng.Next());
        Signal blob = Tone(
            Wave::Sine, [base](double t) { return base + 600 * t; }, 0.1);
        Decay(blob, 0.003, 0.02);
        AddAt(s, blob, 0.1 + 1.1 * (0.5 + 0.5 * rng.Next()), 0.6);
    }
    return Finish(s, 0.85);
}

// A trapdoor slams shut: heavy thud and a metal clank.
Signal FalltorZ() {
    Signal s = Clunk(221, 180);
    AddAt(s, Clunk(222, 2200), 0.02, 0.4);
    Signal ring = Bell(640, 0.4, 0.05, {1, 2.7});
    AddAt(s, ring, 0.02, 0.3);
    return Finish(s, 0.85);
}

// A revolving door turns: a ratchet click.
Signal Drehtuer() {
    Signal s;
    for (int i = 0; i < 3; ++i) {
        Signal click = Filter(Noise(231 + static_cast<std::uint32_t>(i)).Make(0.03),
                              FilterKind::BandPass, 1800, 3.0);
        Decay(click, 0.0005, 0.004);
        AddAt(s, click, i * 0.025, 1.0 - i * 0.25);
    }
    return Finish(s, 0.6);
}

// A time switch is set off: a clear bell.
Signal Zeitsch() {
    return Finish(Bell(Note(22), 0.5, 0.12, {1, 2.0, 3.0, 4.2}), 0.65);
}

// One of the time switch's last seconds: a short high pip.
Signal Zeitsch5() {
    Signal s = Tone(Wave::Triangle, Note(27), 0.08);
    Envelope(s, 0.003, 0.04, 0.03);
    return Finish(s, 0.45);
}

// A time door closes: a falling two-tone and a thud.
Signal ZeitTuer() {
    Signal s;
    AddAt(s, Bell(Note(10), 0.2, 0.06, {1, 2}), 0);
    AddAt(s, Bell(Note(3), 0.25, 0.06, {1, 2}), 0.12);
    AddAt(s, Clunk(241, 250), 0.3, 0.9);
    return Finish(s, 0.7);
}

// The switch doors of a colour move: a clunk and sliding bars.
Signal SchTuer() {
    Signal s = Clunk(251, 400);
    AddAt(s, Whoosh(252, 0.3, 1500, 500), 0.05, 0.6);
    return Finish(s, 0.7);
}

// A numbered door slides open or shut.
Signal BstTuerO() {
    Signal s = Whoosh(261, 0.28, 400, 1600);
    AddAt(s, Clunk(262, 900), 0.25, 0.6);
    return Finish(s, 0.65);
}

// The exit opens: a slower rising major chord that stays.
Signal Ausgang() {
    return Finish(Arpeggio({3, 7, 10, 15, 19}, 0.1, 0.6), 0.7);
}

// Leaving through the exit: a short victory fanfare with a bass line.
Signal Exit() {
    struct NoteEvent {
        int pitch;
        double at, length;
    };
    const std::array<NoteEvent, 6> melody = {{
        {3, 0.0, 0.14},
        {7, 0.15, 0.14},
        {10, 0.3, 0.14},
        {15, 0.45, 0.28},
        {10, 0.75, 0.12},
        {15, 0.9, 0.6},
    }};
    Signal s;
    for (const NoteEvent& n : melody) {
        Signal lead =
            Filter(Tone(Wave::Square, Note(n.pitch), n.length), FilterKind::LowPass, 3000, 0.7);
        Envelope(lead, 0.01, n.length * 0.6, n.length * 0.4);
        AddAt(s, lead, n.at, 0.6);
        Signal bass = Tone(Wave::Triangle, Note(n.pitch - 24), n.length);
        Envelope(bass, 0.01, n.length * 0.5, n.length * 0.5);
        AddAt(s, bass, n.at, 0.5);
    }
    return Finish(s, 0.75);
}

// The hero's cry: a falling "aah" with vibrato (a buzz through two vowel formants).
Signal Schrei() {
    Signal voice = Tone(
        Wave::Saw, [](double t) { return 420 - 220 * t + 12 * std::sin(2 * Pi * 7 * t); }, 0.8);
    Signal s = Mix({Filter(voice, FilterKind::BandPass, 800, 4.0),
                    Filter(voice, FilterKind::BandPass, 1200, 5.0)});
    Envelope(s, 0.04, 0.45, 0.3);
    return Finish(s, 0.75);
}

// The score counts up: a tiny kling.
Signal Kling() {
    return Finish(Bell(Note(27), 0.15, 0.03, {1, 2.0, 3.0}), 0.5);
}

// A second of the last ten: a deep clock klong.
Signal Klong() {
    return Finish(Bell(Note(-12), 1.2, 0.3, {1, 2.76, 5.4, 8.9}), 0.8);
}

// A plain warning beep.
Signal Zeit() {
    Signal s = Tone(Wave::Square, Note(12), 0.15);
    Envelope(s, 0.005, 0.1, 0.04);
    return Finish(s, 0.45);
}

}  // namespace

std::vector<SoundRecipe> EventSounds() {
    return {
        {"WAV_NEHMEN", Nehmen},     {"WAV_TUERE", Tuere},       {"WAV_STARGATE", Stargate},
        {"WAV_SGAKTIV", SgAktiv},   {"WAV_AUSBRUCH", Ausbruch}, {"WAV_FALLTORZ", FalltorZ},
        {"WAV_DREHTUER", Drehtuer}, {"WAV_ZEITSCH", Zeitsch},   {"WAV_ZEITSCH5", Zeitsch5},
        {"WAV_ZEITTUER", ZeitTuer}, {"WAV_SCHTUER", SchTuer},   {"WAV_BSTTUERO", BstTuerO},
        {"WAV_AUSGANG", Ausgang},   {"WAV_EXIT", Exit},         {"WAV_SCHREI", Schrei},
        {"WAV_KLING", Kling},       {"WAV_KLONG", Klong},       {"WAV_ZEIT", Zeit},
    };
}

}  // namespace grubnik::tools
