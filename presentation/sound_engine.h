// The sound engine: which of the engine's sound requests are heard, where and how loud. It keeps
// the bank of static buffers, the capped voice lists, the positions of the continuously mixed
// creatures and the counted loops, and applies the player's sound options. The sounds play
// through a SoundPlatform; without one (no audio device) every request is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_geometry.h"
#include "engine/sound.h"
#include "presentation/sound_bank.h"
#include "presentation/sound_options.h"
#include "presentation/sound_platform.h"

namespace grubnik::presentation {

// The voice lists, each of copies of one static buffer (the pool: of any).
enum class VoiceList : std::uint8_t {
    Pool,
    Flyers,
    Beetles,
    Cutters,
    Fireballs,
    JamJam,
    Drops,
    Mushrooms,
    Splashes,
    Explosions,
    TimeSwitch,
    TimeDoor,
};
inline constexpr int VoiceListCount = 12;
inline constexpr int MaxContinuousVoices = 4;

// The bytes of a compiled-in sound by its resource name, or nothing when there is none.
using SoundResourceReader =
    std::function<std::optional<std::vector<std::uint8_t>>(std::string_view name)>;
// Where load and platform failures are told (one line each).
using SoundReporter = std::function<void(const std::string& message)>;

class SoundEngine final : public SoundSink {
public:
    // Loads the bank through `platform`; with a null platform the engine stays unavailable.
    SoundEngine(std::unique_ptr<SoundPlatform> platform, const SoundResourceReader& read,
                SoundReporter report);
    // Empties every voice list, stops the loops and releases all buffers.
    ~SoundEngine() override;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    [[nodiscard]] bool Available() const { return platform_ != nullptr; }
    [[nodiscard]] bool Loaded(int slot) const;
    // Applied at every level start. The creature voices of the old options (loops or turn
    // copies) stop first.
    void SetOptions(const SoundOptions& options);
    [[nodiscard]] const SoundOptions& Options() const { return options_; }
    [[nodiscard]] PanVolume PanVolumeAt(std::int32_t x, std::int32_t y) const;
    // Once per frame before the tick: finished copies leave their lists.
    void UpdateVoices();
    void SetPaused(bool paused);

    // SoundSink
    void SetListenerView(const ViewRect& view) override { view_ = view; }
    void PlayAt(SoundId sound, int x, int y) override;
    void PlayInPool(SoundId sound, int x, int y) override;
    void PlayFlat(SoundId sound, int volume) override;
    void PlayVoice(VoiceKind kind, int x, int y) override;
    void PlayWithPanVolume(SoundId sound, int volume, int pan) override;
    void LoopStart(LoopId loop) override;
    void LoopStop(LoopId loop, bool force) override;
    void MagicWall1LoopStart() override;
    void MagicWall1LoopStop() override;
    void RegisterPosition(SoundListKind kind, int x, int y) override;
    void MixContinuous() override;
    void StopAllAtLevelEnd() override;
    void SilenceCreatures() override;

    // For tests and the listening tool.
    [[nodiscard]] std::span<const BufferHandle> Voices(VoiceList list) const;
    [[nodiscard]] BufferHandle StaticBuffer(int slot) const;
    [[nodiscard]] std::int32_t LoopCounter(LoopId loop) const;
    [[nodiscard]] const SoundPlatform* Platform() const { return platform_.get(); }

private:
    void LoadBank(const SoundResourceReader& read);
    void LoadStaticSound(int slot, const SoundResourceReader& read);
    [[nodiscard]] bool Playable(int slot) const;
    void Restart(int slot, std::int32_t volume, std::int32_t pan);
    [[nodiscard]] bool Audible(std::int32_t x, std::int32_t y) const;
    void PlayCopy(VoiceList list, int slot, int x, int y);
    [[nodiscard]] bool CopiesLeaveWhenDone(VoiceList list) const;
    [[nodiscard]] bool Mixed(SoundListKind kind) const;
    void MixKind(SoundListKind kind);
    void ReleaseFrom(VoiceList list, std::size_t keep);
    void ClearPositionsAndMix();
    std::vector<BufferHandle>& VoicesOf(VoiceList list);
    std::vector<std::uint32_t>& PositionsOf(SoundListKind kind);

    std::unique_ptr<SoundPlatform> platform_;
    SoundReporter report_;
    SoundOptions options_;
    ViewRect view_;
    std::array<BufferHandle, BankSize> bank_{};
    std::array<std::vector<BufferHandle>, VoiceListCount> voices_;
    std::array<std::vector<std::uint32_t>, 4> positions_;  // by SoundListKind minus one
    std::array<std::int32_t, 4> loopCounters_{};
};

// (volume, pan) as one word: volume in the high half, pan in the low, both 16-bit patterns.
[[nodiscard]] constexpr std::uint32_t PackPanVolume(PanVolume pv) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(pv.Volume)) << 16) |
           static_cast<std::uint16_t>(pv.Pan);
}
[[nodiscard]] constexpr PanVolume UnpackPanVolume(std::uint32_t packed) {
    return {static_cast<std::int16_t>(packed >> 16), static_cast<std::int16_t>(packed & 0xFFFF)};
}

// The positions a continuous kind is heard at: the loudest first (the most central among equal
// volumes), at most MaxContinuousVoices.
void KeepLoudest(std::vector<std::uint32_t>& positions);

}  // namespace grubnik::presentation
