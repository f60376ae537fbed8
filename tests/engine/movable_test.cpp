// Movable objects on tiny levels: pushing every kind the hero may push, bombs and mines that fall
// and explode where they land, nuts that crack into diamonds, and the crate shake.
#include <string>
#include <vector>

#include "engine/cell_writes.h"
#include "engine/magic_walls.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

// Ticks until the cell holds `code`, or -1 within `limit`.
int TicksUntil(Scenario& s, int x, int y, ElementCode code, int limit = 100) {
    for (int t = 1; t <= limit; ++t) {
        s.Idle(1);
        if (s.CodeAt(x, y) == code) return t;
    }
    return -1;
}

struct PushCase {
    std::string_view Object;  // legend value
    std::string_view Keys;
    int ToX, ToY;  // where the object ends
};

class MovablePushTest : public ::testing::TestWithParam<PushCase> {};

// The hero at (3, 2) pushes the object at (4, 2) right or at (3, 3) down.
TEST_P(MovablePushTest, ObjectMovesOneCellAndKeepsItsCode) {
    const PushCase& c = GetParam();
    const bool down = c.Keys.front() == 'D';
    Scenario s(MapLevel(down ? "HHHHHHH\nHHHHHHH\nH__G__H\nH__x__H\nH_____H\nHHHHHHH\n"
                             : "HHHHHHH\nHHHHHHH\nH__Gx_H\nH%%%%%H\nHHHHHHH\n",
                        "\"x\" = " + std::string(c.Object)));
    const ElementCode code = down ? s.CodeAt(3, 3) : s.CodeAt(4, 2);
    s.Keys(c.Keys);
    s.Idle(14);
    EXPECT_EQ(s.CodeAt(c.ToX, c.ToY), code);
    EXPECT_EQ(s.W().Hero->X, down ? 3 : 4);
    EXPECT_EQ(s.W().Hero->Y, down ? 3 : 2);
    EXPECT_EQ(CountSounds(s, "WAV_SCHIEBEN"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MovablePushTest,
    ::testing::Values(PushCase{"\"Kiste\"", "R", 5, 2}, PushCase{"\"KisteRubin\"", "R", 5, 2},
                      PushCase{"\"Rampe1\"", "R", 5, 2}, PushCase{"\"Bombe\"", "R", 5, 2},
                      PushCase{"\"Nuss\"", "R", 5, 2}, PushCase{"\"Ballon\"", "R", 5, 2},
                      PushCase{"\"Kiste\"", "D", 3, 4}));

// An object two cells above `ground` at (2, 3).
std::string Drop(std::string_view object, std::string_view ground, std::string_view header = "") {
    return MapLevel("HHHHH\nHHxHH\nHH_HH\nHHgHH\nHHHHH\n",
                    "\"x\" = " + std::string(object) + "\n\"g\" = " + std::string(ground), header);
}

struct BlastCase {
    std::string_view Object, Ground;
    int BlastY;  // -1: no explosion, the object stays whole
};

class ExplosiveLandingTest : public ::testing::TestWithParam<BlastCase> {};

TEST_P(ExplosiveLandingTest, ExplodesWhereItLands) {
    const BlastCase& c = GetParam();
    Scenario s(Drop(c.Object, c.Ground));
    const ElementCode object = s.CodeAt(2, 1);
    bool exploded = false;
    for (int t = 0; t < 30 && !exploded; ++t) {
        s.Idle(1);
        for (int y = 1; y <= 3; ++y) {
            if (s.CodeAt(2, y) == code::ExplosionGross) {
                EXPECT_EQ(y, c.BlastY);
                exploded = true;
            }
        }
    }
    EXPECT_EQ(exploded, c.BlastY >= 0);
    if (c.BlastY < 0) {
        EXPECT_EQ(s.CodeAt(2, 2), object);
    }
}

INSTANTIATE_TEST_SUITE_P(BombsAndMines, ExplosiveLandingTest,
                         ::testing::Values(BlastCase{"\"Bombe\"", "\"Kiesel\"", 2},
                                           BlastCase{"\"Bombe\"", "\"Erde\"", 2},
                                           BlastCase{"\"Bombe\"", "\"Filter\"", 2},
                                           BlastCase{"\"Mine\"", "\"Erde\"", 2},
                                           BlastCase{"\"Bombe\"", "\"WippeL\"", -1},
                                           BlastCase{"\"Bombe\"", "\"Mine\"", 2}));

TEST(MovableTest, BombFallingOnAFlyersClaimTakesTheFlyerWithIt) {
    Scenario s(MapLevel("HHHHHHH\nH__b__H\nH_____H\nH_____H\nHHHHHHH\n"));
    s.Idle(7);
    // A flyer about to move into the cell below the bomb has claimed it.
    WriteCell(s.W(), code::Flieger, 4, 3, nullptr, true);
    WriteCell(s.W(), code::Platz175, 3, 3, &s.At(4, 3), false);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(3, 3), code::ExplosionGross);
    EXPECT_EQ(s.CodeAt(4, 3), code::Leer);
}

TEST(MovableTest, MagicWall2SwallowsBombsAndMinesWithoutExplosion) {
    for (const char* object : {"\"Bombe\"", "\"Mine\""}) {
        Scenario s(Drop(object, "\"MagicWall2\""));
        ActivateChain(s.W(), s.At(2, 3));
        s.Idle(40);
        for (int y = 1; y <= 2; ++y) EXPECT_EQ(s.CodeAt(2, y), code::Leer) << object << y;
        EXPECT_EQ(s.At(2, 3).Content, 0) << object;
        EXPECT_EQ(CountSounds(s, "WAV_EXPLODIEREN"), 0) << object;
    }
}

// Acid takes bombs and mines without a blast: they sink out of sight and the pool swallows.
TEST(MovableTest, BombsAndMinesSinkIntoAcidWithoutExplosion) {
    for (const char* object : {"\"Bombe\"", "\"Mine\""}) {
        Scenario s(Drop(object, "\"SaeureM\""));
        const TPFObject& acid = s.At(2, 3);
        bool swallowing = false;
        for (int t = 0; t < 40; ++t) {
            s.Idle(1);
            swallowing = swallowing || acid.AnimFirst == 5;
        }
        EXPECT_TRUE(swallowing) << object;
        for (int y = 1; y <= 2; ++y) EXPECT_EQ(s.CodeAt(2, y), code::Leer) << object << y;
        EXPECT_EQ(s.CodeAt(2, 3), code::SaeureM) << object;
        EXPECT_EQ(CountSounds(s, "WAV_EXPLODIEREN"), 0) << object;
        EXPECT_EQ(CountSounds(s, "WAV_PLUMPS"), 1) << object;
    }
}

// A nut breaks an oil lamp it falls on and drops into the lamp's cell once the lamp is gone.
TEST(MovableTest, NutBreaksAnOilLampAndFallsOnThroughIt) {
    Scenario s(Drop("\"Nuss\"", "\"Oellampe\""));
    EXPECT_GT(TicksUntil(s, 2, 3, code::OellampeAktiv), 0);
    s.Idle(80);
    EXPECT_EQ(s.CodeAt(2, 3), code::Nuss);
    EXPECT_EQ(s.CodeAt(2, 2), code::Leer);
    EXPECT_EQ(CountSounds(s, "WAV_GLASSKLIRR"), 1);
}

TEST(MovableTest, NutLandingOnFliesStirsThemAndRests) {
    Scenario s(Drop("\"Nuss\"", "\"Fliegen\"", "FliegenZeit = 5"));
    s.Idle(20);
    EXPECT_EQ(s.CodeAt(2, 2), code::Nuss);
    EXPECT_EQ(s.W().FliesActive, &s.At(2, 3));
    EXPECT_GT(s.At(2, 3).Timer, 0);
}

// A mine sinking into a working magic wall 1 is swallowed as well.
TEST(MovableTest, MineLandingOnMagicWall1SetsItOffAndVanishes) {
    Scenario s(Drop("\"Mine\"", "\"MagicWall1\"", "MagicWallZeit = 10"));
    s.Idle(40);
    EXPECT_EQ(s.W().MagicWallState, 2);
    for (int y = 1; y <= 2; ++y) EXPECT_EQ(s.CodeAt(2, y), code::Leer) << y;
    EXPECT_EQ(s.At(2, 3).Content, 0);
}

TEST(MovableTest, NutCracksOnASpikeAndBecomesADiamant) {
    Scenario s(Drop("\"Nuss\"", "\"Mauerspitze2\""));
    ASSERT_EQ(TicksUntil(s, 2, 2, code::NussKnack, 30), 8);
    EXPECT_EQ(CountSounds(s, "WAV_NUSSKNACK"), 1);
    // Its first visit is in the tick it cracks, so the 15th comes 14 ticks later.
    EXPECT_EQ(TicksUntil(s, 2, 2, code::Diamant, 30), 14);
}

TEST(MovableTest, StoneCracksANutThatThenGivesItsDiamant) {
    Scenario s(Drop("\"Stein\"", "\"Nuss\""));
    ASSERT_GT(TicksUntil(s, 2, 3, code::NussKnack, 30), 0);
    EXPECT_GT(TicksUntil(s, 2, 3, code::Diamant, 30), 0);
    EXPECT_EQ(s.CodeAt(2, 2), code::Stein);
}

TEST(MovableTest, NutFallsThroughMagicWall2AsADiamant) {
    Scenario s(
        MapLevel("HHHHH\nHHnHH\nHH_HH\nHHwHH\nHH_HH\nHH_HH\nHHHHH\n", "\"w\" = \"MagicWall2\""));
    s.Idle(60);
    EXPECT_EQ(s.CodeAt(2, 5), code::Diamant);
    EXPECT_EQ(s.CodeAt(2, 1), code::Leer);
}

// The crate shakes apart under the stone's weight, and the stone falls on into its cell.
TEST(MovableTest, StoneOnACrateShakesItApartWithOneSound) {
    Scenario s(Drop("\"Stein\"", "\"Kiste\""));
    s.Idle(9);
    EXPECT_EQ(s.CodeAt(2, 3), code::Kiste);
    EXPECT_GE(s.At(2, 3).AnimPhase, 0);
    s.Idle(20);
    EXPECT_EQ(s.CodeAt(2, 3), code::Stein);
    EXPECT_EQ(s.CodeAt(2, 2), code::Leer);
    EXPECT_EQ(CountSounds(s, "WAV_PLATZEN1"), 1);
}

}  // namespace
}  // namespace grubnik::scenario
