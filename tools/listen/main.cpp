// grubnik-listen: renders the sound of an attempt into a WAV file through the game's own sound
// engine on the offline mixer, and prints numbers to judge it by. Without a level it plays the
// busy 82 x 82 test level (falling stones, gems, gravel, bombs) with the hero digging about.
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "presentation/offline_mixer.h"
#include "presentation/sound_device.h"
#include "presentation/sound_engine.h"
#include "tests/engine/busy_level.h"
#include "tools/levelsource/level_source.h"
#include "tools/listen/mix_report.h"
#include "tools/sim/attempt.h"

namespace grubnik::tools {
namespace {

// Also returned when the WAV file cannot be written.
constexpr int ExitBadInput = 2;
// AnalyseMix sorts the request ticks into seconds with its own literal 50, so the two must change
// together.
constexpr int TicksPerSecond = 50;

struct ListenOptions {
    std::string Level, Out, Keys = "R*20 D*20 L*40 U*40 R*40 D*40 L*20";
    int Seconds = 10;
    std::uint32_t Seed = 1;
};

// Forwards every request to the sound engine and notes the tick of each one that asks for a
// sound to play or stop.
class RequestTee final : public SoundSink {
public:
    // Keeps references only, so the engine and the tick counter must outlive it. Reading the
    // counter through a reference lets Run advance it without telling the tee.
    RequestTee(SoundSink& inner, const std::int64_t& tick) : inner_(inner), tick_(tick) {}
    std::vector<std::int64_t> Ticks;

    void SetListenerView(const ViewRect& v) override { inner_.SetListenerView(v); }
    void PlayAt(SoundId s, int x, int y) override {
        Note();
        inner_.PlayAt(s, x, y);
    }
    void PlayInPool(SoundId s, int x, int y) override {
        Note();
        inner_.PlayInPool(s, x, y);
    }
    void PlayFlat(SoundId s, int v) override {
        Note();
        inner_.PlayFlat(s, v);
    }
    void PlayVoice(VoiceKind k, int x, int y) override {
        Note();
        inner_.PlayVoice(k, x, y);
    }
    void PlayWithPanVolume(SoundId s, int v, int p) override {
        Note();
        inner_.PlayWithPanVolume(s, v, p);
    }
    void LoopStart(LoopId l) override {
        Note();
        inner_.LoopStart(l);
    }
    void LoopStop(LoopId l, bool f) override {
        Note();
        inner_.LoopStop(l, f);
    }
    void MagicWall1LoopStart() override {
        Note();
        inner_.MagicWall1LoopStart();
    }
    void MagicWall1LoopStop() override {
        Note();
        inner_.MagicWall1LoopStop();
    }
    // Passed on without a note, as are the listener's view, MixContinuous and SilenceCreatures, so
    // they don't raise the request counts in the report.
    void RegisterPosition(SoundListKind k, int x, int y) override {
        inner_.RegisterPosition(k, x, y);
    }
    void MixContinuous() override { inner_.MixContinuous(); }
    void StopAllAtLevelEnd() override {
        Note();
        inner_.StopAllAtLevelEnd();
    }
    void SilenceCreatures() override { inner_.SilenceCreatures(); }

private:
    void Note() { Ticks.push_back(tick_); }
    SoundSink& inner_;
    const std::int64_t& tick_;
};

// Both sources yield the same result type, so one check covers a broken built-in level and an
// unreadable file. The level is handed out only after that check.
std::optional<TPFInfo> LoadLevel(const ListenOptions& o) {
    TPFInfo info;
    const SourceResult read = o.Level.empty()
                                  ? ParseLevelSource(scenario::BusyLevelSource(), "busy.toml", info)
                                  : ReadLevelSource(o.Level, info);
    if (!read.Ok()) {
        std::cerr << "grubnik-listen: " << read.Error->Text() << '\n';
        return std::nullopt;
    }
    return info;
}

// Key script and level are checked before any sound is rendered, so bad input leaves no WAV file
// behind.
int Run(const ListenOptions& o) {
    const KeyScript script = ParseKeyScript(o.Keys);
    if (!script.Ok()) {
        std::cerr << "grubnik-listen: " << script.Error << '\n';
        return ExitBadInput;
    }
    auto info = LoadLevel(o);
    if (!info) return ExitBadInput;

    auto mixer = std::make_unique<presentation::OfflineMixer>();
    // The engine takes over the pointer, but the mixer itself stays where it is on the heap. This
    // reference is therefore good for rendering and for the clip count as long as the engine keeps
    // the mixer.
    presentation::OfflineMixer& mix = *mixer;
    presentation::SoundEngine engine(std::move(mixer), presentation::ReadSoundResource,
                                     [](const std::string& m) { std::cerr << m << '\n'; });
    // Requests made while the attempt is being set up carry tick 0, and AnalyseMix counts them in
    // the first second. From then on ticks are numbered from 1.
    std::int64_t tick = 0;
    RequestTee tee(engine, tick);
    // The level is moved into the attempt, so info must not be used afterwards. The tee is
    // declared earlier and so is destroyed later than the attempt whose world points at it.
    Attempt attempt(std::move(*info), o.Seed, true, {}, [&tee](World& w) { w.Sound = &tee; });
    tick = 1;

    // Counts single values for both channels: a rate of 44100 would give 1764, or 882 per channel.
    // The rate has to be a multiple of 50, or rounding would make the sound run ahead of the
    // ticks.
    const std::size_t perTick = 2 * presentation::MixRate / TicksPerSecond;
    std::vector<std::int16_t> samples;
    samples.reserve(perTick * static_cast<std::size_t>(o.Seconds * TicksPerSecond));
    attempt.Run(script, Attempt::After::UntilLimit, std::int64_t{o.Seconds} * TicksPerSecond, [&] {
        // Grows the buffer by one tick and renders into just that new end; the space reserved
        // above keeps this from copying the samples again and again.
        samples.resize(samples.size() + perTick);
        mix.Render(std::span(samples).last(perTick));
        // Moves on to the number of the coming tick, so that its requests are noted under it: once
        // Ticks() is 1, the next ones count as tick 2.
        tick = attempt.Ticks() + 1;
        engine.UpdateVoices();
    });
    if (!presentation::WriteWavFile(o.Out, samples, presentation::MixRate)) {
        std::cerr << "grubnik-listen: " << o.Out << ": cannot write the file\n";
        return ExitBadInput;
    }
    std::cout << FormatReport(
        AnalyseMix(samples, presentation::MixRate, tee.Ticks, mix.ClippedSamples()));
    return 0;
}

}  // namespace
}  // namespace grubnik::tools

int main(int argc, char** argv) {
    using namespace grubnik::tools;
    CLI::App app{"Renders the sound of an attempt into a WAV file and reports its levels."};
    ListenOptions o;
    app.add_option("LEVEL", o.Level, "level source (.toml); default: the busy test level");
    app.add_option("--out", o.Out, "the WAV file to write")->required();
    // The range also bounds the buffer and keeps the int product in Run small: at most 600 * 50 =
    // 30000 ticks.
    app.add_option("--seconds", o.Seconds, "seconds to render")->check(CLI::Range(1, 600));
    app.add_option("--seed", o.Seed, "seed of the random generator");
    app.add_option("--keys", o.Keys, "key script of the hero");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a parse error too, with exit code 0. That one stays 0, and all
        // real errors become ExitBadInput.
        return app.exit(e) == 0 ? 0 : ExitBadInput;
    }
    return Run(o);
}
