// What the sound engine needs of a sound platform: static buffers made from PCM data, copies of
// them, play once or looping from the start, stop, pan and volume, and whether a buffer still
// plays. The SDL2_mixer class plays them; the offline mixer renders them into a file and lets
// tests look at every voice.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "presentation/wave_reader.h"

namespace grubnik::presentation {

using BufferHandle = std::int32_t;
inline constexpr BufferHandle NoBuffer = -1;

// A handle, or why there is none.
struct BufferResult {
    BufferHandle Handle = NoBuffer;
    std::string Error;

    [[nodiscard]] bool Ok() const { return Handle != NoBuffer; }
};

class SoundPlatform {
public:
    virtual ~SoundPlatform() = default;
    // A static buffer holding `data` in `format`; it starts centred at full volume.
    [[nodiscard]] virtual BufferResult CreateBuffer(const WaveFormat& format,
                                                    std::span<const std::uint8_t> data) = 0;
    // A copy that shares the buffer's samples and plays on its own; centred, full volume.
    [[nodiscard]] virtual BufferResult Duplicate(BufferHandle buffer) = 0;
    virtual void Release(BufferHandle buffer) = 0;
    // Plays from the beginning, cutting what the buffer was playing.
    virtual void Play(BufferHandle buffer, bool looping) = 0;
    virtual void Stop(BufferHandle buffer) = 0;
    // Hundredths of a decibel: volume -10000..0, pan -10000 (left) .. 10000 (right). Kept by
    // the buffer for every later play.
    virtual void SetPanVolume(BufferHandle buffer, std::int32_t volume, std::int32_t pan) = 0;
    [[nodiscard]] virtual bool IsPlaying(BufferHandle buffer) const = 0;
    // Holds every buffer where it is (a paused game) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

// Linear gains of the two speakers for a volume and pan in hundredths of a decibel: the pan
// attenuates the opposite side by that many hundredths of a decibel; -10000 is silence.
struct StereoGain {
    float Left = 1.0F, Right = 1.0F;
};
[[nodiscard]] StereoGain GainsFor(std::int32_t volume, std::int32_t pan);

// Every voice's share of the output. The recordings peak near full scale and a busy moment plays
// a pool of copies, explosions and static buffers at once; the mix leaves room for them instead
// of clipping.
inline constexpr float MixHeadroom = 0.4F;

}  // namespace grubnik::presentation
