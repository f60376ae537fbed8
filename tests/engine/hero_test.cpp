// The hero on tiny levels: walking, digging, Ctrl, the cells it refuses, pushing, gates and doors,
// dynamite and its death.
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using tools::SoundRequest;

// Drives the hero with key scripts and checks, tick by tick, where it is, which pose it has and
// what its cells hold. A step first claims the target cell with a Platz code, moves the pixels,
// and changes the cell on the seventh tick; gates are jumped in one tick instead, and a push gives
// the direction to the object first. Script words last one tick each, with `C` for Ctrl, `S` for
// Shift, `E` for Escape and `-` for no key. Tick counts in the scripts are therefore exact, and
// adding a word shifts each later check.
struct WalkCase {
    const char* Keys;
    int X, Y;
};

class WalkTest : public ::testing::TestWithParam<WalkCase> {};

// Right and up finish their step one tick early: the last step tick runs at the new cell in the
// same scan. So two cells take 14 ticks that way and 15 ticks left or down.
TEST_P(WalkTest, EightTicksACellAndOneLessRightOrUp) {
    Scenario s(MapLevel(R"(
HHHHHHH
H_____H
H_____H
H__G__H
H_____H
H_____H
HHHHHHH
)"));
    s.Keys(GetParam().Keys);
    EXPECT_EQ(HeroCell(s), std::make_pair(GetParam().X, GetParam().Y));
}

// The counts sit on the edge of a cell change. To the right the second step starts on tick 8 and
// changes the cell on 7 + 7 = 14; to the left the first step still uses tick 8, so the second
// changes it on 8 + 7 = 15.
INSTANTIATE_TEST_SUITE_P(Steps, WalkTest,
                         ::testing::Values(WalkCase{"R*6", 3, 3}, WalkCase{"R*7", 4, 3},
                                           WalkCase{"R*14", 5, 3}, WalkCase{"U*14", 3, 1},
                                           WalkCase{"L*14", 2, 3}, WalkCase{"L*15", 1, 3},
                                           WalkCase{"D*14", 3, 4}, WalkCase{"D*15", 3, 5}));

TEST(HeroTest, PixelsAdvanceThreeATickAndTheCellChangesOnTheSeventh) {
    Scenario s(MapLevel(R"(
HHHHHH
H__G_H
HHHHHH
)"));
    s.Keys("L*6");
    EXPECT_EQ(s.W().Hero->X, 3);
    // Six ticks of three pixels. The hero still belongs to cell 3 here, and the Platz code keeps
    // cell 2 reserved for it.
    EXPECT_EQ(s.W().Hero->PixelX, 72 - 18);
    EXPECT_EQ(s.CodeAt(2, 1), code::Platz173);
    s.Keys("-");
    // The cell changes with three pixels still to go, so cell and pixels disagree until the next
    // tick.
    EXPECT_EQ(s.W().Hero->X, 2);
    EXPECT_EQ(s.CodeAt(3, 1), code::Leer);
    s.Keys("-");
    EXPECT_EQ(s.W().Hero->PixelX, 48);
    EXPECT_EQ(s.W().Hero->Dir, TRichtung::NachLinks);
    // The direction outlasts the arrival by one tick.
    s.Keys("-");
    EXPECT_EQ(s.W().Hero->Dir, TRichtung::AufDerStelle);
}

struct DigCase {
    const char* Ground;
    std::string_view Sound;
    // Needed only for a symbol the level has to define itself, such as `P`.
    const char* Legend = "";
};

class DigTest : public ::testing::TestWithParam<DigCase> {};

TEST_P(DigTest, HeroDigsInWithTheGroundsSound) {
    Scenario s(
        MapLevel(std::string("HHHH\nHG") + GetParam().Ground + "H\nHHHH\n", GetParam().Legend));
    s.Keys("R");
    // The ground gives way to the claim on the first tick, long before the hero is in the cell.
    EXPECT_EQ(s.CodeAt(2, 1), code::Platz174);
    s.Keys("-*7");
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
    ASSERT_FALSE(s.Sounds().Requests.empty());
    // Heard at the cell the hero digs from. Only the first request is compared, hence the check
    // above that there is one.
    EXPECT_EQ(s.Sounds().Requests.front(), (SoundRequest{1, GetParam().Sound, "at", 24, 24}));
}

INSTANTIATE_TEST_SUITE_P(Grounds, DigTest,
                         ::testing::Values(DigCase{":", "WAV_SCHNEE"}, DigCase{".", "WAV_ERDE"},
                                           DigCase{",", "WAV_ERDE"}, DigCase{"=", "WAV_KIESEL"},
                                           DigCase{"P", "WAV_SCHNEE", "\"P\" = \"Pilz\""}));

TEST(HeroTest, CtrlSnapsWithoutMovingButStillWalksIntoAQuestionMark) {
    Scenario s(MapLevel(R"(
HHHHHH
H:G*HH
HH?HHH
HHHHHH
)",
                        "", "Benoetigt = 5"));
    // Ctrl clears the snow at (1, 1) from where the hero stands, and unlike plain digging it makes
    // no sound.
    s.Keys("CL -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
    EXPECT_TRUE(s.Sounds().Requests.empty());

    s.Keys("CR");
    EXPECT_EQ(s.CodeAt(3, 1), code::Nehmen);
    EXPECT_EQ(s.W().Needed, 4);
    s.Keys("-*20");
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
    EXPECT_EQ(s.CodeAt(3, 1), code::Leer);  // the flash has emptied itself

    s.Keys("CL -*8");  // Leer with Ctrl: nothing
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
    // The question mark ignores Ctrl, so the same modifier that held the hero back now lets it
    // walk down.
    s.Keys("CD -*7");
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 2));
}

// One script and the cell it must end in, used for allowed moves as well as refused ones.
struct RefusalCase {
    const char* Map;
    const char* Keys;
    int X, Y;  // where the hero is afterwards
};

class LeerUnderFallingTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LeerUnderFallingTest, SidewaysIntoLeerUnderAFallingKindIsRefused) {
    Scenario s(MapLevel(GetParam().Map));
    // The arrow is down for one tick only, so the decision falls on the first tick; the seven
    // after it leave time for a step to finish.
    s.Keys(GetParam().Keys);
    EXPECT_EQ(HeroCell(s), std::make_pair(GetParam().X, GetParam().Y));
}

// All rows expect (2, 2), but for two reasons. In the first three the hero starts there and is
// refused, since a diamant, stone or `r` lies above the free cell beside it. In the last three it
// starts elsewhere and arrives: going up below a diamant, going down, and going sideways under
// snow, which does not fall.
INSTANTIATE_TEST_SUITE_P(
    Cells, LeerUnderFallingTest,
    ::testing::Values(RefusalCase{"HHHHH\nH*__H\nH_GHH\nHHHHH\n", "L -*7", 2, 2},
                      RefusalCase{"HHHHH\nH_HoH\nHHG_H\nHHHHH\n", "R -*7", 2, 2},
                      RefusalCase{"HHHHH\nH_HrH\nHHG_H\nHHHHH\n", "R -*7", 2, 2},
                      RefusalCase{"HHHHH\nH_*_H\nH___H\nH_G_H\nHHHHH\n", "U -*7", 2, 2},
                      RefusalCase{"HHHHH\nH_G_H\nH___H\nHHHHH\n", "D -*7", 2, 2},
                      RefusalCase{"HHHHH\nH_:_H\nH__GH\nHHHHH\n", "L -*7", 2, 2}));

struct PushCase {
    const char* Map;
    const char* Keys;
    bool Pushes;
};

class PushTest : public ::testing::TestWithParam<PushCase> {};

// The hero takes the pushing pose at once and hands the direction to the object.
TEST_P(PushTest, PushNeedsLeerBeyondAndForStonesGroundUnderneath) {
    Scenario s(MapLevel(GetParam().Map));
    const TPFObject& hero = *s.W().Hero;
    // Copied before the keys run, because `hero` refers to the live object and would be compared
    // with itself afterwards.
    const int x = hero.X, y = hero.Y;
    s.Keys(GetParam().Keys);
    if (GetParam().Pushes) {
        // The range check relies on the pushing directions lying together in the enum, from right
        // to down.
        EXPECT_GE(hero.Dir, TRichtung::NachRechtsDruck);
        EXPECT_LE(hero.Dir, TRichtung::NachUntenDruck);
        EXPECT_EQ(hero.AnimPhase, -1);
        // The pose follows from the enum value: pushing left shows frame 2, so its value is 7.
        // Reordering the directions would change the frames.
        EXPECT_EQ(hero.Frame, static_cast<int>(hero.Dir) - 5);
    } else {
        EXPECT_EQ(hero.Dir, TRichtung::AufDerStelle);
        EXPECT_EQ(std::make_pair(hero.X, hero.Y), std::make_pair(x, y));
    }
}

// A stone is refused with another stone beyond it, with a free cell under it, and upwards even
// into a free cell. The `k` object does go up, but only into Leer: snow beyond stops it.
INSTANTIATE_TEST_SUITE_P(Objects, PushTest,
                         ::testing::Values(PushCase{"HHHHHH\nHGo__H\nHHHHHH\n", "R", true},
                                           PushCase{"HHHHHH\nH_oGHH\nHHHHHH\n", "L", true},
                                           PushCase{"HHHHHH\nHGooHH\nHHHHHH\n", "R", false},
                                           PushCase{"HHHHHH\nHGo__H\nHH_HHH\n", "R", false},
                                           PushCase{"HHHHHH\nHH_HHH\nHHoHHH\nHHGHHH\nHHHHHH\n", "U",
                                                    false},
                                           PushCase{"HHHHHH\nHGb__H\nHHHHHH\n", "R", true},
                                           PushCase{"HHHH\nH_HH\nHkHH\nHGHH\nHHHH\n", "U", true},
                                           PushCase{"HHHH\nH:HH\nHkHH\nHGHH\nHHHH\n", "U", false}));

TEST(HeroTest, PushedStoneReceivesTheDirection) {
    Scenario s(MapLevel(R"(
HHHHHH
H_oG_H
HHHHHH
)"));
    s.Keys("L");
    EXPECT_EQ(s.W().Hero->Dir, TRichtung::NachLinksDruck);
    EXPECT_EQ(s.W().Hero->Frame, 2);
    // The stone gets the plain direction in the same tick in which the hero takes the pushing one.
    EXPECT_EQ(s.At(2, 1).Dir, TRichtung::NachLinks);
}

TEST(HeroTest, PushedStoneGoesOneCellAndTheHeroFollowsIntoItsPlace) {
    Scenario s(MapLevel(R"(
HHHHHH
HGo__H
HHHHHH
)"));
    // One tick of the key is enough: the stone goes from 2 to 3 and rests there although cell 4 is
    // free, and within 11 ticks the hero stands exactly on cell 2.
    s.Keys("R -*10");
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
    EXPECT_EQ(s.W().Hero->PixelX, 2 * CellPixels);
    EXPECT_EQ(s.CodeAt(3, 1), code::Stein);
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
    s.Keys("-");
    EXPECT_EQ(s.W().Hero->Dir, TRichtung::AufDerStelle);
}

struct GateCase {
    ElementCode Gate;
    int Key;             // Keys index 0..5, 6 for one Schluessel7, -1 for none
    const char* Beyond;  // map symbol just beyond the gate
    bool Passes;
    // Looked at only for gates that let the hero pass; a refused one must stay silent in any case.
    bool DoorSound;
};

class GateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateTest, HeroJumpsOverAGateItMayPassIntoLeerBeyond) {
    const GateCase& c = GetParam();
    Scenario s(MapLevel(std::string("HHHHHH\nHGt") + c.Beyond + "_H\nHHHHHH\n",
                        "\"t\" = " + std::to_string(c.Gate)));
    // The key is put straight into the world, so the level needs no key to pick up first.
    if (c.Key >= 0 && c.Key < 6) s.W().Keys[static_cast<std::size_t>(c.Key)] = true;
    if (c.Key == 6) s.W().Key7Count = 1;
    s.Keys("R");
    if (!c.Passes) {
        EXPECT_EQ(HeroCell(s), std::make_pair(1, 1));
        EXPECT_TRUE(s.Sounds().Requests.empty());
        // A refused passage must not use up the counted key, as with Tor7 and a wall beyond.
        EXPECT_EQ(s.W().Key7Count, c.Key == 6 ? 1 : 0);
        return;
    }
    // From cell 1 to cell 3 within the one tick of the key, pixels included; the gate at 2 keeps
    // its code.
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
    EXPECT_EQ(s.W().Hero->PixelX, 3 * CellPixels);
    EXPECT_EQ(s.W().Hero->Dir, TRichtung::HinterTuer);
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
    EXPECT_EQ(s.CodeAt(2, 1), c.Gate);
    // Holds for each passing row: a counted key is spent by the passage, and the other rows never
    // had one.
    EXPECT_EQ(s.W().Key7Count, 0);
    if (c.DoorSound) {
        EXPECT_EQ(s.Sounds().Names(), (std::vector<std::string_view>{"WAV_TUERE"}));
    }
    // Cell 4 is free, but six ticks are too few for a cell change to the right. The resting
    // direction is what shows that no step has begun.
    s.Keys("R*6");  // behind the door the keys wait
    EXPECT_EQ(s.W().Hero->Dir, TRichtung::AufDerStelle);
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
}

// The hero comes from the left in all rows, so DrehtuerR lets it through and DrehtuerL does not.
// Tor1 wants exactly its own key, Tor8 wants none, and Tor9 stays shut even with the first key.
INSTANTIATE_TEST_SUITE_P(Gates, GateTest,
                         ::testing::Values(GateCase{code::Tor1, 0, "_", true, true},
                                           GateCase{code::Tor1, -1, "_", false, false},
                                           GateCase{code::Tor1, 1, "_", false, false},
                                           GateCase{code::Tor1, 0, "o", false, false},
                                           GateCase{code::TorVerdeckt2, 1, "_", true, true},
                                           GateCase{code::Tor6, 5, "_", true, true},
                                           GateCase{code::TorVerdeckt7, 6, "_", true, true},
                                           GateCase{code::Tor7, 6, "H", false, false},
                                           GateCase{code::Tor8, -1, "_", true, true},
                                           GateCase{code::Tor9, 0, "_", false, false},
                                           GateCase{code::DrehtuerR, -1, "_", true, false},
                                           GateCase{code::DrehtuerL, -1, "_", false, false}));

TEST(HeroTest, DoorsPassWhenTheirStateIsOpen) {
    Scenario s(MapLevel(R"(
HHHHHHHH
HGs_t__H
HHHHHHHH
)",
                        R"("s" = 523
"t" = 524)"));
    // The two codes must start with opposite states, or the walk below would prove nothing.
    ASSERT_TRUE(s.At(2, 1).State);
    ASSERT_FALSE(s.At(4, 1).State);
    // The first arrow jumps the open door to cell 3, and the eight idle ticks let the wait behind
    // it pass. The second arrow then meets the shut door at 4.
    s.Keys("R -*8 R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
}

TEST(HeroTest, TrapdoorCountsItsPassagesAndShutsAfterTheLast) {
    Scenario s(MapLevel(R"(
HHHHHH
H_t_GH
HHHHHH
)",
                        R"("t" = 268)"));
    const TPFObject& door = s.At(2, 1);
    ASSERT_EQ(door.Code, code::FalltorN);
    ASSERT_EQ(door.Frame, 10);
    // The first arrow only walks from 4 to 3; the second jumps the door and lands on 1.
    s.Keys("L -*8 L -*8");  // walks to the door, then over it
    EXPECT_EQ(HeroCell(s), std::make_pair(1, 1));
    EXPECT_EQ(door.Frame, 9);
    // One passage is left. The way back uses it and turns the door into FalltorZ, which refuses
    // the third try.
    EXPECT_EQ(door.Param, 1);
    s.Keys("R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
    EXPECT_EQ(s.CodeAt(2, 1), code::FalltorZ);
    s.Keys("L -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
}

TEST(HeroTest, ShiftWithAnArrowLightsAStickLeftBehindInTheCell) {
    Scenario s(MapLevel(R"(
HHHHHH
HG___H
H____H
HHHHHH
)"));
    s.W().Dynamite = 2;
    s.Keys("SR");
    // The fuse starts on the tick of the key and remembers the cell the hero is leaving, although
    // the hero still stands in it.
    EXPECT_EQ(s.W().FuseCount, 1);
    EXPECT_EQ(s.W().Dynamite, 1);
    EXPECT_EQ(std::make_pair(s.W().FuseX, s.W().FuseY), std::make_pair(1, 1));
    s.Keys("-*6");
    // The stick appears only on tick 7, when the hero has changed to the next cell.
    EXPECT_EQ(s.CodeAt(1, 1), code::DynamitPlatz);
    s.Keys("- SD");  // turning with Shift while the fuse burns lights nothing
    EXPECT_EQ(s.W().Dynamite, 1);
    s.Keys("-*4");
    // The fuse counts one a tick from tick 1: 1 + 6 + 2 + 4 = 13. The next tick sets the stick
    // burning.
    EXPECT_EQ(s.W().FuseCount, 13);
    EXPECT_EQ(s.At(1, 1).Code, code::DynamitPlatz);
    s.Keys("-");
    EXPECT_EQ(s.At(1, 1).Code, code::DynamitBrennt);
    std::vector<SoundRequest> ticks;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == "WAV_TICK") ticks.push_back(r);
    }
    // The ticking comes eight ticks apart and from the stick's cell, not from the hero, which has
    // moved on.
    EXPECT_EQ(ticks, (std::vector<SoundRequest>{{2, "WAV_TICK", "at", 24, 24},
                                                {10, "WAV_TICK", "at", 24, 24}}));
}

TEST(HeroTest, ShiftWithoutDynamiteJustWalks) {
    Scenario s(MapLevel(R"(
HHHHHH
HG___H
HHHHHH
)"));
    // Seven ticks bring the hero to cell 2 as without Shift, and nothing is left behind.
    s.Keys("SR -*6");
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
    EXPECT_EQ(s.W().FuseCount, 0);
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
}

TEST(HeroTest, EscapeWhileWalkingExplodesTheHeroWhileTheGridKeepsIt) {
    Scenario s(MapLevel(R"(
HHHHHH
HG___H
HHHHHH
)"));
    s.Keys("R*3 E");
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_FALSE(s.W().Running);
    // The object in the cell explodes while the world's own `CodeAt` still answers Grubnik, so the
    // two must be read separately.
    EXPECT_EQ(s.At(1, 1).Code, code::ExplosionGross);
    EXPECT_EQ(s.W().CodeAt(1, 1), code::Grubnik);
    EXPECT_EQ(s.CodeAt(2, 1), code::Leer);  // the claimed cell is given up
    ASSERT_FALSE(s.Sounds().Requests.empty());
    // Three ticks of three pixels put the hero at 24 + 9 = 33; it screams there on tick 4, between
    // two cells.
    EXPECT_EQ(s.Sounds().Requests.front(), (SoundRequest{4, "WAV_SCHREI", "at", 33, 24}));
}

TEST(HeroTest, HeroSteppingIntoAcidSinksScreamsAndIsGone) {
    Scenario s(MapLevel(R"(
HHHH
HGHH
H~HH
HHHH
)"));
    s.Keys("D");
    const TPFObject& hero = *s.W().Hero;
    EXPECT_TRUE(hero.Sinking);
    // Sinking claims nothing: the acid keeps its code and the hero still counts for the cell
    // above.
    EXPECT_EQ(s.CodeAt(1, 2), code::SaeureM);
    s.Idle(23);
    // `hero` refers into the world, so make sure it is still the hero before its fields are read.
    ASSERT_NE(s.W().Hero, nullptr);
    // The hero sinks one pixel a tick from tick 2, which makes 23 by tick 24; nothing of it is
    // drawn any more, but it is removed one tick later.
    EXPECT_EQ(hero.PixelY, 24 + 23);
    EXPECT_EQ(hero.DrawHeight, 0);
    s.Idle(1);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_FALSE(s.W().Running);
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
    // Here the world's grid is emptied as well, unlike after Escape.
    EXPECT_EQ(s.W().CodeAt(1, 1), code::Leer);
    std::vector<SoundRequest> heard;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == "WAV_SCHREI" || r.Name == "WAV_PLUMPS") heard.push_back(r);
    }
    // Both sounds use the height reached on the tick before: 24 + 12 = 36 for the scream on tick
    // 14 and 24 + 23 = 47 for the splash on tick 25.
    EXPECT_EQ(heard, (std::vector<SoundRequest>{{14, "WAV_SCHREI", "at", 24, 36},
                                                {25, "WAV_PLUMPS", "voice", 24, 47}}));
}

TEST(HeroTest, AcidIsAWallExceptFromAbove) {
    Scenario s(MapLevel(R"(
HHHHH
HG~HH
HHHHH
)"));
    // Nine ticks are more than a step needs, so the acid has really refused the hero from the
    // side.
    s.Keys("R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(1, 1));
    EXPECT_FALSE(s.W().Hero->Sinking);
}

TEST(HeroTest, MineAndHiddenMineExplodeWhenWalkedInto) {
    Scenario s(MapLevel(R"(
HHHHH
HmGuH
HHHHH
)",
                        R"("u" = "ErdeMine")"));
    // The mine goes off on the tick of the key without the hero entering its cell, so the other
    // one can be tried on the very next tick.
    s.Keys("L");
    EXPECT_EQ(s.At(1, 1).Code, code::ExplosionGross);
    s.Keys("R");
    EXPECT_EQ(s.At(3, 1).Code, code::ExplosionGross);
    // Read after two ticks in all; it says nothing about what the explosions do later.
    EXPECT_EQ(HeroCell(s), std::make_pair(2, 1));
}

TEST(HeroTest, WalkingIntoFliesStirsThemAndStays) {
    Scenario s(MapLevel(R"(
HHHH
HGyH
HHHH
)",
                        R"("y" = "Fliegen")", "FliegenZeit = 3"));
    s.Keys("R -*7");
    EXPECT_EQ(HeroCell(s), std::make_pair(1, 1));
    // Compares addresses: the active flies must be the very object in that cell.
    EXPECT_EQ(s.W().FliesActive, &s.At(2, 1));
}

}  // namespace
}  // namespace grubnik::scenario
