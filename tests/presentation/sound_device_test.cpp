// The sound engine on SDL2_mixer with the compiled-in recordings (SDL's dummy driver, set by the
// test program's main): the device opens, the whole bank loads, sounds play and loops stop.
#include "presentation/sound_device.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "tests/presentation/sound_fixture.h"

namespace grubnik::presentation::test {
namespace {

// Covers the three ways a sound is started: on the static buffer of its slot, as a copy in the
// pool, and as a loop that runs until it is stopped.
TEST(SoundDevice, OpensLoadsTheBankAndPlays) {
    const auto engine = CreateSoundEngine();
    ASSERT_TRUE(engine->Available());
    for (int slot = 0; slot < BankSize; ++slot) EXPECT_TRUE(engine->Loaded(slot)) << slot;
    const SoundPlatform& device = *engine->Platform();
    // Volume and pan depend on the view, so it is set before playing; x = 100 and x = 700 both lie
    // inside its 744 pixels.
    engine->SetListenerView({0, 0, 744, 504});

    engine->PlayAt(SoundId::WAV_SCHREI, 100, 100);
    EXPECT_TRUE(device.IsPlaying(engine->StaticBuffer(SlotOf(SoundId::WAV_SCHREI))));
    engine->PlayInPool(SoundId::WAV_NEHMEN, 700, 100);
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(engine->Voices(VoiceList::Pool).size(), 1U);
    EXPECT_TRUE(device.IsPlaying(engine->Voices(VoiceList::Pool).front()));

    const BufferHandle filter = engine->StaticBuffer(SlotOf(SoundId::WAV_FILTER));
    engine->LoopStart(LoopId::Filter);
    EXPECT_TRUE(device.IsPlaying(filter));
    // The loop was started once, so a single stop brings its count to zero and ends it.
    engine->LoopStop(LoopId::Filter, false);
    EXPECT_FALSE(device.IsPlaying(filter));
}

TEST(SoundDevice, WithoutADeviceTheGameRunsSilently) {
    // The variable belongs to the whole process, so it is saved here and put back before the
    // expectations; otherwise later tests would ask for the unknown driver too.
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    // Capturing spans creation and all the requests, so a message repeated by any of them would
    // show up in the text.
    testing::internal::CaptureStderr();
    const auto engine = CreateSoundEngine();
    engine->SetListenerView({0, 0, 744, 504});
    engine->PlayAt(SoundId::WAV_SCHREI, 100, 100);
    engine->LoopStart(LoopId::Filter);
    engine->RegisterPosition(SoundListKind::Beetles, 100, 100);
    engine->MixContinuous();
    engine->StopAllAtLevelEnd();
    const std::string said = testing::internal::GetCapturedStderr();
    qputenv("SDL_AUDIODRIVER", driver);

    EXPECT_FALSE(engine->Available());
    EXPECT_FALSE(engine->Loaded(0));
    EXPECT_TRUE(engine->Voices(VoiceList::Beetles).empty());
    EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
    // The first newline must be the last character, which means exactly one line. Empty output
    // would pass this check too, as npos equals 0 - 1, but the search above rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "told once: " << said;
}

}  // namespace
}  // namespace grubnik::presentation::test
