// Glass, balloons and crates with content on tiny levels: glass on soft and hard ground, the
// balloon rising, rolling up and bursting, and crates sinking into walls and acid.
#include <set>
#include <string>

#include "engine/magic_walls.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

bool EverHolds(Scenario& s, int x, int y, ElementCode code, int limit) {
    for (int t = 0; t < limit; ++t) {
        s.Idle(1);
        if (s.CodeAt(x, y) == code) return true;
    }
    return false;
}

// Glass two cells above `ground` at (3, 3); `sides` fills the cells beside the glass's landing.
std::string GlassOn(std::string_view ground, std::string_view sides = "\"Felsen\"") {
    return MapLevel("HHHHHHH\nH__g__H\nH_sss_H\nH_sxs_H\nHHHHHHH\n",
                    "\"x\" = " + std::string(ground) + "\n\"s\" = " + std::string(sides));
}

struct GlassCase {
    std::string_view Ground, Sides;
    bool Shatters;
    std::string_view Sound;  // heard as it lands or comes to rest
};

class GlassLandingTest : public ::testing::TestWithParam<GlassCase> {};

TEST_P(GlassLandingTest, WholeOrShattered) {
    const GlassCase& c = GetParam();
    // The middle cell of the row above the ground must be free for the glass to fall into.
    std::string level = GlassOn(c.Ground, c.Sides);
    level.replace(level.find("H_sss_H"), 7, "H_s_s_H");
    Scenario s(level);
    const bool shattered = EverHolds(s, 3, 2, code::GlasKlirr, 30);
    EXPECT_EQ(shattered, c.Shatters);
    if (c.Shatters) {
        s.Idle(30);
        EXPECT_EQ(s.CodeAt(3, 2), code::Leer);
    } else {
        EXPECT_EQ(s.CodeAt(3, 2), code::Glas);
    }
    EXPECT_EQ(CountSounds(s, c.Sound), 1) << c.Sound;
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, GlassLandingTest,
    ::testing::Values(GlassCase{"\"Erde\"", "\"Felsen\"", false, "WAV_AUFTREFFEN"},
                      GlassCase{"\"Felsen\"", "\"Felsen\"", true, "WAV_GLASSKLIRR"},
                      // Resting on a diamant the glass only clinks...
                      GlassCase{"\"Diamant\"", "\"Felsen\"", false, "WAV_GLASSKLIRR"}));

// ...but rolling off it, the glass shatters.
TEST(GlassTest, ShattersWhenItRollsOffADiamant) {
    Scenario s(MapLevel("HHHHHHH\nH__g__H\nH_____H\nH__*__H\nHHHHHHH\n"));
    bool shattered = false;
    for (int t = 0; t < 30 && !shattered; ++t) {
        s.Idle(1);
        for (int y = 1; y <= 3; ++y) shattered |= s.CodeAt(3, y) == code::GlasKlirr;
    }
    EXPECT_TRUE(shattered);
    EXPECT_EQ(s.CodeAt(3, 3), code::Diamant);
}

TEST(GlassTest, GoesThroughMagicWall1AsGlassAndMagicWall2AsStein) {
    for (auto [wall, out] :
         {std::pair{"\"MagicWall1\"", code::Glas}, std::pair{"\"MagicWall2\"", code::Stein}}) {
        Scenario s(MapLevel("HHHHH\nHHgHH\nHH_HH\nHHwHH\nHH_HH\nHH_HH\nHH.HH\n",
                            "\"w\" = " + std::string(wall), "MagicWallZeit = 10"));
        s.Idle(60);
        EXPECT_EQ(s.CodeAt(2, 5), out) << wall;
        EXPECT_EQ(s.CodeAt(2, 1), code::Leer) << wall;
    }
}

// A balloon at (2, 3) under two free cells and `top` at (2, 1).
std::string BallonUnder(std::string_view top, std::string_view header = "") {
    return MapLevel("HHHHH\nHHtHH\nHH_HH\nHH_HH\nHHlHH\nHHHHH\n",
                    "\"l\" = \"Ballon\"\n\"t\" = " + std::string(top), header);
}

struct RiseCase {
    std::string_view Top;
    ElementCode Becomes;  // the balloon's cell below the top in the end
    std::string_view Sound;
};

class BallonRiseTest : public ::testing::TestWithParam<RiseCase> {};

TEST_P(BallonRiseTest, WhatTheBalloonRisesInto) {
    const RiseCase& c = GetParam();
    Scenario s(BallonUnder(c.Top));
    EXPECT_TRUE(EverHolds(s, 2, 2, c.Becomes, 60));
    EXPECT_EQ(s.CodeAt(2, 3), code::Leer);
    EXPECT_EQ(s.CodeAt(2, 4), code::Leer);
    if (!c.Sound.empty()) {
        EXPECT_EQ(CountSounds(s, c.Sound), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tops, BallonRiseTest,
                         ::testing::Values(RiseCase{"\"Zapfen\"", code::Diamant, "WAV_PLATZEN2"},
                                           RiseCase{"\"Pilz\"", code::ExplosionZufall, ""},
                                           RiseCase{"\"MauerFest\"", code::Ballon, ""}));

TEST(BallonTest, RisingIntoASwitchPressesIt) {
    Scenario s(BallonUnder("511"));
    s.Idle(40);
    EXPECT_EQ(s.CodeAt(2, 2), code::Ballon);
    EXPECT_TRUE(s.At(2, 1).State);
}

// 469: a time switch of five seconds.
TEST(BallonTest, RisingIntoATimeSwitchStartsIt) {
    Scenario s(BallonUnder("469"));
    s.Idle(30);
    EXPECT_EQ(s.CodeAt(2, 2), code::Ballon);
    EXPECT_EQ(s.At(2, 1).Timer2, 5);
    EXPECT_EQ(CountSounds(s, "WAV_ZEITSCH"), 1);
}

TEST(BallonTest, RisingIntoFliesStirsThem) {
    Scenario s(BallonUnder("\"Fliegen\"", "FliegenZeit = 5"));
    s.Idle(30);
    EXPECT_EQ(s.CodeAt(2, 2), code::Ballon);
    EXPECT_EQ(s.W().FliesActive, &s.At(2, 1));
    EXPECT_GT(s.At(2, 1).Timer, 0);
}

// The drop has claimed the cell above when the balloon ends its step below it: the drop is gone
// and the claimed cell blows up.
TEST(BallonTest, DropFallingOntoARisingBalloonBlowsUpItsClaim) {
    Scenario s(MapLevel("HHHHH\nHHtHH\nHH_HH\nHH_HH\nHH_HH\nHHlHH\nHHHHH\n",
                        "\"l\" = \"Ballon\"\n\"t\" = \"Tropfen\""));
    ElementCode before = s.CodeAt(2, 3);
    for (int t = 0; t < 30 && s.CodeAt(2, 3) != code::ExplosionZufall; ++t) {
        before = s.CodeAt(2, 3);
        s.Idle(1);
    }
    ASSERT_EQ(s.CodeAt(2, 3), code::ExplosionZufall);
    EXPECT_EQ(before, code::Platz177);
    EXPECT_EQ(s.CodeAt(2, 4), code::Ballon);
    EXPECT_EQ(s.CodeAt(2, 2), code::Leer);
}

// Under a BogenC with both sides free the balloon picks a side at random, and whatever the
// curve it ends exactly on its new cell.
TEST(BallonTest, RollsUpEitherWayOffABogenCAndEndsOnItsCell) {
    std::set<int> sides;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (int curve = 0; curve <= 3; ++curve) {
            Scenario s(MapLevel("HHHHHHH\nH__c__H\nH__l__H\nHHHHHHH\n",
                                "\"c\" = \"BogenC\"\n\"l\" = \"Ballon\""),
                       seed);
            s.At(3, 1).RollCurve = static_cast<std::uint8_t>(curve);
            s.Idle(20);
            int x = -1;
            for (int cx : {2, 4}) {
                if (s.CodeAt(cx, 1) == code::Ballon) x = cx;
            }
            ASSERT_NE(x, -1) << seed << " " << curve;
            sides.insert(x);
            EXPECT_EQ(s.At(x, 1).PixelX, x * CellPixels) << curve;
            EXPECT_EQ(s.At(x, 1).PixelY, CellPixels) << curve;
            EXPECT_EQ(s.CodeAt(3, 2), code::Leer);
        }
    }
    EXPECT_EQ(sides.size(), 2u);
}

struct CrateSinkCase {
    std::string_view Crate, Below, Header;
    ElementCode Out;  // what comes out under the wall (Leer for acid)
};

class CrateSinkTest : public ::testing::TestWithParam<CrateSinkCase> {};

TEST_P(CrateSinkTest, CrateSinksAndGivesItsContent) {
    const CrateSinkCase& c = GetParam();
    Scenario s(MapLevel("HHHHH\nHHkHH\nHHwHH\nHH_HH\nHH_HH\nHHHHH\n",
                        "\"k\" = " + std::string(c.Crate) + "\n\"w\" = " + std::string(c.Below),
                        c.Header));
    if (s.CodeAt(2, 2) == code::MagicWall3) ActivateChain(s.W(), s.At(2, 2));
    s.Idle(60);
    EXPECT_EQ(s.CodeAt(2, 1), code::Leer);
    EXPECT_EQ(s.CodeAt(2, 4), c.Out);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, CrateSinkTest,
    ::testing::Values(CrateSinkCase{"\"KisteRubin\"", "\"Filter\"", "", code::Rubin},
                      CrateSinkCase{"\"KisteBall\"", "\"MagicWall3\"", "", code::Ball},
                      CrateSinkCase{"\"KisteDiamant\"", "\"MagicWall2\"", "", code::Diamant},
                      CrateSinkCase{"\"KisteSmaragd\"", "\"SaeureM\"", "", code::Leer}));

}  // namespace
}  // namespace grubnik::scenario
