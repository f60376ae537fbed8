// The chunk walk of a RIFF/WAVE stream. A walk that would leave the stream stops there: the
// sample data then counts as missing rather than read from beyond the end.
#include "presentation/wave_reader.h"

#include <algorithm>
#include <array>

namespace grubnik::presentation {
namespace {

// A walk that lands exactly here gives up without a data chunk.
constexpr std::size_t ChunkWalkLimit = 2048;
constexpr std::uint16_t TagPcm = 1, TagAdpcm = 2;

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t Position() const { return at_; }
    [[nodiscard]] bool Has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    void Skip(std::size_t n) { at_ = std::min(bytes_.size(), at_ + n); }

    [[nodiscard]] std::uint32_t Le(int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
        at_ += static_cast<std::size_t>(n);
        return v;
    }
    [[nodiscard]] std::string Text(std::size_t n) {
        std::string text(n, '\0');
        for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>(bytes_[at_ + i]);
        at_ += n;
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Fills the fields of the format block that `size` bytes cover (at most 18).
void ReadFormat(ByteReader& in, std::uint32_t size, WaveFormat& f) {
    const std::uint32_t take = std::min<std::uint32_t>(size, 18);
    const std::size_t start = in.Position();
    struct Field {
        int Bytes;
        void (*Store)(WaveFormat&, std::uint32_t);
    };
    static constexpr std::array<Field, 7> fields = {{
        {2, [](WaveFormat& w, std::uint32_t v) { w.FormatTag = static_cast<std::uint16_t>(v); }},
        {2, [](WaveFormat& w, std::uint32_t v) { w.Channels = static_cast<std::uint16_t>(v); }},
        {4, [](WaveFormat& w, std::uint32_t v) { w.SamplesPerSec = v; }},
        {4, [](WaveFormat& w, std::uint32_t v) { w.AvgBytesPerSec = v; }},
        {2, [](WaveFormat& w, std::uint32_t v) { w.BlockAlign = static_cast<std::uint16_t>(v); }},
        {2,
         [](WaveFormat& w, std::uint32_t v) { w.BitsPerSample = static_cast<std::uint16_t>(v); }},
        {2, [](WaveFormat& w, std::uint32_t v) { w.ExtraSize = static_cast<std::uint16_t>(v); }},
    }};
    std::uint32_t used = 0;
    for (const Field& field : fields) {
        const auto bytes = static_cast<std::uint32_t>(field.Bytes);
        if (used + bytes > take || !in.Has(bytes)) break;
        field.Store(f, in.Le(field.Bytes));
        used += bytes;
    }
    in.Skip(start + size - in.Position());
}

// Walks the chunks after the WAVE id up to the data chunk.
void WalkChunks(ByteReader& in, WaveResource& wave) {
    bool formatSeen = false;
    while (in.Has(8)) {
        const std::string id = in.Text(4);
        const std::uint32_t size = in.Le(4);
        const std::size_t body = in.Position();
        if (id == "data") {
            wave.DataSize = size;
            wave.DataOffset = body;
            return;
        }
        if (id == "fmt " && !formatSeen) {
            formatSeen = true;
            ReadFormat(in, size, wave.Format);
        } else if (id == "fact" && wave.FactSamples == 0 && wave.Format.FormatTag == TagAdpcm &&
                   in.Has(4)) {
            wave.FactSamples = in.Le(4);
        }
        in.Skip(body + size - in.Position());
        if (in.Position() == ChunkWalkLimit) return;
    }
}

// The outcome once the walk is over. PCM without a data chunk reads as an empty sound, which no
// buffer can be made of.
WaveStatus Judge(const WaveResource& wave) {
    switch (wave.Format.FormatTag) {
        case TagPcm:
            return WaveStatus::Ok;
        case TagAdpcm:
            return WaveStatus::Adpcm;
        case 0:
            return WaveStatus::Empty;
        default:
            return WaveStatus::BadFormat;
    }
}

}  // namespace

WaveResource ReadWave(std::span<const std::uint8_t> stream) {
    WaveResource wave;
    if (stream.empty()) return wave;
    ByteReader in(stream);
    if (!in.Has(12) || in.Text(4) != "RIFF") {
        wave.Status = WaveStatus::NotRiff;
        return wave;
    }
    if (static_cast<std::uint64_t>(in.Le(4)) + 8 != stream.size()) {
        wave.Status = WaveStatus::BadFormat;
        return wave;
    }
    if (in.Text(4) != "WAVE") {
        wave.Status = WaveStatus::NotWave;
        return wave;
    }
    WalkChunks(in, wave);
    wave.Status = Judge(wave);
    if (wave.Ok()) {
        const std::uint32_t bytesPerFrame =
            wave.Format.SamplesPerSec == 0 ? 0
                                           : wave.Format.AvgBytesPerSec / wave.Format.SamplesPerSec;
        wave.SampleFrames = bytesPerFrame == 0 ? 0 : wave.DataSize / bytesPerFrame;
    }
    return wave;
}

std::string ResourceNotFoundText(std::string_view name) {
    return "Ressource nicht gefunden: " + std::string(name);
}

std::string ShortReadText(std::string_view name) {
    return "LoadStaticSound: EOF bei Resource: " + std::string(name);
}

std::string StepFailedText(std::string_view step, std::string_view reason) {
    return std::string(step) + ": " + std::string(reason);
}

}  // namespace grubnik::presentation
