// A sound engine on the offline mixer with a bank of tiny recordings, so that every voice can be
// inspected and one-shots end after a frame's worth of mixing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presentation/offline_mixer.h"
#include "presentation/sound_engine.h"

namespace grubnik::presentation::test {

// A RIFF/WAVE file of 16-bit mono PCM at 22050 Hz, `frames` long, with `extra` chunks before
// the data chunk.
inline std::vector<std::uint8_t> PcmWave(std::uint32_t frames, std::uint16_t tag = 1,
                                         const std::vector<std::uint8_t>& extra = {}) {
    std::vector<std::uint8_t> w;
    w.reserve(44 + extra.size() + 2 * frames);
    auto le = [&w](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto text = [&w](const char* id) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(id[i]));
    };
    text("RIFF");
    le(0, 4);
    text("WAVE");
    text("fmt ");
    le(16, 4);
    le(tag, 2);
    le(1, 2);
    le(MixRate, 4);
    le(MixRate * 2, 4);
    le(2, 2);
    le(16, 2);
    for (std::uint8_t b : extra) w.push_back(b);
    text("data");
    le(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) le(i % 2 == 0 ? 8000 : 0xE0C0, 2);
    const auto riff = static_cast<std::uint32_t>(w.size() - 8);
    for (int i = 0; i < 4; ++i)
        w[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    return w;
}

inline constexpr std::uint32_t ShortFrames = 441;  // one frame of the game (20 ms)

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        auto mixer = std::make_unique<OfflineMixer>();
        mixer_ = mixer.get();
        engine_ = std::make_unique<SoundEngine>(
            std::move(mixer), [](std::string_view) { return PcmWave(ShortFrames); },
            [this](const std::string& m) { messages_.push_back(m); });
        // A view of 744 x 504 at (240, 0): M = 248, h = 124.
        engine_->SetListenerView({240, 0, 744, 504});
    }

    void Options(std::array<std::uint8_t, 8> bytes) { engine_->SetOptions(SoundOptions{bytes}); }

    [[nodiscard]] OfflineMixer::Voice VoiceOf(BufferHandle buffer) const {
        const auto voice = mixer_->VoiceOf(buffer);
        EXPECT_TRUE(voice.has_value());
        return voice.value_or(OfflineMixer::Voice{});
    }
    [[nodiscard]] int PlayingIn(VoiceList list) const {
        int playing = 0;
        for (BufferHandle copy : engine_->Voices(list)) playing += mixer_->IsPlaying(copy) ? 1 : 0;
        return playing;
    }
    [[nodiscard]] OfflineMixer::Voice Static(SoundId sound) const {
        return VoiceOf(engine_->StaticBuffer(SlotOf(sound)));
    }
    // Mixes one game frame.
    void MixFrame() {
        std::vector<std::int16_t> out(2 * MixRate / 50);
        mixer_->Render(out);
    }

    OfflineMixer* mixer_ = nullptr;
    std::unique_ptr<SoundEngine> engine_;
    std::vector<std::string> messages_;
};

}  // namespace grubnik::presentation::test
