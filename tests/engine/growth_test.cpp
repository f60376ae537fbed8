// Growing ground on tiny levels: growing walls spreading into free cells, and grass creeping over
// its neighbours with what it leaves behind.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;

// A grown piece spreads at once; each new piece grows 41 ticks before it spreads on.
TEST(GrowingWallTest, DirectedWallFillsItsCorridorOneCellEvery41Ticks) {
    Scenario s(MapLevel("HHHHHH\nHw___H\nHHHHHH\n", "\"w\" = \"WachsmauerR\""));
    std::vector<int> filledOn;
    for (int tick = 1; tick <= 130; ++tick) {
        s.Idle(1);
        for (int x = 2 + static_cast<int>(filledOn.size()); x <= 4; ++x) {
            if (s.CodeAt(x, 1) == WachsmauerR) filledOn.push_back(tick);
        }
    }
    EXPECT_EQ(filledOn, (std::vector<int>{1, 42, 83}));
}

// The all-direction wall fills its four free sides one after another; the new pieces grow on in
// their own direction only, so the diagonal cells stay empty.
TEST(GrowingWallTest, AllDirectionWallSpreadsCrosswise) {
    Scenario s(MapLevel(R"(
HHHHHHH
H_____H
H_____H
H__W__H
H_____H
H_____H
HHHHHHH
)",
                        "\"W\" = \"Wachsmauer\""));
    s.Idle(4);
    EXPECT_EQ(s.CodeAt(4, 3), WachsmauerR);
    EXPECT_EQ(s.CodeAt(3, 4), WachsmauerU);
    EXPECT_EQ(s.CodeAt(2, 3), WachsmauerL);
    EXPECT_EQ(s.CodeAt(3, 2), WachsmauerO);
    s.Idle(100);
    EXPECT_EQ(s.CodeAt(5, 3), WachsmauerR);
    EXPECT_EQ(s.CodeAt(3, 5), WachsmauerU);
    EXPECT_EQ(s.CodeAt(1, 3), WachsmauerL);
    EXPECT_EQ(s.CodeAt(3, 1), WachsmauerO);
    for (auto [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}, {1, 1}, {5, 5}}) {
        EXPECT_EQ(s.CodeAt(x, y), Leer) << x << "," << y;
    }
}

// GrasWert 5 draws 0..4: only 2 (below) and 4 (left) ever grow.
TEST(GrassTest, SmallGrassValueGrowsOnlyDownAndLeft) {
    Scenario s(MapLevel("HHHHH\nH:::H\nH:,:H\nH:::H\nHHHHH\n", "", "GrasWert = 5"), 3);
    s.Idle(400);
    EXPECT_EQ(s.CodeAt(2, 3), Gras);
    EXPECT_EQ(s.CodeAt(1, 2), Gras);
    EXPECT_EQ(s.CodeAt(3, 2), Schnee);
    EXPECT_EQ(s.CodeAt(2, 1), Schnee);
}

struct OvergrowCase {
    const char* name;
    const char* under;
    ElementCode becomes;
};

class OvergrowTest : public ::testing::TestWithParam<OvergrowCase> {};

// GrasWert 3 grows downwards only; the overgrowing takes 45 ticks and keeps a gem or mine.
TEST_P(OvergrowTest, GrassOverAnElementLeavesWhatItHid) {
    const OvergrowCase& c = GetParam();
    Scenario s(MapLevel("HHH\nH,H\nHuH\nHHH\n", std::string("\"u\" = \"") + c.under + "\"",
                        "GrasWert = 3"));
    int startedOn = -1;
    int tick = 0;
    while (tick < 600 && (startedOn < 0 || s.CodeAt(1, 2) == GrasWachsen)) {
        s.Idle(1);
        ++tick;
        if (startedOn < 0 && s.CodeAt(1, 2) == GrasWachsen) startedOn = tick;
    }
    ASSERT_GE(startedOn, 0);
    EXPECT_EQ(s.CodeAt(1, 2), c.becomes);
    EXPECT_EQ(tick - startedOn, 45);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, OvergrowTest,
    ::testing::Values(OvergrowCase{"Nut", "Nuss", GrasDiamant},
                      OvergrowCase{"DiamondCrate", "KisteDiamant", GrasDiamant},
                      OvergrowCase{"EarthRuby", "ErdeRubin", GrasRubin},
                      OvergrowCase{"Mine", "Mine", GrasMine}, OvergrowCase{"Ball", "Ball", Gras},
                      OvergrowCase{"Glass", "Glas", Gras}, OvergrowCase{"Empty", "Leer", Gras}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grubnik::scenario
