// A sound platform without a device: it mixes the playing buffers in software into 16-bit
// stereo at 22050 Hz, for the listening tool's WAV file and for tests that want to see every
// voice (what plays, looping or not, at which pan and volume).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "presentation/sound_platform.h"

namespace grubnik::presentation {

inline constexpr int MixRate = 22050;

class OfflineMixer final : public SoundPlatform {
public:
    struct Voice {
        bool Playing = false, Looping = false;
        std::int32_t Volume = 0, Pan = 0;
    };

    BufferResult CreateBuffer(const WaveFormat& format,
                              std::span<const std::uint8_t> data) override;
    BufferResult Duplicate(BufferHandle buffer) override;
    void Release(BufferHandle buffer) override;
    void Play(BufferHandle buffer, bool looping) override;
    void Stop(BufferHandle buffer) override;
    void SetPanVolume(BufferHandle buffer, std::int32_t volume, std::int32_t pan) override;
    [[nodiscard]] bool IsPlaying(BufferHandle buffer) const override;
    void SetPaused(bool paused) override { paused_ = paused; }

    // Mixes the next frames (left, right interleaved; out.size() / 2 frames). Samples beyond
    // the 16-bit range are clipped and counted.
    void Render(std::span<std::int16_t> out);
    [[nodiscard]] std::int64_t ClippedSamples() const { return clipped_; }

    // The state of a live buffer, nothing for a released one; and how many buffers play.
    [[nodiscard]] std::optional<Voice> VoiceOf(BufferHandle buffer) const;
    [[nodiscard]] int PlayingCount() const;
    // Copies that failed to be made because `limit` buffers were alive (tests of failure).
    void LimitBuffers(std::size_t limit) { limit_ = limit; }

private:
    struct Buffer {
        std::shared_ptr<const std::vector<float>> Samples;  // mono, -1..1
        Voice State;
        std::size_t Position = 0;
    };
    Buffer* Find(BufferHandle buffer);
    [[nodiscard]] const Buffer* Find(BufferHandle buffer) const;
    BufferResult Add(Buffer buffer);
    void MixInto(Buffer& buffer, std::span<float> mix);

    std::vector<std::unique_ptr<Buffer>> buffers_;  // null: a free handle
    std::size_t limit_ = SIZE_MAX;
    bool paused_ = false;
    std::int64_t clipped_ = 0;
};

// Writes 16-bit stereo samples as a RIFF/WAVE PCM file; false when it cannot be written.
[[nodiscard]] bool WriteWavFile(const std::filesystem::path& path,
                                std::span<const std::int16_t> stereo, int rate);

}  // namespace grubnik::presentation
