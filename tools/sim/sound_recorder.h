// A sound sink that records every request the engine makes, with the tick that made it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/sound.h"

namespace grubnik::tools {

struct SoundRequest {
    std::int64_t Tick = 0;
    std::string_view Name;  // WAV_ resource name
    std::string_view How;   // at, pool, flat, voice, panvol, loop, stop
    int X = -1, Y = -1;

    bool operator==(const SoundRequest&) const = default;
};

class SoundRecorder final : public SoundSink {
public:
    // The number of the tick being run; requests made outside a tick carry the last one.
    std::int64_t CurrentTick = 0;
    std::vector<SoundRequest> Requests;

    void PlayAt(SoundId sound, int x, int y) override { Add(sound, "at", x, y); }
    void PlayInPool(SoundId sound, int x, int y) override { Add(sound, "pool", x, y); }
    void PlayFlat(SoundId sound, int) override { Add(sound, "flat"); }
    void PlayVoice(VoiceKind kind, int x, int y) override { Add(VoiceSound(kind), "voice", x, y); }
    void PlayWithPanVolume(SoundId sound, int, int) override { Add(sound, "panvol"); }
    void LoopStart(LoopId loop) override { Add(LoopSound(loop), "loop"); }
    void LoopStop(LoopId loop, bool) override { Add(LoopSound(loop), "stop"); }
    void MagicWall1LoopStart() override { Add(SoundId::WAV_MAGICWALL1, "loop"); }
    void MagicWall1LoopStop() override { Add(SoundId::WAV_MAGICWALL1, "stop"); }
    // Positions feed the continuous mix; they are not requests of their own.
    void RegisterPosition(SoundListKind, int, int) override {}
    void MixContinuous() override {}
    void StopAllAtLevelEnd() override;
    void SilenceCreatures() override {}

    // The names of all requests, in order (for tests).
    [[nodiscard]] std::vector<std::string_view> Names() const;

private:
    void Add(SoundId sound, std::string_view how, int x = -1, int y = -1) {
        Requests.push_back({CurrentTick, SoundName(sound), how, x, y});
    }
};

}  // namespace grubnik::tools
