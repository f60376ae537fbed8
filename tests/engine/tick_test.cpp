// The tick's fixed order: Escape and Return, timers, the bottom-up scan, the shared animation
// step and the exit check.
#include <gtest/gtest.h>

#include <vector>

#include "engine/catalogue.h"
#include "engine/motion.h"
#include "engine/tick.h"
#include "tests/engine/cell_test_world.h"

namespace grubnik {
namespace {

using celltest::CellTest;
using ::testing::_;

using TickTest = CellTest;

TEST(RandomTest, LinearCongruentialSequenceFromSeed) {
    Random rng(1);
    EXPECT_EQ(rng(100), 3);
    EXPECT_EQ(rng(100), 86);
    EXPECT_EQ(rng(100), 20);
    Random again(1);
    EXPECT_EQ(again(100), 3);
}

TEST_F(TickTest, AnimationPlayedOnceShowsAllButItsLastFrameThenFrameZero) {
    TPFObject& obj = Write(code::Mauer, 2, 2);
    SetAnim(*world, obj, 0, 5, 0, 0, -1, 0);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        AnimStep(*world, obj);
        frames.push_back(obj.Frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(obj.AnimPhase, -1);
}

TEST_F(TickTest, EscapeKillsTheHeroThenASecondEscapeAbandonsTheLevel) {
    Write(code::Grubnik, 3, 3);
    world->Input.Escape = true;
    Tick(*world);
    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_FALSE(world->Running);
    Tick(*world);  // still held: latched, nothing happens
    EXPECT_FALSE(world->Aborted);
    world->Input.Escape = false;
    Tick(*world);
    EXPECT_CALL(sound, StopAllAtLevelEnd());
    world->Input.Escape = true;
    Tick(*world);
    EXPECT_TRUE(world->Aborted);
}

TEST_F(TickTest, ReturnAbandonsOnlyWithoutHero) {
    Write(code::Grubnik, 3, 3);
    world->Input.Return = true;
    Tick(*world);
    EXPECT_NE(world->Hero, nullptr);
    EXPECT_FALSE(world->Aborted);
    world->Hero = nullptr;
    Tick(*world);
    EXPECT_TRUE(world->Aborted);
}

TEST_F(TickTest, LastColumnIsNeverVisited) {
    TPFObject& inside = Write(code::Pyramide, 0, 5);
    TPFObject& last = Write(code::Pyramide, Size - 1, 5);
    const int insidePhase = inside.AnimPhase, lastPhase = last.AnimPhase;
    Tick(*world);
    EXPECT_EQ(inside.AnimPhase, insidePhase - 1);
    EXPECT_EQ(last.AnimPhase, lastPhase);
}

TEST_F(TickTest, ExitOpensAfterTheTickInWhichNothingIsNeeded) {
    world->Needed = 0;
    Write(code::AusgangZu, 4, 4);
    EXPECT_CALL(sound, PlayFlat(SoundId::WAV_AUSGANG, 0));
    Tick(*world);
    EXPECT_TRUE(world->ExitOpen);
    int ticks = 0;
    while (world->At(4, 4).Code != code::AusgangOffen && ticks < 100) {
        Tick(*world);
        ++ticks;
    }
    // Six frames of four ticks each, the last one never shown.
    EXPECT_EQ(ticks, 21);
}

TEST_F(TickTest, OwnerlessPlaceholderVanishesAtItsVisit) {
    Write(code::Platz167, 2, 2);
    TPFObject& gone = Write(code::Stein, 5, 5);
    Write(code::Platz167, 5, 6, &gone);
    WriteCell(*world, code::Leer, 5, 5, nullptr, true);  // the owner became Leer
    Tick(*world);
    EXPECT_EQ(world->At(2, 2).Code, code::Leer);
    EXPECT_EQ(world->At(5, 6).Code, code::Leer);
}

TEST_F(TickTest, FuseTicksAndPlacesBurningDynamiteOnceTheCellIsFree) {
    world->FuseCount = 1;
    world->FuseX = 3;
    world->FuseY = 3;
    Write(code::DynamitPlatz, 3, 3);
    EXPECT_CALL(sound, PlayAt(SoundId::WAV_TICK, 72, 72)).Times(2);
    TPFObject& fuseCell = world->At(3, 3);
    fuseCell.Dir = TRichtung::NachRechts;  // something passes through at count 13
    for (int i = 0; i < 13; ++i) Tick(*world);
    EXPECT_EQ(world->FuseCount, 10);  // lowered by 4 at 13, then counted on
    EXPECT_EQ(world->At(3, 3).Code, code::DynamitPlatz);
    fuseCell.Dir = TRichtung::AufDerStelle;
    for (int i = 0; i < 4; ++i) Tick(*world);
    EXPECT_EQ(world->At(3, 3).Code, code::DynamitBrennt);
    EXPECT_EQ(world->CodeAt(3, 3), code::DynamitPlatz);  // the grid keeps its code until it blasts
}

}  // namespace
}  // namespace grubnik
