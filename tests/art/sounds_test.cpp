// The compiled-in sounds: RIFF/WAVE PCM files the sound bank can read, short one-shots that
// start and stop in silence, and loops whose end runs on into their start.
#include "engine/sound.h"
#include "assets/asset_names.h"

#include <gtest/gtest.h>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace grubnik::tools {
namespace {

struct Wav {
    int formatTag = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // channel 0
    bool sizeMatches = false;
};

std::uint32_t Le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b.at(at + i));
    return v;
}

// Reads a wave file the way the sound bank does: RIFF header, then the chunks up to `data`.
bool ParseWav(const QByteArray& b, Wav& out) {
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return false;
    out.sizeMatches = Le(b, 4, 4) + 8 == static_cast<std::uint32_t>(b.size());
    for (int at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const int size = static_cast<int>(Le(b, at + 4, 4));
        const int body = at + 8;
        if (id == "fmt " && size >= 16) {
            out.formatTag = static_cast<int>(Le(b, body, 2));
            out.channels = static_cast<int>(Le(b, body + 2, 2));
            out.rate = static_cast<int>(Le(b, body + 4, 4));
            out.bits = static_cast<int>(Le(b, body + 14, 2));
        } else if (id == "data") {
            if (out.bits != 16 || out.channels < 1 || body + size > b.size()) return false;
            const int frameBytes = 2 * out.channels;
            for (int i = body; i + frameBytes <= body + size; i += frameBytes) {
                out.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
            }
            return true;
        }
        at = body + size + (size % 2);
    }
    return false;
}

Wav LoadSound(std::string_view name) {
    QFile file(QString::fromStdString(SoundPath(name)));
    Wav wav;
    if (!file.open(QIODevice::ReadOnly) || !ParseWav(file.readAll(), wav)) wav.formatTag = -1;
    return wav;
}

bool IsLoop(std::string_view name) {
    return std::find(LoopingSoundNames.begin(), LoopingSoundNames.end(), name) !=
           LoopingSoundNames.end();
}

TEST(Sounds, EveryResourceIsAReadablePcmWave) {
    for (std::string_view name : SoundNames) {
        SCOPED_TRACE(std::string(name));
        const Wav wav = LoadSound(name);
        ASSERT_NE(wav.formatTag, -1) << "missing or unreadable";
        EXPECT_TRUE(wav.sizeMatches);
        EXPECT_EQ(wav.formatTag, 1);
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
        EXPECT_EQ(wav.rate, 22050);
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        if (!IsLoop(name)) {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 3.0);
        }
        int peak = 0;
        for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << "audible";
    }
}

// One-shots fade in and out (no click); loops join their end to their start without a jump
// larger than the biggest step inside the sound.
TEST(Sounds, OneShotsAreCleanAndLoopsAreSeamless) {
    for (std::string_view name : SoundNames) {
        SCOPED_TRACE(std::string(name));
        const Wav wav = LoadSound(name);
        ASSERT_GT(wav.samples.size(), 2u);
        const auto& s = wav.samples;
        if (IsLoop(name)) {
            int biggestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i)
                biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.back() - s.front()), biggestStep);
            EXPECT_GE(s.size(), 22050u / 4) << "long enough to loop without buzzing";
        } else {
            EXPECT_LE(std::abs(s.front()), 300);
            EXPECT_LE(std::abs(s.back()), 300);
        }
    }
}

}  // namespace
}  // namespace grubnik::tools
