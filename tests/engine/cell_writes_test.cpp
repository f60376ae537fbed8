// The cell writes: what each one stores, when it clears the picture, how it treats the hero,
// claims, owners and gate records, and the hero's death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/hero.h"
#include "tests/engine/cell_test_world.h"

namespace grubnik {
namespace {

using celltest::CellTest;
using Calls = std::vector<std::string>;

// The stone is active, so its old picture is cleared before the new one is drawn. Erde is simply
// drawn over. With the last argument false, nothing reaches the renderer.
TEST_F(CellTest, SetCellClearsThePictureOfActiveObjectsFirst) {
    Write(code::Stein, 3, 4);
    renderer.Calls.clear();
    SetCell(*world, code::Diamant, 3, 4, nullptr, true);
    EXPECT_EQ(renderer.Calls, (Calls{"clear 3,4", "draw 3,4"}));

    Write(code::Erde, 5, 4);
    renderer.Calls.clear();
    SetCell(*world, code::Schnee, 5, 4, nullptr, true);
    EXPECT_EQ(renderer.Calls, (Calls{"draw 5,4"}));

    renderer.Calls.clear();
    SetCell(*world, code::Schnee, 5, 4, nullptr, false);
    EXPECT_EQ(renderer.Calls, Calls{});
}

// For some codes the last argument does not decide. Hard ice is drawn and Leer is cleared although
// it is false, while the placeholder Platz174 is not drawn although it is true.
TEST_F(CellTest, LeerAndHardIceReachThePictureWithoutBeingAsked) {
    WriteCell(*world, code::Harteis, 2, 2, nullptr, false);
    WriteCell(*world, code::Leer, 3, 2, nullptr, false);
    WriteCell(*world, code::Platz174, 4, 2, nullptr, true);
    EXPECT_EQ(renderer.Calls, (Calls{"draw 2,2", "clear 3,2"}));
}

// A creature drawn by its set-up is heard like one redrawn by its own move; unasked, it is
// neither drawn nor placed.
TEST_F(CellTest, RedrawnCreatureReportsItsPositionToItsSoundList) {
    EXPECT_CALL(sound, RegisterPosition(SoundListKind::Flyers, 3 * 24, 4 * 24)).Times(1);
    EXPECT_CALL(sound, RegisterPosition(SoundListKind::Cutters, 5 * 24, 4 * 24)).Times(0);
    Write(code::Flieger, 3, 4);
    WriteCell(*world, code::Fraese1, 5, 4, nullptr, false);
}

// SetCell changes only the object, so the code grid still says Leer while the object already
// burns. Code that needs both to agree must use WriteCell.
TEST_F(CellTest, SetCellLeavesTheCodeGridWriteCellSetsIt) {
    SetCell(*world, code::DynamitBrennt, 2, 3, nullptr, true);
    EXPECT_EQ(world->At(2, 3).Code, code::DynamitBrennt);
    EXPECT_EQ(world->CodeAt(2, 3), code::Leer);
    WriteCell(*world, code::Erde, 2, 3, nullptr, true);
    EXPECT_EQ(world->CodeAt(2, 3), code::Erde);
}

TEST_F(CellTest, SetUpResetsPositionAndStoresOwner) {
    TPFObject& owner = Write(code::Stein, 1, 1);
    TPFObject& obj = world->At(6, 7);
    // Left-over movement is put into the cell first. Without the reset, a new object would start
    // shifted, moving or sinking because of what was there before.
    obj.PixelX = 5;
    obj.Dir = TRichtung::NachLinks;
    obj.Sinking = true;
    WriteCell(*world, code::Platz167, 6, 7, &owner, true);
    EXPECT_EQ(obj.PixelX, 6 * CellPixels);
    EXPECT_EQ(obj.PixelY, 7 * CellPixels);
    EXPECT_EQ(obj.Dir, TRichtung::AufDerStelle);
    EXPECT_FALSE(obj.Sinking);
    EXPECT_EQ(obj.Owner, &owner);
    EXPECT_TRUE(obj.Placeholder);
    EXPECT_EQ(obj.Timer2, 10);
}

TEST_F(CellTest, QuestionMarkTakesItsTextFromTheCellParameters) {
    world->Info.CellParams[CellIndex(4, 5)] = 3;
    EXPECT_EQ(Write(code::Fragezeichen, 4, 5).TextIndex, 3);
    EXPECT_TRUE(world->At(4, 5).Collectable);
    // The cell parameter is read only while a question mark is being set up. The stone leaves
    // TextIndex at 3 although the parameter is now 7, so a value in that field does not prove that
    // the cell holds a question mark.
    world->Info.CellParams[CellIndex(4, 5)] = 7;
    EXPECT_EQ(Write(code::Stein, 4, 5).TextIndex, 3);  // other codes leave it alone
}

// A call for any object but the owner must change nothing, so that one mover cannot wipe out a
// cell claimed by another. For the owner, the object, the code grid and the owner link are all
// cleared.
TEST_F(CellTest, ClearIfOwnerClearsOnlyForItsOwner) {
    TPFObject& mover = Write(code::Stein, 4, 3);
    TPFObject& other = Write(code::Bombe, 6, 3);
    Write(code::Platz167, 4, 4, &mover);

    ClearIfOwner(*world, 4, 4, &other);
    EXPECT_EQ(world->At(4, 4).Code, code::Platz167);
    EXPECT_EQ(world->CodeAt(4, 4), code::Platz167);

    ClearIfOwner(*world, 4, 4, &mover);
    EXPECT_EQ(world->At(4, 4).Code, code::Leer);
    EXPECT_EQ(world->CodeAt(4, 4), code::Leer);
    EXPECT_EQ(world->At(4, 4).Owner, nullptr);
}

TEST_F(CellTest, ReleaseClaimClearsTheClaimedCellAndForgetsIt) {
    TPFObject& mover = Write(code::Stein, 4, 3);
    // The claim is linked on both sides: the placeholder names the mover as its owner, and the
    // mover points to the placeholder.
    mover.ClaimA = &Write(code::Platz167, 4, 4, &mover);
    // The pointer is passed by reference, so the call can also set the mover's own field to null.
    // That makes a second release harmless.
    ReleaseClaim(*world, mover.ClaimA);
    EXPECT_EQ(mover.ClaimA, nullptr);
    EXPECT_EQ(world->At(4, 4).Code, code::Leer);
    EXPECT_EQ(world->CodeAt(4, 4), code::Leer);

    ReleaseClaim(*world, mover.ClaimA);  // an empty reference is left alone
    EXPECT_EQ(mover.ClaimA, nullptr);
}

// The claims must go with the object that made them. Otherwise the placeholders would go on
// blocking their cells with no mover left to free them.
TEST_F(CellTest, RewritingAnObjectReleasesItsClaims) {
    TPFObject& mover = Write(code::Stein, 4, 3);
    mover.ClaimA = &Write(code::Platz167, 4, 4, &mover);
    mover.ClaimB = &Write(code::Platz173, 5, 4, &mover);
    Write(code::Diamant, 4, 3);
    EXPECT_EQ(mover.ClaimA, nullptr);
    EXPECT_EQ(mover.ClaimB, nullptr);
    EXPECT_EQ(world->CodeAt(4, 4), code::Leer);
    EXPECT_EQ(world->CodeAt(5, 4), code::Leer);
}

TEST_F(CellTest, WriteCellKeepFrameKeepsTheFrameShown) {
    TPFObject& obj = Write(code::Diamant, 3, 3);
    // Frame 6 is set by hand so that it can be recognised after the write. The code changes in the
    // object and in the grid, and the picture is cleared and redrawn, but with this frame.
    obj.Frame = 6;
    renderer.Calls.clear();
    WriteCellKeepFrame(*world, code::Smaragd, 3, 3, nullptr);
    EXPECT_EQ(obj.Code, code::Smaragd);
    EXPECT_EQ(world->CodeAt(3, 3), code::Smaragd);
    EXPECT_EQ(obj.Frame, 6);
    EXPECT_EQ(renderer.Calls, (Calls{"clear 3,3", "draw 3,3"}));
}

// The link to the gate is removed from the object and from the gate grid. The record itself is a
// local variable of this test, so ClearCell must not delete it.
TEST_F(CellTest, ClearCellEmptiesTheGateButKeepsTheRecord) {
    TPFGate gate;
    world->GateGrid[CellIndex(2, 2)] = &gate;
    SetCellWithGate(*world, code::SGate, 2, 2, &gate, true, true);
    EXPECT_EQ(world->At(2, 2).Gate, &gate);
    ClearCell(*world, 2, 2);
    EXPECT_EQ(world->At(2, 2).Gate, nullptr);
    EXPECT_EQ(world->GateGrid[CellIndex(2, 2)], nullptr);
    EXPECT_EQ(world->At(2, 2).Code, code::Leer);
}

TEST_F(CellTest, SetCellWithGateStartsTheLightAndReleasesClaimsOnlyWhenAsked) {
    world->Params.LichtZeit = 7;
    SetCellWithGate(*world, code::LichtschalterAn, 3, 3, nullptr, true, true);
    // The light time of 7 becomes 7 * 50 = 350 in the timer.
    EXPECT_EQ(world->LightTimer, 350);
    EXPECT_EQ(world->At(3, 3).Frame, 1);

    TPFObject& mover = Write(code::Stein, 5, 5);
    mover.ClaimA = &Write(code::Platz167, 5, 6, &mover);
    // The fifth argument decides about claims. With false, the mover's object is rewritten but its
    // placeholder and the link to it stay. The same write with true then frees them.
    SetCellWithGate(*world, code::Erde, 5, 5, nullptr, false, true);
    EXPECT_NE(mover.ClaimA, nullptr);
    EXPECT_EQ(world->CodeAt(5, 6), code::Platz167);
    SetCellWithGate(*world, code::Erde, 5, 5, nullptr, true, true);
    EXPECT_EQ(mover.ClaimA, nullptr);
    EXPECT_EQ(world->CodeAt(5, 6), code::Leer);
}

TEST_F(CellTest, WritingOverTheHeroKillsItUnlessATeleportIsUnderWay) {
    TPFObject& hero = Write(code::Grubnik, 4, 4);
    TPFObject& target = Write(code::SGate, 8, 8);
    // While a teleport target is set, overwriting the hero counts as leaving the cell: Hero
    // becomes null, but the run goes on.
    world->TeleportTarget = &target;
    Write(code::Leer, 4, 4);
    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_TRUE(world->Running);

    // With no target, the same kind of write is a death. The hero screams at 4 * 24 = 96, the run
    // ends, and the cell holds the stone, not an explosion.
    world->TeleportTarget = nullptr;
    Write(code::Grubnik, 4, 4);
    EXPECT_EQ(world->Hero, &hero);
    EXPECT_CALL(sound, PlayAt(SoundId::WAV_SCHREI, 96, 96));
    Write(code::Stein, 4, 4);
    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_FALSE(world->Running);
    EXPECT_EQ(hero.Code, code::Stein);
}

// The hero's Platz173 and Platz174 cells next to it are freed. The one at 7,7 is too far away to
// be found that way and is freed because its position is passed in. Platz167 stays, although the
// hero owns it too.
TEST_F(CellTest, HeroDiesIntoABigExplosionAndFreesItsSteps) {
    TPFObject& hero = Write(code::Grubnik, 4, 4);
    Write(code::Platz173, 5, 4, &hero);
    Write(code::Platz174, 3, 5, &hero);
    Write(code::Platz174, 7, 7, &hero);  // where a falling stone hit it
    Write(code::Platz167, 4, 3, &hero);
    EXPECT_CALL(sound, PlayAt(SoundId::WAV_SCHREI, 96, 96));
    HeroDies(*world, 7, 7);

    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_FALSE(world->Running);
    EXPECT_EQ(hero.Code, code::ExplosionGross);
    EXPECT_EQ(world->CodeAt(4, 4), code::Grubnik);  // until the explosion clears the cell
    EXPECT_EQ(world->At(5, 4).Code, code::Leer);
    EXPECT_EQ(world->At(3, 5).Code, code::Leer);
    EXPECT_EQ(world->At(7, 7).Code, code::Leer);
    EXPECT_EQ(world->At(4, 3).Code, code::Platz167);
}

// A sinking hero leaves no explosion, so the object and the code grid are both emptied at once.
// The position -1,-1 means that there is no further cell to free.
TEST_F(CellTest, SinkingHeroVanishesWithoutExplosion) {
    TPFObject& hero = Write(code::Grubnik, 4, 4);
    hero.Sinking = true;
    // Times(0) is needed because the NiceMock would otherwise let a scream pass unnoticed.
    EXPECT_CALL(sound, PlayAt(::testing::_, ::testing::_, ::testing::_)).Times(0);
    HeroDies(*world, -1, -1);
    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_FALSE(world->Running);
    EXPECT_EQ(hero.Code, code::Leer);
    EXPECT_EQ(world->CodeAt(4, 4), code::Leer);
}

// HeroDies must cope with a null Hero. It still frees the cell passed to it, even though that
// placeholder has no owner, and it stops the run.
TEST_F(CellTest, HeroDiesWithoutAHeroOnlyEndsTheRun) {
    Write(code::Platz173, 2, 2);
    HeroDies(*world, 2, 2);
    EXPECT_EQ(world->At(2, 2).Code, code::Leer);
    EXPECT_FALSE(world->Running);
}

}  // namespace
}  // namespace grubnik
