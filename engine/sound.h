// Sound requests of the engine. Every request is data: a sound by its resource name and the
// pixel position it belongs to. The sound engine decides what is heard; the simulator and the
// tests record the requests.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/audio_geometry.h"
#include "engine/types.h"

namespace grubnik {

enum class SoundId : std::uint8_t {
    WAV_SCHNEE,
    WAV_ERDE,
    WAV_KIESEL,
    WAV_NEHMEN,
    WAV_AUFTREFFEN,
    WAV_PLATZEN1,
    WAV_PLATZEN2,
    WAV_EXPLODIEREN,
    WAV_AUFHART,
    WAV_KLICKEN,
    WAV_SCHIEBEN,
    WAV_TROPFEN,
    WAV_PILZ,
    WAV_PLUMPS,
    WAV_TICK,
    WAV_ZEIT,
    WAV_TUERE,
    WAV_FROSCH,
    WAV_NUSSKNACK,
    WAV_JAM,
    WAV_BALLWEG,
    WAV_KAEFER,
    WAV_FLIEGER,
    WAV_FLIEGEN,
    WAV_MAGICWALL1,
    WAV_MAGICWALL2,
    WAV_FILTER,
    WAV_GLASSKLIRR,
    WAV_GLASSPRESS,
    WAV_WIPPE,
    WAV_STARGATE,
    WAV_SGAKTIV,
    WAV_FRAESE,
    WAV_FEUERBALL,
    WAV_AUSBRUCH,
    WAV_FALLTORZ,
    WAV_DREHTUER,
    WAV_ZEITSCH,
    WAV_ZEITSCH5,
    WAV_ZEITTUER,
    WAV_SCHTUER,
    WAV_BSTTUERO,
    WAV_AUSGANG,
    WAV_EXIT,
    WAV_SCHREI,
    WAV_ZISCH,
    WAV_PRESS,
    WAV_KLING,
    WAV_KLONG,
};
inline constexpr int SoundCount = 49;

inline constexpr std::array<std::string_view, SoundCount> SoundNames = {
    "WAV_SCHNEE",     "WAV_ERDE",     "WAV_KIESEL",      "WAV_NEHMEN",     "WAV_AUFTREFFEN",
    "WAV_PLATZEN1",   "WAV_PLATZEN2", "WAV_EXPLODIEREN", "WAV_AUFHART",    "WAV_KLICKEN",
    "WAV_SCHIEBEN",   "WAV_TROPFEN",  "WAV_PILZ",        "WAV_PLUMPS",     "WAV_TICK",
    "WAV_ZEIT",       "WAV_TUERE",    "WAV_FROSCH",      "WAV_NUSSKNACK",  "WAV_JAM",
    "WAV_BALLWEG",    "WAV_KAEFER",   "WAV_FLIEGER",     "WAV_FLIEGEN",    "WAV_MAGICWALL1",
    "WAV_MAGICWALL2", "WAV_FILTER",   "WAV_GLASSKLIRR",  "WAV_GLASSPRESS", "WAV_WIPPE",
    "WAV_STARGATE",   "WAV_SGAKTIV",  "WAV_FRAESE",      "WAV_FEUERBALL",  "WAV_AUSBRUCH",
    "WAV_FALLTORZ",   "WAV_DREHTUER", "WAV_ZEITSCH",     "WAV_ZEITSCH5",   "WAV_ZEITTUER",
    "WAV_SCHTUER",    "WAV_BSTTUERO", "WAV_AUSGANG",     "WAV_EXIT",       "WAV_SCHREI",
    "WAV_ZISCH",      "WAV_PRESS",    "WAV_KLING",       "WAV_KLONG",
};
constexpr std::string_view SoundName(SoundId id) {
    return SoundNames[static_cast<int>(id)];
}

// Kind-specific one-shots, each a copy in its own capped voice list.
enum class VoiceKind : std::uint8_t {
    FlyerTurn,
    BeetleTurn,
    CutterTurn,
    Jam,
    Drop,
    Mushroom,
    Splash,
    Explosion,
    TimeSwitchTick,
    TimeDoorClose,
};
constexpr SoundId VoiceSound(VoiceKind kind) {
    constexpr std::array<SoundId, 10> sounds = {
        SoundId::WAV_FLIEGER,  SoundId::WAV_KAEFER,  SoundId::WAV_FRAESE, SoundId::WAV_JAM,
        SoundId::WAV_TROPFEN,  SoundId::WAV_PILZ,    SoundId::WAV_PLUMPS, SoundId::WAV_EXPLODIEREN,
        SoundId::WAV_ZEITSCH5, SoundId::WAV_ZEITTUER};
    return sounds[static_cast<int>(kind)];
}

// How a continuously mixed creature kind is heard.
enum class CreatureSoundMode : std::uint8_t { Always = 0, OnTurn = 1, Never = 2 };

// The current player's sound options. The engine asks only the ones whose one-shots its callers
// must decide on; until a player's record is applied these are the defaults.
struct SoundOptions {
    CreatureSoundMode Beetle = CreatureSoundMode::Always;
    CreatureSoundMode Flyer = CreatureSoundMode::Always;
    CreatureSoundMode Cutter = CreatureSoundMode::Always;
    bool JamJam = true;
};

// Loops kept alive while a counter of active sources is above zero.
enum class LoopId : std::uint8_t { Filter, Flies, MagicWall2, MagicWall3 };
constexpr SoundId LoopSound(LoopId loop) {
    constexpr std::array<SoundId, 4> sounds = {SoundId::WAV_FILTER, SoundId::WAV_FLIEGEN,
                                               SoundId::WAV_MAGICWALL2, SoundId::WAV_MAGICWALL2};
    return sounds[static_cast<int>(loop)];
}

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // The view moved or changed size: audibility, pan and volume follow it. Sinks that place
    // nothing may ignore it.
    virtual void SetListenerView(const ViewRect& /*view*/) {}
    // Restarts the sound's one static buffer, placed at pixel (x, y).
    virtual void PlayAt(SoundId sound, int x, int y) = 0;
    // A copy in the general pool (capped), placed at pixel (x, y).
    virtual void PlayInPool(SoundId sound, int x, int y) = 0;
    // Centred, at a volume in hundredths of a decibel.
    virtual void PlayFlat(SoundId sound, int volume) = 0;
    virtual void PlayVoice(VoiceKind kind, int x, int y) = 0;
    virtual void PlayWithPanVolume(SoundId sound, int volume, int pan) = 0;
    virtual void LoopStart(LoopId loop) = 0;
    virtual void LoopStop(LoopId loop, bool force) = 0;
    virtual void MagicWall1LoopStart() = 0;
    virtual void MagicWall1LoopStop() = 0;
    // A redrawn cell of a continuously mixed creature kind reports where it is.
    virtual void RegisterPosition(SoundListKind kind, int x, int y) = 0;
    // End of every tick: the continuous creature voices follow the registered positions.
    virtual void MixContinuous() = 0;
    // Leaving a finished or failed level: every loop and continuous voice stops.
    virtual void StopAllAtLevelEnd() = 0;
    // Clears the creature positions (a question mark is being read).
    virtual void SilenceCreatures() = 0;
};

class NullSoundSink final : public SoundSink {
public:
    void PlayAt(SoundId, int, int) override {}
    void PlayInPool(SoundId, int, int) override {}
    void PlayFlat(SoundId, int) override {}
    void PlayVoice(VoiceKind, int, int) override {}
    void PlayWithPanVolume(SoundId, int, int) override {}
    void LoopStart(LoopId) override {}
    void LoopStop(LoopId, bool) override {}
    void MagicWall1LoopStart() override {}
    void MagicWall1LoopStop() override {}
    void RegisterPosition(SoundListKind, int, int) override {}
    void MixContinuous() override {}
    void StopAllAtLevelEnd() override {}
    void SilenceCreatures() override {}
};

}  // namespace grubnik
