// Software mixing of the static buffers and their copies. Sounds are kept as mono floats: the
// bank's recordings are mono, and a stereo recording is folded down before it is placed.
#include "presentation/offline_mixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace grubnik::presentation {
namespace {

constexpr std::uint16_t TagPcm = 1;

std::int32_t SampleAt(std::span<const std::uint8_t> data, std::size_t at, int bits) {
    // 8-bit PCM is unsigned with silence at 128. Scaled to the 16-bit range, 0 becomes -32768 and
    // 255 becomes 32512, so both depths share one divisor later.
    if (bits == 8) return (static_cast<std::int32_t>(data[at]) - 128) * 256;
    // The low byte comes first, and the cast restores the sign: FF FF is 65535 and becomes -1.
    return static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
}

// The mono floats of 8- or 16-bit PCM, or nothing for a format the mixer cannot place.
std::optional<std::vector<float>> Decode(const WaveFormat& f, std::span<const std::uint8_t> data) {
    // Nothing is resampled, so a recording must already have the mixer's rate.
    if (f.FormatTag != TagPcm || (f.BitsPerSample != 8 && f.BitsPerSample != 16) ||
        f.Channels < 1 || f.Channels > 2 || f.SamplesPerSec != MixRate) {
        return std::nullopt;
    }
    const std::size_t sampleBytes = f.BitsPerSample / 8U;
    const std::size_t frameBytes = sampleBytes * f.Channels;
    std::vector<float> mono;
    mono.reserve(data.size() / frameBytes);
    // An incomplete frame at the end of the data is dropped.
    for (std::size_t at = 0; at + frameBytes <= data.size(); at += frameBytes) {
        std::int32_t sum = 0;
        for (std::size_t c = 0; c < f.Channels; ++c) {
            sum += SampleAt(data, at + c * sampleBytes, f.BitsPerSample);
        }
        // Dividing by the channel count as well averages a stereo frame: 16384 left and 0 right
        // give 16384 / 65536 = 0.25.
        mono.push_back(static_cast<float>(sum) / (32768.0F * static_cast<float>(f.Channels)));
    }
    return mono;
}

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

BufferResult OfflineMixer::Add(Buffer buffer) {
    const auto live =
        std::count_if(buffers_.begin(), buffers_.end(), [](const auto& b) { return b != nullptr; });
    // The limit counts live buffers and not the length of the list, because released slots stay in
    // it as null.
    if (static_cast<std::size_t>(live) >= limit_) return {NoBuffer, "out of buffers"};
    // A handle is an index into buffers_, so the first empty slot is reused and the others do not
    // move. The number of a released handle can therefore come to name a later buffer.
    auto free = std::find(buffers_.begin(), buffers_.end(), nullptr);
    if (free == buffers_.end()) free = buffers_.insert(buffers_.end(), nullptr);
    *free = std::make_unique<Buffer>(std::move(buffer));
    return {static_cast<BufferHandle>(free - buffers_.begin()), {}};
}

BufferResult OfflineMixer::CreateBuffer(const WaveFormat& format,
                                        std::span<const std::uint8_t> data) {
    auto mono = Decode(format, data);
    if (!mono) return {NoBuffer, "The specified wave format is not supported."};
    return Add({std::make_shared<const std::vector<float>>(std::move(*mono)), {}, 0});
}

BufferResult OfflineMixer::Duplicate(BufferHandle buffer) {
    const Buffer* source = Find(buffer);
    if (source == nullptr) return {NoBuffer, "An invalid parameter was passed."};
    // The copy shares the samples, which live until the last buffer using them is released.
    // Position and voice start afresh and are not taken from the source.
    return Add({source->Samples, {}, 0});
}

void OfflineMixer::Release(BufferHandle buffer) {
    // Empties the slot without erasing it, which would shift the handles behind it. An unknown or
    // already released handle does nothing.
    if (Find(buffer) != nullptr) buffers_[static_cast<std::size_t>(buffer)].reset();
}

void OfflineMixer::Play(BufferHandle buffer, bool looping) {
    if (Buffer* b = Find(buffer)) {
        // Playing again restarts from the first sample, even in the middle of the sound.
        b->Position = 0;
        // An empty sound must not count as playing: MixInto reads a sample before it checks the
        // length.
        b->State.Playing = !b->Samples->empty();
        b->State.Looping = looping;
    }
}

void OfflineMixer::Stop(BufferHandle buffer) {
    // The position stays where it was, but Play resets it, so a stopped sound cannot be resumed.
    if (Buffer* b = Find(buffer)) b->State.Playing = false;
}

void OfflineMixer::SetPanVolume(BufferHandle buffer, std::int32_t volume, std::int32_t pan) {
    if (Buffer* b = Find(buffer)) {
        b->State.Volume = std::clamp(volume, -10000, 0);
        b->State.Pan = std::clamp(pan, -10000, 10000);
    }
}

bool OfflineMixer::IsPlaying(BufferHandle buffer) const {
    const Buffer* b = Find(buffer);
    return b != nullptr && b->State.Playing;
}

std::optional<OfflineMixer::Voice> OfflineMixer::VoiceOf(BufferHandle buffer) const {
    const Buffer* b = Find(buffer);
    return b != nullptr ? std::optional<Voice>(b->State) : std::nullopt;
}

int OfflineMixer::PlayingCount() const {
    return static_cast<int>(std::count_if(buffers_.begin(), buffers_.end(), [](const auto& b) {
        return b != nullptr && b->State.Playing;
    }));
}

OfflineMixer::Buffer* OfflineMixer::Find(BufferHandle buffer) {
    // Null for a handle outside the list and, through the empty slot, for a released one. The
    // other methods rely on this and quietly ignore such handles.
    if (buffer < 0 || static_cast<std::size_t>(buffer) >= buffers_.size()) return nullptr;
    return buffers_[static_cast<std::size_t>(buffer)].get();
}

const OfflineMixer::Buffer* OfflineMixer::Find(BufferHandle buffer) const {
    // Casting const away is harmless here, since the other overload changes nothing and the result
    // is const again.
    return const_cast<OfflineMixer*>(this)->Find(buffer);
}

void OfflineMixer::MixInto(Buffer& buffer, std::span<float> mix) {
    const std::vector<float>& samples = *buffer.Samples;
    const StereoGain gain = GainsFor(buffer.State.Volume, buffer.State.Pan);
    // Adds to what mix already holds, as interleaved left and right, so the caller must start from
    // zeros. An odd last element is left alone.
    for (std::size_t frame = 0; frame + 1 < mix.size() && buffer.State.Playing; frame += 2) {
        const float s = samples[buffer.Position];
        mix[frame] += s * gain.Left * MixHeadroom;
        mix[frame + 1] += s * gain.Right * MixHeadroom;
        if (++buffer.Position < samples.size()) continue;
        // At the end of the sound a looping voice goes on from the start within the same call,
        // while any other stops. Three samples without looping fill frames 0 to 2 and leave the
        // rest to the other voices.
        buffer.Position = 0;
        buffer.State.Playing = buffer.State.Looping;
    }
}

void OfflineMixer::Render(std::span<std::int16_t> out) {
    std::vector<float> mix(out.size(), 0.0F);
    // While paused the output is silence and the positions stand still, so the voices go on later
    // from the same sample.
    if (!paused_) {
        for (auto& buffer : buffers_) {
            if (buffer && buffer->State.Playing) MixInto(*buffer, mix);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float scaled = std::round(mix[i] * 32767.0F);
        // Clipping is judged once, on the sum of all voices: 1.2 scales to 39320, is stored as
        // 32767 and counts once. The count is per sample, so one stereo frame can add two.
        if (scaled > 32767.0F || scaled < -32768.0F) ++clipped_;
        out[i] = static_cast<std::int16_t>(std::clamp(scaled, -32768.0F, 32767.0F));
    }
}

bool WriteWavFile(const std::filesystem::path& path, std::span<const std::int16_t> stereo,
                  int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's head make 36, plus the samples.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, TagPcm, 2);
    PutLe(out, 2, 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second: two channels of two bytes make 4 bytes per frame, the block size written
    // next.
    PutLe(out, static_cast<std::uint32_t>(rate) * 4, 4);
    PutLe(out, 4, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : stereo) PutLe(out, static_cast<std::uint16_t>(s), 2);
    // Flushing before the check lets a write error that shows only now, such as a full disk, reach
    // the result.
    return static_cast<bool>(out.flush());
}

}  // namespace grubnik::presentation
