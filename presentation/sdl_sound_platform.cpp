// Channels are handed out once per buffer and kept until it is released, so a buffer's state
// (its pan and volume) lives with its channel. SDL_mixer drops a channel's panning whenever the
// channel stops, which is why the gains are set again after every start.
#include "presentation/sdl_sound_platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace grubnik::presentation {
namespace {

constexpr int DeviceRate = 22050;
constexpr int DeviceChannels = 2;
constexpr int ChunkFrames = 1024;
// Every static buffer (50) plus every copy the caps allow (67), with room to spare.
constexpr int MixChannels = 128;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Samples converted to the device format; the chunk points into them.
struct Sound {
    std::vector<Uint8> Bytes;
    std::unique_ptr<Mix_Chunk, ChunkFree> Chunk;
};

struct Buffer {
    std::shared_ptr<Sound> Samples;
    int Channel = -1;
    std::int32_t Volume = 0, Pan = 0;
};

SDL_AudioFormat SdlFormat(std::uint16_t bits) {
    return bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

class SdlSoundPlatform final : public SoundPlatform {
public:
    SdlSoundPlatform() {
        // The device may have settled on another rate or layout; recordings are converted to it.
        Mix_QuerySpec(&rate_, &format_, &channels_);
        Mix_AllocateChannels(MixChannels);
        for (int c = MixChannels - 1; c >= 0; --c) freeChannels_.push_back(c);
    }
    ~SdlSoundPlatform() override {
        Mix_HaltChannel(-1);
        buffers_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Nothing else of SDL is in use then; quitting frees what the audio start left behind.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    SdlSoundPlatform(const SdlSoundPlatform&) = delete;
    SdlSoundPlatform& operator=(const SdlSoundPlatform&) = delete;

    BufferResult CreateBuffer(const WaveFormat& format,
                              std::span<const std::uint8_t> data) override {
        auto sound = Convert(format, data);
        if (!sound) return {NoBuffer, Mix_GetError()};
        return Add({std::move(sound), -1, 0, 0});
    }

    BufferResult Duplicate(BufferHandle buffer) override {
        const Buffer* source = Find(buffer);
        if (source == nullptr) return {NoBuffer, "no such buffer"};
        return Add({source->Samples, -1, 0, 0});
    }

    void Release(BufferHandle buffer) override {
        Buffer* b = Find(buffer);
        if (b == nullptr) return;
        Mix_HaltChannel(b->Channel);
        freeChannels_.push_back(b->Channel);
        buffers_[static_cast<std::size_t>(buffer)].reset();
    }

    void Play(BufferHandle buffer, bool looping) override {
        Buffer* b = Find(buffer);
        if (b == nullptr) return;
        if (Mix_PlayChannel(b->Channel, b->Samples->Chunk.get(), looping ? -1 : 0) < 0) return;
        ApplyGains(*b);
    }

    void Stop(BufferHandle buffer) override {
        if (const Buffer* b = Find(buffer)) Mix_HaltChannel(b->Channel);
    }

    void SetPanVolume(BufferHandle buffer, std::int32_t volume, std::int32_t pan) override {
        Buffer* b = Find(buffer);
        if (b == nullptr) return;
        b->Volume = volume;
        b->Pan = pan;
        if (Mix_Playing(b->Channel) != 0) ApplyGains(*b);
    }

    [[nodiscard]] bool IsPlaying(BufferHandle buffer) const override {
        const Buffer* b = Find(buffer);
        return b != nullptr && Mix_Playing(b->Channel) != 0;
    }

    void SetPaused(bool paused) override { paused ? Mix_Pause(-1) : Mix_Resume(-1); }

private:
    std::shared_ptr<Sound> Convert(const WaveFormat& f, std::span<const std::uint8_t> data) {
        if (f.FormatTag != 1 || (f.BitsPerSample != 8 && f.BitsPerSample != 16)) {
            Mix_SetError("The specified wave format is not supported.");
            return nullptr;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, SdlFormat(f.BitsPerSample), static_cast<Uint8>(f.Channels),
                              static_cast<int>(f.SamplesPerSec), format_,
                              static_cast<Uint8>(channels_), rate_) < 0) {
            return nullptr;
        }
        auto sound = std::make_shared<Sound>();
        sound->Bytes.assign(data.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
        std::copy(data.begin(), data.end(), sound->Bytes.begin());
        cvt.buf = sound->Bytes.data();
        cvt.len = static_cast<int>(data.size());
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        const auto length = static_cast<Uint32>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
        sound->Chunk.reset(Mix_QuickLoad_RAW(sound->Bytes.data(), length));
        return sound->Chunk ? sound : nullptr;
    }

    BufferResult Add(Buffer buffer) {
        if (freeChannels_.empty()) return {NoBuffer, "no free mixing channel"};
        buffer.Channel = freeChannels_.back();
        freeChannels_.pop_back();
        auto free = std::find(buffers_.begin(), buffers_.end(), nullptr);
        if (free == buffers_.end()) free = buffers_.insert(buffers_.end(), nullptr);
        *free = std::make_unique<Buffer>(std::move(buffer));
        return {static_cast<BufferHandle>(free - buffers_.begin()), {}};
    }

    Buffer* Find(BufferHandle buffer) {
        if (buffer < 0 || static_cast<std::size_t>(buffer) >= buffers_.size()) return nullptr;
        return buffers_[static_cast<std::size_t>(buffer)].get();
    }
    [[nodiscard]] const Buffer* Find(BufferHandle buffer) const {
        return const_cast<SdlSoundPlatform*>(this)->Find(buffer);
    }

    static void ApplyGains(const Buffer& b) {
        const StereoGain gain = GainsFor(b.Volume, b.Pan);
        const auto level = [](float g) {
            return static_cast<Uint8>(
                std::lround(std::clamp(g * MixHeadroom, 0.0F, 1.0F) * 255.0F));
        };
        Mix_SetPanning(b.Channel, level(gain.Left), level(gain.Right));
    }

    SDL_AudioFormat format_ = AUDIO_S16SYS;
    int rate_ = DeviceRate, channels_ = DeviceChannels;
    std::vector<std::unique_ptr<Buffer>> buffers_;  // null: a free handle
    std::vector<int> freeChannels_;
};

}  // namespace

std::unique_ptr<SoundPlatform> OpenSdlSoundPlatform(std::string& error) {
    // SDL's audio brings up its event subsystem, whose signal handlers would swallow Ctrl+C and
    // SIGTERM meant for the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(DeviceRate, AUDIO_S16SYS, DeviceChannels, ChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlSoundPlatform>();
}

}  // namespace grubnik::presentation
