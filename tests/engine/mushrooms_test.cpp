// Mushrooms, drops and flies on tiny levels: the drip into a mushroom's neighbours, the drop's
// landing animation, its fall onto the hero and into acid, and the swarm's timing.
#include <string>
#include <vector>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;
using tools::SoundRequest;

int CountOf(Scenario& s, std::string_view name) {
    int n = 0;
    for (const SoundRequest& r : s.Sounds().Requests) n += r.Name == name ? 1 : 0;
    return n;
}

// Runs until the cell's code changes; returns the tick it changed on, or -1.
int TicksUntilChange(Scenario& s, int x, int y, int limit) {
    const ElementCode before = s.CodeAt(x, y);
    for (int tick = 1; tick <= limit; ++tick) {
        s.Idle(1);
        if (s.CodeAt(x, y) != before) return tick;
    }
    return -1;
}

struct DripCase {
    const char* name;
    int pilzZeit;
    const char* neighbour;  // the only cell beside the mushroom that is not wall
    ElementCode expected;   // what that cell holds after the drip; Leer: no drip
};

class DripTest : public ::testing::TestWithParam<DripCase> {};

// Only the right-hand cell is usable: the draws that aim elsewhere hit walls, and the same
// mushroom tries again on the following ticks until the right cell is drawn.
TEST_P(DripTest, LoneMushroomDripsIntoItsOnlyOpenNeighbour) {
    const DripCase& c = GetParam();
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        Scenario s(MapLevel("HHHH\nHPxH\nHHHH\n",
                            std::string("\"P\" = \"Pilz\"\n\"x\" = \"") + c.neighbour + "\"",
                            "PilzZeit = " + std::to_string(c.pilzZeit)),
                   seed);
        const int tick = TicksUntilChange(s, 2, 1, 400);
        EXPECT_EQ(s.CodeAt(2, 1), c.expected) << seed;
        if (c.expected == Leer) continue;
        // The timer starts again from the level value once the mushroom has dripped.
        EXPECT_EQ(s.W().PilzTimer, c.pilzZeit) << seed;
        EXPECT_GE(tick, c.pilzZeit);
    }
}

INSTANTIATE_TEST_SUITE_P(Neighbours, DripTest,
                         ::testing::Values(DripCase{"Empty", 3, "Leer", Tropfen},
                                           DripCase{"Earth", 3, "Erde", Tropfen},
                                           DripCase{"Balloon", 3, "Ballon", ExplosionZufall},
                                           DripCase{"Mine", 3, "Mine", ExplosionGross},
                                           DripCase{"NoDripTime", 0, "Leer", Leer}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drop resting on a stone shows frames 0, 1 and 2 for five ticks each, with the mushroom
// sound on landing, and becomes a mushroom on the sixteenth tick.
TEST(DropTest, LandingAnimationGrowsIntoAMushroom) {
    Scenario s(MapLevel("HHH\nHtH\nHoH\nHHH\n", "\"t\" = \"Tropfen\""));
    const int countBefore = s.W().PilzCount;
    std::vector<int> frames;
    for (int tick = 1; tick <= 15; ++tick) {
        s.Idle(1);
        ASSERT_EQ(s.CodeAt(1, 1), Tropfen) << tick;
        frames.push_back(s.At(1, 1).Frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(CountOf(s, "WAV_PILZ"), 1);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(1, 1), Pilz);
    EXPECT_EQ(s.W().PilzCount, countBefore + 1);
}

TEST(DropTest, FallingDropKillsTheHeroBelow) {
    Scenario s(MapLevel("HHH\nHtH\nH_H\nHGH\nHHH\n", "\"t\" = \"Tropfen\""));
    s.Idle(20);
    EXPECT_EQ(s.W().Hero, nullptr);
}

// Into acid the drop sinks out of sight with a splash; the pool shows its swallowing picture
// and then returns to its idle animation.
TEST(DropTest, DropSinksIntoAcidAndThePoolSettles) {
    Scenario s(MapLevel("HHH\nHtH\nH_H\nH~H\nHHH\n", "\"t\" = \"Tropfen\""));
    const TPFObject& acid = s.At(1, 3);
    bool swallowed = false;
    for (int tick = 0; tick < 40 && !swallowed; ++tick) {
        s.Idle(1);
        swallowed = acid.AnimFirst == 5;
    }
    ASSERT_TRUE(swallowed);
    EXPECT_EQ(s.CodeAt(1, 1), Leer);
    EXPECT_EQ(s.CodeAt(1, 2), Leer);
    EXPECT_EQ(CountOf(s, "WAV_PLUMPS"), 1);
    s.Idle(10);
    EXPECT_EQ(acid.AnimFirst, 0);
    EXPECT_GE(acid.AnimPhase, 0);
    EXPECT_LE(acid.Frame, 4);
}

// FliegenZeit 1: a swarm buzzes 50 ticks. A second stir does not extend it; when it settles
// the loop stops once and the frogs have nothing to chase.
TEST(FliesTest, SwarmKeepsTheEndOfItsFirstStirring) {
    Scenario s(MapLevel("HHHH\nHGYH\nHHHH\n", "\"Y\" = \"Fliegen\"", "FliegenZeit = 1"));
    TPFObject& flies = s.At(2, 1);
    s.Keys("R");
    EXPECT_EQ(s.W().FliesActive, &flies);
    s.Idle(20);
    s.Keys("R");
    EXPECT_EQ(s.CodeAt(1, 1), Grubnik);  // the hero does not move into the flies
    s.Idle(27);
    EXPECT_GE(flies.Timer, 0);
    EXPECT_EQ(s.W().FliesActive, &flies);
    s.Idle(2);
    EXPECT_LT(flies.Timer, 0);
    EXPECT_EQ(flies.AnimPhase, -1);
    EXPECT_EQ(s.W().FliesActive, nullptr);
    int starts = 0, stops = 0;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name != "WAV_FLIEGEN") continue;
        starts += r.How == "loop" ? 1 : 0;
        stops += r.How == "stop" ? 1 : 0;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}

// A frog walled in where it cannot jump still turns to face its aim: the flies while they swarm,
// the hero again once they settle.
TEST(FliesTest, FrogTurnsToSwarmingFliesAndBackToTheHero) {
    Scenario s(MapLevel(R"(
HHHHHHHHHH
Ho_____HGH
H______HHH
HY_______H
HHHHHHHHHH
HHHHHfHHHH
HHHHHHHHHH
)",
                        "\"Y\" = \"Fliegen\"\n\"f\" = \"Frosch\"", "FliegenZeit = 1"));
    const TPFObject& frog = s.At(5, 5);
    s.Idle(1);
    const int facingHero = frog.Frame;
    for (int tick = 0; tick < 40 && s.W().FliesActive == nullptr; ++tick) s.Idle(1);
    ASSERT_NE(s.W().FliesActive, nullptr);
    s.Idle(1);
    EXPECT_NE(frog.Frame, facingHero);
    s.Idle(55);
    EXPECT_EQ(s.W().FliesActive, nullptr);
    EXPECT_EQ(frog.Frame, facingHero);
}

}  // namespace
}  // namespace grubnik::scenario
