// Reading a compiled-in wave file into what a sound buffer needs: the format block and where
// the samples lie. Pure byte arithmetic, so broken files can be tested without a device.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace grubnik::presentation {

enum class WaveStatus : std::uint8_t {
    Ok = 0,
    Empty = 1,      // no stream or an empty one
    NotFound = 2,   // no resource of that name
    NotRiff = 3,    // does not start with RIFF
    NotWave = 4,    // RIFF, but not WAVE
    BadFormat = 5,  // RIFF size differs from the stream size, or a format that is not PCM
    Adpcm = 9,      // format tag 2
};

// The format block as stored (up to 18 bytes of the first `fmt ` chunk).
struct WaveFormat {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t ExtraSize = 0;
};

struct WaveResource {
    WaveStatus Status = WaveStatus::Empty;
    WaveFormat Format;
    std::size_t DataOffset = 0;
    std::uint32_t DataSize = 0;
    std::uint32_t SampleFrames = 0;
    std::uint32_t FactSamples = 0;  // from a `fact` chunk of an ADPCM file

    [[nodiscard]] bool Ok() const { return Status == WaveStatus::Ok; }
};

[[nodiscard]] WaveResource ReadWave(std::span<const std::uint8_t> stream);

// The texts the sound bank reports when a sound cannot be loaded.
[[nodiscard]] std::string ResourceNotFoundText(std::string_view name);
[[nodiscard]] std::string ShortReadText(std::string_view name);
// "step: reason" for a platform step that failed.
[[nodiscard]] std::string StepFailedText(std::string_view step, std::string_view reason);

}  // namespace grubnik::presentation
