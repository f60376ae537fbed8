// Reading recordings: the status of good and broken files, and what the bank makes of them.
#include "presentation/wave_reader.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/presentation/sound_fixture.h"

namespace grubnik::presentation::test {
namespace {

// Builds wave files in memory and checks the status and header fields ReadWave gives for them,
// then loads a SoundEngine from such bytes and checks which slots fill and which messages arrive.
// The chunk helper lays out a four-character id, a little-endian size and a zeroed payload: a size
// of 10 gives the bytes 10, 0, 0, 0 at offset 4 and 18 bytes in all. PcmWave places such a chunk
// in front of the samples. BrokenBank joins both halves by serving bytes per recording name.
std::vector<std::uint8_t> Chunk(const char* id, std::uint32_t size) {
    std::vector<std::uint8_t> c(8 + size, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        c[i] = static_cast<std::uint8_t>(id[i]);
        c[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return c;
}

TEST(WaveReader, ReadsPcmAfterOtherChunks) {
    const auto bytes = PcmWave(100, 1, Chunk("LIST", 10));
    const WaveResource wave = ReadWave(bytes);
    ASSERT_TRUE(wave.Ok());
    EXPECT_EQ(wave.Format.Channels, 1);
    EXPECT_EQ(wave.Format.SamplesPerSec, static_cast<std::uint32_t>(MixRate));
    EXPECT_EQ(wave.Format.BitsPerSample, 16);
    // 100 mono frames of 16 bits take 200 bytes, and they are the last thing in the file.
    EXPECT_EQ(wave.DataSize, 200U);
    EXPECT_EQ(wave.DataOffset, bytes.size() - 200);
    EXPECT_EQ(wave.SampleFrames, 100U);
}

TEST(WaveReader, StatusOfBrokenFiles) {
    const auto good = PcmWave(10);
    auto notRiff = good;
    notRiff[0] = 'X';
    auto notWave = good;
    notWave[8] = 'X';
    auto longer = good;
    // The size field in the RIFF header keeps its old value, so it is now one byte short of the
    // file.
    longer.push_back(0);
    const std::vector<std::pair<const char*, std::pair<std::vector<std::uint8_t>, WaveStatus>>>
        cases = {
            {"empty", {{}, WaveStatus::Empty}},
            {"not RIFF", {notRiff, WaveStatus::NotRiff}},
            {"not WAVE", {notWave, WaveStatus::NotWave}},
            {"RIFF size differs from the file", {longer, WaveStatus::BadFormat}},
            {"ADPCM", {PcmWave(10, 2), WaveStatus::Adpcm}},
            {"an unknown format", {PcmWave(10, 3), WaveStatus::BadFormat}},
            {"too short for a header", {{'R', 'I', 'F', 'F'}, WaveStatus::NotRiff}},
        };
    for (const auto& [name, c] : cases) {
        EXPECT_EQ(ReadWave(c.first).Status, c.second) << name;
    }
}

TEST(WaveReader, WalkStopsAtOffset2048) {
    // fmt ends at 36; a filler chunk to exactly 2048 hides the data chunk behind it.
    const auto bytes = PcmWave(10, 1, Chunk("pad ", 2048 - 36 - 8));
    const WaveResource wave = ReadWave(bytes);
    // Running into the limit is no error status, so a caller has to look at DataSize as well
    // before using the samples.
    EXPECT_TRUE(wave.Ok());
    EXPECT_EQ(wave.DataSize, 0U);
}

// A bank whose recordings are given by name (anything missing is absent).
struct BrokenBank {
    std::map<std::string, std::vector<std::uint8_t>> Files;
    std::vector<std::string> Messages;
    std::unique_ptr<SoundEngine> Engine;

    // Fill Files first. A name without an entry gets a good short recording, an entry with no
    // bytes counts as a missing resource, and other bytes are served as they are. The callbacks
    // hold this, so the object must not move while the engine lives.
    void Load() {
        Engine = std::make_unique<SoundEngine>(
            std::make_unique<OfflineMixer>(),
            [this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
                const auto it = Files.find(std::string(name));
                if (it == Files.end()) return PcmWave(ShortFrames);
                if (it->second.empty()) return std::nullopt;
                return it->second;
            },
            [this](const std::string& m) { Messages.push_back(m); });
    }
};

TEST(SoundBank, BrokenRecordingsLeaveTheirSlotEmpty) {
    BrokenBank bank;
    bank.Files["WAV_ERDE"] = {};                                   // missing
    bank.Files["WAV_KIESEL"] = PcmWave(10, 2);                     // ADPCM
    bank.Files["WAV_TICK"] = PcmWave(10, 1, Chunk("pad ", 2004));  // walk ends at 2048
    auto cut = PcmWave(100);
    cut.resize(cut.size() - 100);
    // With 144 bytes left the size is 136, which fits the low byte; the data chunk still announces
    // its full 200.
    cut[4] = static_cast<std::uint8_t>(cut.size() - 8);  // RIFF size fits the file
    bank.Files["WAV_TUERE"] = cut;                       // data chunk cut short
    bank.Load();

    EXPECT_FALSE(bank.Engine->Loaded(SlotOf(SoundId::WAV_ERDE)));
    EXPECT_FALSE(bank.Engine->Loaded(SlotOf(SoundId::WAV_KIESEL)));
    EXPECT_FALSE(bank.Engine->Loaded(SlotOf(SoundId::WAV_TICK)));
    EXPECT_TRUE(bank.Engine->Loaded(SlotOf(SoundId::WAV_TUERE)));
    EXPECT_TRUE(bank.Engine->Loaded(MagicWall3Slot));
    // The comparison covers the order too, which is what ties the third message to WAV_TICK, as it
    // carries no name.
    const std::vector<std::string> expected = {
        "Ressource nicht gefunden: WAV_ERDE",
        "Ressource nicht gefunden: WAV_KIESEL",
        "CreateSoundBuffer: the sound holds no samples",
        "LoadStaticSound: EOF bei Resource: WAV_TUERE",
    };
    EXPECT_EQ(bank.Messages, expected);

    // A sound whose slot stayed empty is never played.
    bank.Engine->PlayAt(SoundId::WAV_ERDE, 500, 100);
    bank.Engine->PlayInPool(SoundId::WAV_KIESEL, 500, 100);
    EXPECT_TRUE(bank.Engine->Voices(VoiceList::Pool).empty());
}

}  // namespace
}  // namespace grubnik::presentation::test
