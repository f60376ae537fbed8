// Coloured switches with their doors and time switches with their time doors, on tiny levels:
// who toggles with whom, the frames, the timing in ticks and the sounds.
#include <string>
#include <vector>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using tools::SoundRequest;

std::vector<SoundRequest> RequestsOf(Scenario& s, std::string_view name) {
    std::vector<SoundRequest> found;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == name) found.push_back(r);
    }
    return found;
}

// Two blue switches beside the hero, three blue doors below; a green door stays out of it.
const std::string BlueSwitches = MapLevel(R"(
HHHHHHH
HsGs__H
HddDd_H
H_____H
HHHHHHH
)",
                                          R"("s" = 511
"d" = 524
"D" = 526)");

TEST(SwitchTest, OnePressTogglesEverySwitchAndDoorOfTheColourWithOneSound) {
    Scenario s(BlueSwitches);
    s.Keys("R");
    for (int x : {1, 3}) EXPECT_TRUE(s.At(x, 1).State) << x;
    for (int x : {1, 2, 4}) EXPECT_TRUE(s.At(x, 2).State) << x;
    EXPECT_FALSE(s.At(3, 2).State);
    EXPECT_EQ(s.Sounds().Requests,
              (std::vector<SoundRequest>{{1, "WAV_SCHTUER", "panvol", -1, -1}}));
    EXPECT_EQ(s.W().Hero->X, 2);
}

TEST(SwitchTest, FramesStepEveryFourTicksAndPressesWaitForTheEnd) {
    Scenario s(BlueSwitches);
    s.Keys("R");
    // The pressed switch is visited after the hero and steps in the same tick.
    EXPECT_EQ(s.At(3, 1).Frame, 1);
    EXPECT_EQ(s.At(1, 1).Frame, 0);
    s.Keys("R*19");
    EXPECT_EQ(s.At(3, 1).Frame, 5);
    EXPECT_TRUE(s.At(3, 1).State);  // the held arrow pressed again and again, unheard
    s.Keys("R");
    EXPECT_EQ(s.At(3, 1).Frame, 6);
    EXPECT_EQ(s.At(3, 1).Timer, 0);
    EXPECT_EQ(s.At(1, 1).Timer, 1);  // one tick behind
    EXPECT_EQ(s.At(1, 2).Frame, 5);
    EXPECT_EQ(RequestsOf(s, "WAV_SCHTUER").size(), 1u);
    s.Keys("R");  // both switches at rest now: the press toggles back, doors mid-way turn round
    EXPECT_FALSE(s.At(3, 1).State);
    EXPECT_FALSE(s.At(2, 2).State);
    EXPECT_EQ(RequestsOf(s, "WAV_SCHTUER").size(), 2u);
    s.Keys("-*40");
    EXPECT_EQ(s.At(2, 2).Frame, 0);
    EXPECT_EQ(s.At(2, 2).Timer, 0);
    EXPECT_EQ(s.At(3, 1).Frame, 0);
}

TEST(SwitchTest, AnOpenedDoorIsPassableBeforeItsFramesAreThrough) {
    Scenario s(BlueSwitches);
    s.Keys("R -*2 D");
    EXPECT_LT(s.At(2, 2).Frame, 8);
    EXPECT_EQ(s.W().Hero->Y, 3);
    EXPECT_EQ(RequestsOf(s, "WAV_TUERE").size(), 1u);
}

struct LandingCase {
    int SwitchCode;  // under the falling stone
    int DoorCode;    // of the same colour
    std::vector<std::string_view> Sounds;
};

class SwitchLandingTest : public ::testing::TestWithParam<LandingCase> {};

TEST_P(SwitchLandingTest, AFallingStoneSetsOffTheSwitchItLandsOn) {
    const LandingCase& c = GetParam();
    Scenario s(MapLevel(
        R"(
HHHHH
HGo_H
H___H
H_s_H
Hd__H
HHHHH
)",
        "\"s\" = " + std::to_string(c.SwitchCode) + "\n\"d\" = " + std::to_string(c.DoorCode)));
    ASSERT_FALSE(s.At(1, 4).State);
    s.Idle(30);
    EXPECT_TRUE(s.At(1, 4).State);
    EXPECT_EQ(s.CodeAt(2, 2), code::Stein);
    EXPECT_EQ(s.Sounds().Names(), c.Sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchLandingTest,
    ::testing::Values(LandingCase{511, 524, {"WAV_SCHTUER"}},    // blue switch, blue door
                      LandingCase{469, 505, {"WAV_ZEITSCH"}}));  // blue 5 s, blue time door

// A blue 5-second time switch left of the hero; its time door one row down, visited earlier.
const std::string BlueTimeSwitch = MapLevel(R"(
HHHHHHH
HzG___H
H___t_H
HHHHHHH
)",
                                            R"("z" = 469
"t" = 505)");

TEST(TimeSwitchTest, FiveSecondsAreFiveCountsOf51TicksWithATickSoundEachSecond) {
    Scenario s(BlueTimeSwitch);
    const TPFObject& sw = s.At(1, 1);
    const TPFObject& door = s.At(4, 2);
    s.Keys("L");
    EXPECT_EQ(sw.Frame, 6);
    EXPECT_TRUE(door.State);
    s.Idle(21);
    EXPECT_EQ(door.Frame, 5);  // opens a frame every 5 ticks
    s.Idle(233);
    EXPECT_TRUE(door.State);
    EXPECT_EQ(sw.Frame, 2);
    s.Idle(1);  // tick 256 = 1 + 5 * 51
    EXPECT_FALSE(door.State);
    EXPECT_EQ(sw.Frame, 1);
    s.Idle(25);
    EXPECT_EQ(door.Frame, 0);
    EXPECT_EQ(door.Timer2, -1);
    s.Idle(26);
    EXPECT_EQ(sw.Frame, 0);
    EXPECT_EQ(sw.Timer2, -1);
    EXPECT_EQ(s.Sounds().Requests, (std::vector<SoundRequest>{
                                       {1, "WAV_ZEITSCH", "at", 24, 24},
                                       {52, "WAV_ZEITSCH5", "voice", 24, 24},
                                       {103, "WAV_ZEITSCH5", "voice", 24, 24},
                                       {154, "WAV_ZEITSCH5", "voice", 24, 24},
                                       {205, "WAV_ZEITSCH5", "voice", 24, 24},
                                       {256, "WAV_ZEITTUER", "voice", 96, 48},
                                       {256, "WAV_ZEITSCH5", "voice", 24, 24},
                                   }));
}

TEST(TimeSwitchTest, SettingItOffAgainRestartsTheFullCount) {
    Scenario s(BlueTimeSwitch);
    s.Keys("L -*99 L");  // the second time at tick 101
    EXPECT_EQ(s.At(1, 1).Frame, 6);
    s.Idle(254);
    EXPECT_TRUE(s.At(4, 2).State);
    s.Idle(1);
    EXPECT_FALSE(s.At(4, 2).State);
}

TEST(TimeSwitchTest, TheDoorLetsTheHeroThroughOnlyWhileItRuns) {
    Scenario s(MapLevel(R"(
HHHHHH
HzG__H
HHtHHH
H____H
HHHHHH
)",
                        R"("z" = 469
"t" = 505)"));
    s.Keys("D -*8");
    EXPECT_EQ(s.W().Hero->Y, 1);
    s.Keys("L -*300 D -*8");
    EXPECT_EQ(s.W().Hero->Y, 1);
    s.Keys("L -*5 D -*8");
    EXPECT_EQ(s.W().Hero->Y, 3);
}

}  // namespace
}  // namespace grubnik::scenario
