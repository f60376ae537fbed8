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

// A second generator built from the same seed starts again at 3, so the sequence depends on the
// seed alone and two instances share no state.
TEST(RandomTest, LinearCongruentialSequenceFromSeed) {
    Random rng(1);
    EXPECT_EQ(rng(100), 3);
    EXPECT_EQ(rng(100), 86);
    EXPECT_EQ(rng(100), 20);
    Random again(1);
    EXPECT_EQ(again(100), 3);
}

// Frame is read after each step, so the fifth entry is the wrap: the step that would have shown
// frame 4 puts Frame back to 0 and leaves AnimPhase at -1.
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
    // The tick with the key up is what releases the latch. Without it the next press would still
    // count as the first one being held.
    world->Input.Escape = false;
    Tick(*world);
    // A plain EXPECT_CALL means exactly one call, so the ten ticks after the abort must not stop
    // the sounds a second time.
    EXPECT_CALL(sound, StopAllAtLevelEnd());
    world->Input.Escape = true;
    Tick(*world);
    EXPECT_TRUE(world->Aborted);

    // The blast the hero left behind stays as it was: no tick runs after the abort.
    const std::int32_t frame = world->At(3, 3).Frame, phase = world->At(3, 3).AnimPhase;
    world->Input.Escape = false;
    for (int i = 0; i < 10; ++i) Tick(*world);
    EXPECT_EQ(world->At(3, 3).Code, code::ExplosionGross);
    EXPECT_EQ(world->At(3, 3).Frame, frame);
    EXPECT_EQ(world->At(3, 3).AnimPhase, phase);
}

TEST_F(TickTest, ReturnAbandonsOnlyWithoutHero) {
    Write(code::Grubnik, 3, 3);
    world->Input.Return = true;
    Tick(*world);
    EXPECT_NE(world->Hero, nullptr);
    EXPECT_FALSE(world->Aborted);
    // Only the pointer is cleared and the Grubnik cell stays in the grid, so the abort goes by
    // Hero. Return is still held from the tick before: unlike Escape, it needs no release in
    // between.
    world->Hero = nullptr;
    Tick(*world);
    EXPECT_TRUE(world->Aborted);
}

TEST_F(TickTest, LastColumnIsNeverVisited) {
    TPFObject& inside = Write(code::Pyramide, 0, 5);
    TPFObject& last = Write(code::Pyramide, Size - 1, 5);
    // Both phases are taken before the tick, since a visit lowers the phase by one and an
    // unvisited cell keeps its own.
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
    // Counting starts after the tick that set ExitOpen. Five shown frames of four ticks make 20,
    // and the 21st tick changes the code. The cap of 100 turns an exit that never opens into a
    // failed count instead of an endless loop.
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
    // The placeholder's Owner pointer is still set here, unlike that of the one at (2, 2), so the
    // tick has to look at the owner's code as well as for null.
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
    // Any direction but AufDerStelle marks the cell as in use and holds the dynamite back. The
    // count climbs from 1 to 13, drops to 9 and stands at 10 after 13 ticks; once the cell is at
    // rest, four more ticks are enough to reach 13 again.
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

namespace grubnik {
namespace {

using CreatureStepTest = celltest::CellTest;

// Stands in for a creature's steering: it never picks a new heading, so the tests below see only
// the stepping itself.
TRichtung KeepDirection(World&, TPFObject& creature) {
    return creature.Dir;
}

// Runs `ticks` walking steps of the creature at (x, y), following it from cell to cell.
TPFObject& Walk(World& world, TPFObject& creature, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // These tests call CreatureStep without Tick, so the helper has to set Cur itself before
        // each step.
        world.Cur = &creature;
        // Three pixels a tick for 8 ticks make 24, the width of one cell.
        CreatureStep(world, creature, code::Platz175, 3, 8, KeepDirection);
    }
    return creature;
}

TEST_F(CreatureStepTest, ClaimsTheCellAheadAndMovesInAfterACell) {
    TPFObject& flyer = Write(code::Flieger, 2, 2);
    flyer.Dir = TRichtung::NachRechts;
    Walk(*world, flyer, 1);
    EXPECT_EQ(world->At(3, 2).Code, code::Platz175);
    EXPECT_EQ(world->At(3, 2).Owner, &flyer);
    Walk(*world, flyer, 7);
    // Addresses are compared, not contents: the same object now sits in the new cell, so
    // references to a creature stay good while it walks.
    EXPECT_EQ(&world->At(3, 2), &flyer);
    EXPECT_EQ(flyer.PixelX, 3 * CellPixels);
    EXPECT_EQ(world->At(2, 2).Code, code::Leer);
}

TEST_F(CreatureStepTest, BlockedCreatureFacesTheWallAndAMineExplodes) {
    TPFObject& blocked = Write(code::Flieger, 2, 2);
    blocked.Dir = TRichtung::NachOben;
    Write(code::Mauer, 2, 1);
    Walk(*world, blocked, 1);
    EXPECT_EQ(blocked.Dir, TRichtung::NachObenStelle);
    TPFObject& miner = Write(code::Flieger, 5, 5);
    miner.Dir = TRichtung::NachLinks;
    Write(code::Mine, 4, 5);
    Walk(*world, miner, 1);
    // The blast goes into the mine's cell, while the creature stays in its own and merely stops.
    EXPECT_EQ(world->At(4, 5).Code, code::ExplosionGross);
    EXPECT_EQ(miner.Dir, TRichtung::AufDerStelle);
}

TEST_F(CreatureStepTest, TouchingTheStandingHeroKillsIt) {
    Write(code::Grubnik, 3, 2);
    TPFObject& flyer = Write(code::Flieger, 2, 2);
    flyer.Dir = TRichtung::NachRechts;
    Walk(*world, flyer, 1);
    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_EQ(flyer.Dir, TRichtung::NachRechts);  // it goes on
    EXPECT_EQ(flyer.PixelX, 2 * CellPixels + 3);
}

}  // namespace
}  // namespace grubnik
