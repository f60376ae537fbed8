// Numbered coins and doors, trapdoors and revolving doors on tiny levels: the passages each
// grants, the frames they step through and their sounds.
#include <string>
#include <utility>
#include <vector>

#include "engine/level.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using tools::SoundRequest;

std::vector<std::int64_t> TicksOf(Scenario& s, std::string_view name) {
    std::vector<std::int64_t> ticks;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == name) ticks.push_back(r.Tick);
    }
    return ticks;
}

TEST(NumberedDoorTest, TwoCoinsOfANumberGrantTwoPassagesThroughItsDoor) {
    // Two coins and a door of number 7; a coin and a door of number 8 stay out of it.
    Scenario s(MapLevel(R"(
HHHHHHHHH
HGcc_t__H
HHHHHHHHH
H_Ce_E__H
HHHHHHHHH
)",
                        R"("c" = 541
"t" = 570
"C" = 542
"E" = 571)"));
    const TPFObject& door = s.At(5, 1);
    s.Keys("R");
    EXPECT_TRUE(door.State);
    EXPECT_EQ(door.Timer, 1);
    EXPECT_EQ(s.Sounds().Requests.front(), (SoundRequest{1, "WAV_BSTTUERO", "at", 120, 24}));
    s.Keys("-*7 R -*7 R -*7");
    EXPECT_EQ(HeroCell(s), std::make_pair(4, 1));
    EXPECT_EQ(door.Timer, 2);
    EXPECT_FALSE(s.At(5, 3).State);

    s.Keys("R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(6, 1));
    EXPECT_TRUE(door.State);
    EXPECT_EQ(door.Timer, 1);
    s.Keys("L -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(4, 1));
    EXPECT_FALSE(door.State);
    EXPECT_EQ(TicksOf(s, "WAV_BSTTUERO").size(), 2u);
    s.Keys("R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(4, 1));
    s.Idle(30);
    EXPECT_EQ(door.Frame, 0);
    EXPECT_EQ(door.Timer, 0);  // at rest: drawn shut with its number again
}

TEST(NumberedDoorTest, AllDoorsOfANumberShareOneCountAndTheFirstIsHeard) {
    Scenario s(MapLevel(R"(
HHHHHHH
HGc_t_H
HHHHHHH
H_t_t_H
HHHHHHH
)",
                        R"("c" = 541
"t" = 570)"));
    s.Keys("R");
    for (auto [x, y] : {std::pair{4, 1}, std::pair{2, 3}, std::pair{4, 3}}) {
        EXPECT_TRUE(s.At(x, y).State) << x << "," << y;
    }
    s.Keys("-*7 R -*7 R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(5, 1));
    for (auto [x, y] : {std::pair{4, 1}, std::pair{2, 3}, std::pair{4, 3}}) {
        EXPECT_FALSE(s.At(x, y).State) << x << "," << y;
    }
    // Level start lists the doors row by row from the top: the first is the one beside the hero.
    EXPECT_EQ(TicksOf(s, "WAV_BSTTUERO").size(), 2u);
    for (const SoundRequest& req : s.Sounds().Requests) {
        if (req.Name != "WAV_BSTTUERO") continue;
        EXPECT_EQ(std::make_pair(req.X, req.Y), std::make_pair(96, 24));
    }
}

TEST(NumberedDoorTest, ANewAttemptFindsTheDoorShutAgain) {
    Scenario s(MapLevel("HHHHHHH\nHGc_t_H\nHHHHHHH\n", R"("c" = 541
"t" = 570)"));
    s.Keys("R");
    ASSERT_TRUE(s.At(4, 1).State);
    ApplyLevel(s.W(), true);
    StartLevel(s.W());
    EXPECT_FALSE(s.At(4, 1).State);
    EXPECT_EQ(s.At(4, 1).Timer, 0);
    s.Keys("R -*7 R -*7");
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
}

struct TrapdoorCase {
    int FileCode;  // a trapdoor for three passages
    std::vector<int> Frames;
};

class TrapdoorTest : public ::testing::TestWithParam<TrapdoorCase> {};

TEST_P(TrapdoorTest, ThreePassagesThenItShutsWithOneSound) {
    Scenario s(MapLevel(R"(
HHHHHH
H_t_GH
HHHHHH
)",
                        "\"t\" = " + std::to_string(GetParam().FileCode)));
    std::vector<int> frames{s.At(2, 1).Frame};
    s.Keys("L -*8");
    for (const char* pass : {"L -*8", "R -*8"}) {
        s.Keys(pass);
        frames.push_back(s.At(2, 1).Frame);
    }
    EXPECT_EQ(frames, GetParam().Frames);
    s.Keys("L");
    EXPECT_EQ(s.CodeAt(2, 1), code::FalltorZ);
    const std::int64_t shut = s.attempt().Ticks();
    // Frames 1..7 for 7 ticks each, the sound on the last tick of frame 3, then it rests shut.
    s.Idle(49);
    EXPECT_EQ(s.At(2, 1).Frame, 7);
    EXPECT_EQ(HeroCell(s), std::make_pair(1, 1));
    s.Idle(1);
    EXPECT_EQ(s.At(2, 1).Frame, 0);
    EXPECT_EQ(s.At(2, 1).AnimPhase, -1);
    EXPECT_EQ(TicksOf(s, "WAV_FALLTORZ"), (std::vector<std::int64_t>{shut + 21}));
    s.Keys("R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrapdoorTest,
                         ::testing::Values(TrapdoorCase{269, {11, 10, 9}},  // FalltorN shows it
                                           TrapdoorCase{278, {0, 0, 0}}));  // FalltorU does not

TEST(RevolvingDoorTest, PassedOneWayItTurnsSixSlowingCyclesWithAClickEach) {
    Scenario s(MapLevel(R"(
HHHHHH
HGr__H
HHHHHH
)",
                        R"("r" = "DrehtuerR")"));
    s.Keys("R -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
    EXPECT_TRUE(TicksOf(s, "WAV_TUERE").empty());
    s.Keys("L -*8");
    EXPECT_EQ(HeroCell(s), std::make_pair(3, 1));
    // Cycles of 4 frames showing 1, 2, ... 6 ticks each; the last one ends on frame 0 instead of
    // showing frame 3.
    s.Idle(78 - static_cast<int>(s.attempt().Ticks()));
    EXPECT_GE(s.At(2, 1).AnimPhase, 0);
    s.Idle(1);
    EXPECT_EQ(s.At(2, 1).AnimPhase, -1);
    EXPECT_EQ(s.At(2, 1).Frame, 0);
    EXPECT_EQ(TicksOf(s, "WAV_DREHTUER"), (std::vector<std::int64_t>{2, 8, 18, 32, 50, 72}));
}

}  // namespace
}  // namespace grubnik::scenario
