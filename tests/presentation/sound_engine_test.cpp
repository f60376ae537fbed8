// The sound engine's decisions on the offline mixer: placement, caps, the continuous mix, the
// creature modes, counted loops, and what the bank does with broken recordings.
#include "presentation/sound_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/world.h"
#include "tests/presentation/sound_fixture.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik::presentation::test {
namespace {

using Engine = SoundFixture;

struct PlaceCase {
    const char* Where;
    int X, Y;
    bool Copied;  // a pool copy plays
    std::int32_t Volume, Pan;
};

TEST_F(Engine, PlacesSoundsByTheView) {
    const PlaceCase cases[] = {
        // M = 248, h = 124: the left edge pans by whole hundreds across M + h.
        {"left edge of the view", 240, 100, true, 0, -(248 * 100 / 372) * 100},
        {"middle third", 600, 200, true, 0, 0},
        {"below and right of the view", 1000, 600, true, -3800, 7000},
        {"on the audible box's right bound", 1232, 100, false, -10000, 0},
        {"far outside", 3000, 100, false, -10000, 0},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.Where);
        engine_->UpdateVoices();
        const auto before = engine_->Voices(VoiceList::Pool).size();
        engine_->PlayInPool(SoundId::WAV_NEHMEN, c.X, c.Y);
        const auto pool = engine_->Voices(VoiceList::Pool);
        ASSERT_EQ(pool.size(), before + (c.Copied ? 1 : 0));
        if (c.Copied) {
            const OfflineMixer::Voice copy = VoiceOf(pool.back());
            EXPECT_TRUE(copy.Playing);
            EXPECT_EQ(copy.Volume, c.Volume);
            EXPECT_EQ(copy.Pan, c.Pan);
        }
        // The static buffer restarts wherever the cell is, silently beyond the box.
        engine_->PlayAt(SoundId::WAV_ERDE, c.X, c.Y);
        const OfflineMixer::Voice at = Static(SoundId::WAV_ERDE);
        EXPECT_TRUE(at.Playing);
        EXPECT_EQ(at.Volume, c.Volume);
        EXPECT_EQ(at.Pan, c.Pan);
        MixFrame();
    }
}

TEST_F(Engine, PoolCapsCopiesAndFreesThemWhenDone) {
    for (int i = 0; i < 16; ++i) engine_->PlayInPool(SoundId::WAV_AUFTREFFEN, 600, 100);
    EXPECT_EQ(engine_->Voices(VoiceList::Pool).size(), 15U);
    EXPECT_EQ(PlayingIn(VoiceList::Pool), 15);

    MixFrame();
    engine_->UpdateVoices();
    EXPECT_TRUE(engine_->Voices(VoiceList::Pool).empty());
    engine_->PlayInPool(SoundId::WAV_AUFTREFFEN, 600, 100);
    EXPECT_EQ(PlayingIn(VoiceList::Pool), 1);
}

TEST_F(Engine, ListCapsHoldPerSound) {
    for (int i = 0; i < 12; ++i) engine_->PlayVoice(VoiceKind::Explosion, 600, 100);
    for (int i = 0; i < 3; ++i) engine_->PlayVoice(VoiceKind::TimeDoorClose, 600, 100);
    EXPECT_EQ(engine_->Voices(VoiceList::Explosions).size(), 10U);
    EXPECT_EQ(engine_->Voices(VoiceList::TimeDoor).size(), 1U);
}

// Six flyers: three inside the view (left, centre, right), three beyond its edges.
void RegisterSixFlyers(SoundEngine& engine) {
    for (int x : {300, 600, 900, 220, 1000, 1100}) {
        engine.RegisterPosition(SoundListKind::Flyers, x, 100);
    }
    engine.RegisterPosition(SoundListKind::Flyers, 600, 100);  // a second flyer, same place
}

// (volume, pan) of the looping voices among `voices`, sorted.
std::vector<std::pair<std::int32_t, std::int32_t>> LoopingVolumePans(
    std::span<const BufferHandle> voices, const OfflineMixer& mixer) {
    std::vector<std::pair<std::int32_t, std::int32_t>> got;
    for (BufferHandle v : voices) {
        const auto voice = mixer.VoiceOf(v);
        if (!voice || !voice->Playing || !voice->Looping) continue;
        got.emplace_back(voice->Volume, voice->Pan);
    }
    std::sort(got.begin(), got.end());
    return got;
}

TEST_F(Engine, ContinuousMixKeepsTheFourLoudest) {
    RegisterSixFlyers(*engine_);
    engine_->MixContinuous();
    // The three in view at full volume, then the nearer of those outside: 220 is 20 pixels left
    // of the view (-800), 1000 is 16 right (-600), 1100 is 116 right (-4600).
    const auto loudest = PanVolumeAt({240, 0, 744, 504}, 1000, 100);
    ASSERT_EQ(loudest.Volume, -600);
    const auto voices = LoopingVolumePans(engine_->Voices(VoiceList::Flyers), *mixer_);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {loudest.Volume, loudest.Pan}, {0, -5000}, {0, 0}, {0, 4400}};
    EXPECT_EQ(voices, expected);

    // Fewer flyers: the voices beyond them stop; none: the kind falls silent.
    engine_->RegisterPosition(SoundListKind::Flyers, 600, 100);
    engine_->MixContinuous();
    EXPECT_EQ(engine_->Voices(VoiceList::Flyers).size(), 1U);
    engine_->MixContinuous();
    EXPECT_TRUE(engine_->Voices(VoiceList::Flyers).empty());
    EXPECT_EQ(mixer_->PlayingCount(), 0);
}

TEST(KeepLoudest, PrefersTheCentreAmongEqualVolumes) {
    std::vector<std::uint32_t> positions;
    for (std::int32_t pan : {-9000, 7000, 8000, -7000, 300, -2000}) {
        positions.push_back(PackPanVolume({-1000, pan}));
    }
    positions.push_back(PackPanVolume({-3000, 0}));
    KeepLoudest(positions);
    std::vector<std::int32_t> pans;
    for (std::uint32_t p : positions) pans.push_back(UnpackPanVolume(p).Pan);
    EXPECT_EQ(pans, (std::vector<std::int32_t>{300, -2000, -7000, 7000}));
}

struct ModeCase {
    const char* Name;
    std::uint8_t Mode;
    std::size_t Loops;  // continuous voices with the six flyers on screen
    std::size_t Turns;  // one-shots after five turns
};

TEST_F(Engine, FlyerModesDecideWhatIsHeard) {
    const ModeCase cases[] = {
        {"always", 0, 4, 0},
        {"on change of direction", 1, 0, 4},
        {"never", 2, 0, 0},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Options({1, 0, c.Mode, 0, 1, 1, 1, 1});
        RegisterSixFlyers(*engine_);
        engine_->MixContinuous();
        for (int i = 0; i < 5; ++i) engine_->PlayVoice(VoiceKind::FlyerTurn, 600, 100);
        const auto voices = engine_->Voices(VoiceList::Flyers);
        const auto loops = std::count_if(voices.begin(), voices.end(),
                                         [&](BufferHandle v) { return VoiceOf(v).Looping; });
        EXPECT_EQ(static_cast<std::size_t>(loops), c.Loops);
        EXPECT_EQ(voices.size() - static_cast<std::size_t>(loops), c.Turns);
        engine_->SilenceCreatures();
        MixFrame();
        engine_->UpdateVoices();
        EXPECT_TRUE(engine_->Voices(VoiceList::Flyers).empty());
    }
}

TEST_F(Engine, CutterTurnsAndTheMasterSwitch) {
    Options({1, 0, 0, 2, 1, 1, 1, 1});  // cutters "never"
    engine_->PlayVoice(VoiceKind::CutterTurn, 600, 100);
    EXPECT_TRUE(engine_->Voices(VoiceList::Cutters).empty());
    // Fraese2 and Fraese3 turn with the positioned static buffer, whatever the cutter mode.
    engine_->PlayAt(SoundId::WAV_FRAESE, 600, 100);
    EXPECT_TRUE(Static(SoundId::WAV_FRAESE).Playing);

    engine_->StopAllAtLevelEnd();
    MixFrame();
    Options({0, 0, 0, 2, 1, 1, 1, 1});
    engine_->PlayAt(SoundId::WAV_FRAESE, 600, 100);
    engine_->PlayInPool(SoundId::WAV_NEHMEN, 600, 100);
    engine_->PlayFlat(SoundId::WAV_KLING, 0);
    engine_->LoopStart(LoopId::Filter);
    EXPECT_EQ(mixer_->PlayingCount(), 0);
}

TEST_F(Engine, OptionSwitchesGateTheirOneShots) {
    Options({1, 0, 0, 0, 0, 1, 0, 1});  // JamJam and drops off
    engine_->PlayVoice(VoiceKind::Jam, 600, 100);
    engine_->PlayVoice(VoiceKind::Drop, 600, 100);
    engine_->PlayVoice(VoiceKind::Mushroom, 600, 100);
    EXPECT_TRUE(engine_->Voices(VoiceList::JamJam).empty());
    EXPECT_TRUE(engine_->Voices(VoiceList::Drops).empty());
    EXPECT_EQ(engine_->Voices(VoiceList::Mushrooms).size(), 1U);
}

TEST_F(Engine, CountedLoopsRunWhileSourcesAreActive) {
    engine_->LoopStart(LoopId::MagicWall2);
    engine_->LoopStart(LoopId::MagicWall2);
    const BufferHandle wall2 = engine_->StaticBuffer(SlotOf(SoundId::WAV_MAGICWALL2));
    EXPECT_TRUE(VoiceOf(wall2).Playing && VoiceOf(wall2).Looping);
    EXPECT_FALSE(VoiceOf(engine_->StaticBuffer(MagicWall3Slot)).Playing);

    engine_->LoopStop(LoopId::MagicWall2, false);
    MixFrame();
    EXPECT_TRUE(VoiceOf(wall2).Playing);
    EXPECT_EQ(engine_->LoopCounter(LoopId::MagicWall2), 1);

    // Two walls of kind 2 and the level left early: the forced stop silences the loop.
    engine_->LoopStart(LoopId::MagicWall2);
    engine_->LoopStart(LoopId::Filter);
    engine_->StopAllAtLevelEnd();
    EXPECT_FALSE(VoiceOf(wall2).Playing);
    EXPECT_EQ(engine_->LoopCounter(LoopId::MagicWall2), 0);
    EXPECT_EQ(engine_->LoopCounter(LoopId::Filter), 0);
    engine_->LoopStop(LoopId::MagicWall2, false);
    EXPECT_EQ(engine_->LoopCounter(LoopId::MagicWall2), 0);
}

TEST_F(Engine, LevelEndStopsEveryLoopAndCreature) {
    engine_->MagicWall1LoopStart();
    engine_->PlayAt(SoundId::WAV_AUSBRUCH, 600, 100);
    engine_->LoopStart(LoopId::Flies);
    engine_->RegisterPosition(SoundListKind::Beetles, 600, 100);
    engine_->RegisterPosition(SoundListKind::Fireballs, 400, 100);
    engine_->MixContinuous();
    EXPECT_EQ(Static(SoundId::WAV_MAGICWALL1).Volume, -1000);
    EXPECT_EQ(mixer_->PlayingCount(), 5);
    engine_->StopAllAtLevelEnd();
    EXPECT_EQ(mixer_->PlayingCount(), 0);
}

TEST_F(Engine, NewOptionsEndTheOldContinuousVoices) {
    RegisterSixFlyers(*engine_);
    engine_->MixContinuous();
    Options({1, 0, 2, 0, 1, 1, 1, 1});
    EXPECT_EQ(mixer_->PlayingCount(), 0);
    EXPECT_TRUE(engine_->Voices(VoiceList::Flyers).empty());
}

// Turn copies left over from a level in "on change of direction" mode are no looping voices:
// after a switch to "always" the next level's flyers are heard.
TEST_F(Engine, TurnCopiesDoNotOutliveTheirMode) {
    Options({1, 0, 1, 0, 1, 1, 1, 1});
    engine_->PlayVoice(VoiceKind::FlyerTurn, 600, 100);
    MixFrame();  // the copy has ended, with no frame of the old level left to remove it
    Options({1, 0, 0, 0, 1, 1, 1, 1});
    engine_->RegisterPosition(SoundListKind::Flyers, 600, 100);
    engine_->MixContinuous();
    const auto voices = engine_->Voices(VoiceList::Flyers);
    ASSERT_EQ(voices.size(), 1U);
    EXPECT_TRUE(VoiceOf(voices[0]).Playing);
    EXPECT_TRUE(VoiceOf(voices[0]).Looping);
}

TEST_F(Engine, LevelStartPutsTheListenerOnTheView) {
    // 60 cells wide with the hero near the right: the view scrolls to its right end.
    std::string map = "map = \"\"\"\n";
    for (int y = 0; y < 5; ++y) {
        std::string row(60, y == 0 || y == 4 ? 'H' : '_');
        row.front() = row.back() = 'H';
        if (y == 2) row[55] = 'G';
        map += row + '\n';
    }
    TPFInfo info;
    ASSERT_TRUE(
        tools::ParseLevelSource("format = 5\ngroup = 1\nlevel = 1\nZeit = 100\n" + map + "\"\"\"\n",
                                "listener.toml", info)
            .Ok());
    tools::Attempt attempt(std::move(info), 1, false, {},
                           [this](World& world) { world.Sound = engine_.get(); });
    const World& world = attempt.world();
    ASSERT_EQ(world.ViewX, 60 * 24 - 744 - 24);
    const PanVolume centre =
        engine_->PanVolumeAt(world.ViewX + world.ViewWidth / 2, world.ViewY + 10);
    EXPECT_EQ(centre.Volume, 0);
    EXPECT_EQ(centre.Pan, 0);
    EXPECT_EQ(engine_->PanVolumeAt(100, 10).Volume, -10000);
}

TEST(SoundEngineWithoutDevice, IgnoresEveryRequest) {
    SoundEngine engine(
        nullptr, [](std::string_view) { return PcmWave(ShortFrames); },
        [](const std::string&) { ADD_FAILURE() << "nothing to report"; });
    EXPECT_FALSE(engine.Available());
    engine.LoopStart(LoopId::Flies);
    engine.PlayInPool(SoundId::WAV_NEHMEN, 10, 10);
    engine.RegisterPosition(SoundListKind::Flyers, 10, 10);
    engine.MixContinuous();
    engine.UpdateVoices();
    engine.StopAllAtLevelEnd();
    EXPECT_EQ(engine.LoopCounter(LoopId::Flies), 0);
    EXPECT_TRUE(engine.Voices(VoiceList::Pool).empty());
    EXPECT_FALSE(engine.Loaded(0));
}

TEST(SoundGains, HundredthsOfADecibelToSpeakerGains) {
    struct Case {
        std::int32_t Volume, Pan;
        float Left, Right;
    };
    const Case cases[] = {
        {0, 0, 1.0F, 1.0F},      {-2000, 0, 0.1F, 0.1F},  {0, 2000, 0.1F, 1.0F},
        {0, -4000, 1.0F, 0.01F}, {-10000, 0, 0.0F, 0.0F}, {-2000, 10000, 0.000001F, 0.1F},
    };
    for (const Case& c : cases) {
        const StereoGain g = GainsFor(c.Volume, c.Pan);
        EXPECT_NEAR(g.Left, c.Left, 1e-4) << c.Volume << " " << c.Pan;
        EXPECT_NEAR(g.Right, c.Right, 1e-4) << c.Volume << " " << c.Pan;
    }
}

}  // namespace
}  // namespace grubnik::presentation::test
