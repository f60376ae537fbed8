// Quicksand and seesaws on tiny levels: a stone sinking through quicksand and out below, what it
// strikes two cells down, and a seesaw tipping under a stone rolling off it.
#include <string>
#include <vector>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;
using tools::SoundRequest;

struct StackedCase {
    const char* name;
    const char* empty;
    ElementCode full;
    int passTicks;  // from the upper quicksand filling to the lower one filling
};

class StackedQuicksandTest : public ::testing::TestWithParam<StackedCase> {};

// The stone goes from the upper quicksand into the lower one without coming out between them,
// taking as long as it would to come out below, then leaves below the lower one; both are empty
// quicksand again afterwards.
TEST_P(StackedQuicksandTest, StoneSinksThroughAndComesOutBelow) {
    const StackedCase& c = GetParam();
    Scenario s(MapLevel("HHH\nHoH\nH_H\nHsH\nHsH\nH_H\nHHH\n",
                        std::string("\"s\" = \"") + c.empty + "\""));
    const ElementCode empty = s.CodeAt(1, 3);
    int upperFrom = -1, lowerFrom = -1;
    for (int tick = 1; tick <= 200; ++tick) {
        s.Idle(1);
        if (upperFrom < 0 && s.CodeAt(1, 3) == c.full) upperFrom = tick;
        if (lowerFrom < 0 && s.CodeAt(1, 4) == c.full) lowerFrom = tick;
        EXPECT_FALSE(s.CodeAt(1, 3) == c.full && s.CodeAt(1, 4) == c.full) << tick;
        EXPECT_NE(s.CodeAt(1, 4), Stein) << tick;
    }
    ASSERT_GT(upperFrom, 0);
    EXPECT_EQ(lowerFrom - upperFrom, c.passTicks);
    EXPECT_EQ(s.CodeAt(1, 2), Leer);
    EXPECT_EQ(s.CodeAt(1, 3), empty);
    EXPECT_EQ(s.CodeAt(1, 4), empty);
    EXPECT_EQ(s.CodeAt(1, 5), Stein);
}

// One tick to start, then the quicksand's 24 or 12 steps.
INSTANTIATE_TEST_SUITE_P(Kinds, StackedQuicksandTest,
                         ::testing::Values(StackedCase{"Slow", "Treibsand1", Treibsand2, 25},
                                           StackedCase{"Fast", "Treibsand3", Treibsand4, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StrikeCase {
    const char* name;
    const char* quicksand;
    const char* target;
    int ticks;  // how long the stone takes to come out
    ElementCode targetAfter;
    ElementCode between;  // the cell the stone came out into
};

class StrikeTest : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(StrikeTest, StoneLeavingQuicksandStrikesTwoCellsDown) {
    const StrikeCase& c = GetParam();
    Scenario s(MapLevel("HHH\nHsH\nH_H\nHtH\nHHH\n", std::string("\"s\" = \"") + c.quicksand +
                                                         "\"\n\"t\" = \"" + c.target + "\""));
    const ElementCode full = s.CodeAt(1, 1);
    s.Idle(c.ticks - 1);
    EXPECT_EQ(s.CodeAt(1, 1), full);
    EXPECT_EQ(s.CodeAt(1, 2), Platz167);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(1, 1), full == Treibsand2 ? Treibsand1 : Treibsand3);
    EXPECT_EQ(s.CodeAt(1, 3), c.targetAfter);
    EXPECT_EQ(s.CodeAt(1, 2), c.between);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, StrikeTest,
    ::testing::Values(StrikeCase{"SlowOntoWall", "Treibsand2", "MauerFest", 25, MauerFest, Stein},
                      StrikeCase{"FastOntoWall", "Treibsand4", "MauerFest", 13, MauerFest, Stein},
                      StrikeCase{"NutCracks", "Treibsand4", "Nuss", 13, NussKnack, Leer},
                      StrikeCase{"GlassIsPressed", "Treibsand4", "Glas", 13, GlasPress, Leer},
                      StrikeCase{"BombExplodes", "Treibsand4", "Bombe", 13, ExplosionGross,
                                 Platz167}),
    [](const auto& info) { return std::string(info.param.name); });

// The stone rolls off a WippeL to the left: the seesaw tips on the roll's fourth tick, creaks
// on the tick it shows frame 2 and becomes a WippeR on the fifth tick of its tipping.
TEST(SeesawTest, TipsUnderARollingStoneIntoTheOtherSeesaw) {
    Scenario s(MapLevel("HHHH\nH_oH\nH_wH\nHHHH\n", "\"w\" = \"WippeL\""));
    int tippedOn = -1, turnedOn = -1;
    for (int tick = 1; tick <= 40 && turnedOn < 0; ++tick) {
        s.Idle(1);
        if (tippedOn < 0 && s.At(2, 2).AnimPhase >= 0) tippedOn = tick;
        if (s.CodeAt(2, 2) == WippeR) turnedOn = tick;
    }
    ASSERT_GT(tippedOn, 0);
    EXPECT_EQ(turnedOn - tippedOn, 5);
    std::vector<std::int64_t> creaks;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == "WAV_WIPPE") creaks.push_back(r.Tick);
    }
    EXPECT_EQ(creaks, (std::vector<std::int64_t>{tippedOn + 3}));
}

}  // namespace
}  // namespace grubnik::scenario
