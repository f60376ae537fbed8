// Magic walls and the filter on tiny levels: what comes out below, when the walls work and for how
// long, the chains with their counted loops, and contents that are lost.
#include <string>
#include <vector>

#include "engine/cell_writes.h"
#include "engine/magic_walls.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using tools::SoundRequest;

int CountRequests(Scenario& s, std::string_view name, std::string_view how) {
    int n = 0;
    for (const SoundRequest& r : s.Sounds().Requests) n += r.Name == name && r.How == how;
    return n;
}

// An object two cells above a wall row, room below the wall for what comes out.
std::string WallLevel(std::string_view falling, std::string_view wall, std::string_view header = "",
                      std::string_view below = "\"Leer\"") {
    return MapLevel(R"(
HHHHHHH
H__x__H
H_____H
H_www_H
H__y__H
H_____H
HHHHHHH
)",
                    "\"x\" = " + std::string(falling) + "\n\"w\" = " + std::string(wall) +
                        "\n\"y\" = " + std::string(below),
                    header);
}

// Ticks until the cell holds `code`, or -1 within `limit`.
int TicksUntil(Scenario& s, int x, int y, ElementCode code, int limit = 200) {
    for (int t = 1; t <= limit; ++t) {
        s.Idle(1);
        if (s.CodeAt(x, y) == code) return t;
    }
    return -1;
}

TEST(MagicWallTest, StoneSetsOffTheWholeRowAndComesOutAsDiamant) {
    Scenario s(WallLevel("\"Stein\"", "\"MagicWall2\""));
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(s.At(x, 3).Timer, -1);
    // Two cells of falling, one of sinking, then the content slides out for seven ticks.
    const int landed = TicksUntil(s, 3, 2, code::Stein);
    ASSERT_GT(landed, 0);
    const int out = TicksUntil(s, 3, 4, code::Diamant);
    EXPECT_EQ(out, 8 + 8) << "sinking step, then the claim and seven sliding steps";
    for (int x = 2; x <= 4; ++x) EXPECT_GT(s.At(x, 3).Timer, 0) << x;
    EXPECT_EQ(CountRequests(s, "WAV_MAGICWALL2", "loop"), 3);
    EXPECT_EQ(s.CodeAt(3, 2), code::Leer);
    // The diamant falls on and rests on the floor.
    s.Idle(30);
    EXPECT_EQ(s.CodeAt(3, 5), code::Diamant);
}

TEST(MagicWallTest, OneActivationWorksFortySixTicksAndRestsOnFrameThree) {
    for (const char* wall : {"\"MagicWall2\"", "\"Filter\""}) {
        Scenario s(WallLevel("\"Leer\"", wall));
        ActivateChain(s.W(), s.At(2, 3));
        s.Idle(46);
        EXPECT_GE(s.At(4, 3).Timer, 0) << wall;
        EXPECT_GE(s.At(4, 3).AnimPhase, 0) << wall;
        s.Idle(1);
        for (int x = 2; x <= 4; ++x) {
            EXPECT_EQ(s.At(x, 3).Timer, -1) << wall << x;
            EXPECT_EQ(s.At(x, 3).AnimPhase, -1) << wall << x;
            EXPECT_EQ(s.At(x, 3).Frame, 3) << wall << x;
        }
        const std::string_view loop =
            s.At(2, 3).Code == code::Filter ? "WAV_FILTER" : "WAV_MAGICWALL2";
        EXPECT_EQ(CountRequests(s, loop, "loop"), 3) << wall;
        EXPECT_EQ(CountRequests(s, loop, "stop"), 3) << wall;
    }
}

struct ThroughCase {
    std::string_view Falling, Wall, Header;
    ElementCode Out;  // what rests below the wall in the end (Leer: nothing came out)
};

class ThroughWallTest : public ::testing::TestWithParam<ThroughCase> {};

TEST_P(ThroughWallTest, WhatComesOutBelow) {
    const ThroughCase& c = GetParam();
    Scenario s(WallLevel(c.Falling, c.Wall, c.Header));
    s.Idle(80);
    EXPECT_EQ(s.CodeAt(3, 5), c.Out);
    EXPECT_EQ(s.CodeAt(3, 4), code::Leer);
    EXPECT_EQ(s.At(3, 3).Content, 0);
    EXPECT_EQ(s.CodeAt(3, 1), code::Leer);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, ThroughWallTest,
    ::testing::Values(ThroughCase{"\"Diamant\"", "\"MagicWall2\"", "", code::Smaragd},
                      ThroughCase{"\"Diamant\"", "\"MagicWall1\"", "MagicWallZeit = 10",
                                  code::Ball},
                      ThroughCase{"\"Rubin\"", "\"MagicWall2\"", "", code::Ball},
                      ThroughCase{"\"Ball\"", "\"MagicWall1\"", "MagicWallZeit = 10", code::Stein},
                      ThroughCase{"\"Rubin\"", "\"Filter\"", "", code::Leer},
                      ThroughCase{"\"Rubin\"", "\"Filter\"", "FilterRubin = true", code::Rubin},
                      ThroughCase{"\"Stein\"", "\"Filter\"", "FilterStein = true", code::Stein}));

TEST(MagicWallTest, ContentIsLostOverABlockedCell) {
    Scenario s(WallLevel("\"Stein\"", "\"MagicWall2\"", "", "\"Felsen\""));
    s.Idle(40);
    EXPECT_EQ(s.CodeAt(3, 4), code::Felsen);
    EXPECT_EQ(s.At(3, 3).Content, 0);
    EXPECT_EQ(s.CodeAt(3, 1), code::Leer);
    EXPECT_EQ(s.CodeAt(3, 2), code::Leer);
}

TEST(MagicWallTest, MagicWall1RunsItsTimeOnceAndThenIsAFloor) {
    Scenario s(WallLevel("\"Stein\"", "\"MagicWall1\"", "MagicWallZeit = 1"));
    s.Idle(17);
    EXPECT_EQ(s.W().MagicWallState, 2);
    EXPECT_GE(s.At(2, 3).AnimPhase, 0);  // every cell of the level shows it
    s.Idle(60);
    EXPECT_EQ(s.W().MagicWallState, 3);
    EXPECT_EQ(CountRequests(s, "WAV_MAGICWALL1", "loop"), 1);
    EXPECT_EQ(CountRequests(s, "WAV_MAGICWALL1", "stop"), 1);
    EXPECT_EQ(s.CodeAt(3, 5), code::Diamant);
    s.Idle(12);
    EXPECT_EQ(s.At(2, 3).AnimPhase, -1);
    // A second stone now stays on top of the used-up wall.
    WriteCell(s.W(), code::Stein, 3, 1, nullptr, true);
    s.Idle(40);
    EXPECT_EQ(s.CodeAt(3, 2), code::Stein);
    EXPECT_EQ(s.W().MagicWallState, 3);
}

// The hero walks into the switch: the switch and the walls beside it start, one loop each.
TEST(MagicWallTest, SwitchSetsOffMagicWall3ChainAndAStoneFallsThrough) {
    Scenario s(MapLevel(R"(
HHHHHHHH
H__o___H
H______H
H_wwwsGH
H______H
H______H
HHHHHHHH
)",
                        "\"w\" = \"MagicWall3\"\n\"s\" = 308\n"));
    EXPECT_EQ(s.CodeAt(5, 3), code::MW3Schalter);
    s.Idle(10);  // a stone rests on a dormant magic wall 3: it never sets one off
    EXPECT_EQ(s.CodeAt(3, 2), code::Stein);
    s.Keys("L");
    EXPECT_EQ(s.W().Hero->X, 6);
    for (int x = 2; x <= 5; ++x) EXPECT_GT(s.At(x, 3).Timer, 0) << x;
    EXPECT_EQ(CountRequests(s, "WAV_MAGICWALL2", "loop"), 4);
    // The stone starts sinking in the tick of the press, above the walls visited before it.
    EXPECT_EQ(TicksUntil(s, 3, 4, code::Diamant, 40), 6 + 8);
}

}  // namespace
}  // namespace grubnik::scenario
