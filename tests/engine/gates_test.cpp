// Teleporter gates on tiny levels: keys that wake them, targets that make a gate a wall, the
// order in which a gate's targets are taken, and a whole journey from one gate to another.
#include <string>
#include <vector>

#include "engine/doors.h"
#include "engine/hero.h"
#include "engine/level.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using tools::SoundRequest;

struct GateRecord {
    int X, Y, Kind;
    char Label;
    std::string Targets;
    int Exit;
};

// `map` rows with "@" for SGate; one [[gate]] entry for each of `gates`.
std::string GateLevel(std::string_view map, const std::vector<GateRecord>& gates) {
    std::string body =
        "map = \"\"\"\n" + std::string(map) + "\"\"\"\n[legend]\n\"@\" = \"SGate\"\n";
    for (const GateRecord& g : gates) {
        body += "[[gate]]\nx = " + std::to_string(g.X) + "\ny = " + std::to_string(g.Y) +
                "\nkind = " + std::to_string(g.Kind) + "\nlabel = \"" + g.Label +
                "\"\ntargets = \"" + g.Targets + "\"\nexit = " + std::to_string(g.Exit) + "\n";
    }
    return Level(body);
}

TEST(TeleporterTest, AKeyWakesTheGatesOfItsColourAndTheirSecretTwinsOnce) {
    Scenario s(GateLevel("HHHHHHHH\nHG22___H\nH@@@@__H\nHHHHHHHH\n", {{1, 2, 0, 'A', "A", 1},
                                                                      {2, 2, 1, 'B', "A", 1},
                                                                      {3, 2, 2, 'C', "A", 1},
                                                                      {4, 2, 6, 'D', "A", 1}}));
    EXPECT_TRUE(s.At(1, 2).State);  // free gates are awake from the start
    EXPECT_FALSE(s.At(3, 2).State);
    s.Keys("R");
    EXPECT_TRUE(s.W().Keys[1]);
    EXPECT_EQ(
        std::vector<bool>({s.At(1, 2).State, s.At(2, 2).State, s.At(3, 2).State, s.At(4, 2).State}),
        std::vector<bool>({true, false, true, true}));
    s.Keys("-*7 R -*7");  // a second green key: nothing left to wake
    EXPECT_EQ(s.At(2, 1).Code, code::Leer);
    std::vector<SoundRequest> wakes;
    for (const SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == "WAV_SGAKTIV") wakes.push_back(r);
    }
    EXPECT_EQ(wakes, (std::vector<SoundRequest>{{1, "WAV_SGAKTIV", "at", 72, 48},
                                                {1, "WAV_SGAKTIV", "at", 96, 48}}));
    s.Idle(12);
    EXPECT_GE(s.At(3, 2).Frame, 1);  // an awake gate runs its frames 1..4
}

struct WallCase {
    const char* Name;
    int KindA;
    std::string TargetsA;
    char BesideB;  // the cell on B's exit side
    bool Enters;
};

class TeleporterWallTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(TeleporterWallTest, AGateWithNowhereToLeadIsAWall) {
    const WallCase& c = GetParam();
    Scenario s(GateLevel(std::string("HHHHHHHH\nHG@__@") + c.BesideB + "H\nHHHHHHHH\n",
                         {{2, 1, c.KindA, 'A', c.TargetsA, 1}, {5, 1, 0, 'B', "A", 1}}));
    s.Keys("R");
    if (c.Enters) {
        EXPECT_EQ(s.W().TeleportTarget, &s.At(5, 1));
        EXPECT_EQ(s.Sounds().Requests,
                  (std::vector<SoundRequest>{{1, "WAV_STARGATE", "at", 48, 24}}));
        return;
    }
    EXPECT_EQ(s.W().TeleportTarget, nullptr);
    s.Keys("-*8");
    ASSERT_NE(s.W().Hero, nullptr);
    EXPECT_EQ(s.W().Hero->X, 1);
    EXPECT_TRUE(s.Sounds().Requests.empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, TeleporterWallTest,
                         ::testing::Values(WallCase{"Free", 0, "B", '_', true},
                                           WallCase{"ExitBlocked", 0, "B", '#', false},
                                           WallCase{"NoSuchLabel", 0, "Z", '_', false},
                                           WallCase{"ItsOwnLabel", 0, "A", '_', false},
                                           WallCase{"Asleep", 1, "B", '_', false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TeleporterTest, TargetsAreTakenInTurnAndALabelWithoutGatesLeadsNowhere) {
    Scenario s(
        GateLevel("HHHHHHHHH\nHG@_@_@_H\nH_______H\nHHHHHHHHH\n",
                  {{2, 1, 0, 'A', "BCZ", 4}, {4, 1, 0, 'B', "A", 4}, {6, 1, 0, 'C', "A", 4}}));
    TPFObject& a = s.At(2, 1);
    std::vector<int> chosen;
    for (int i = 0; i < 4; ++i) chosen.push_back(ChooseGateTarget(s.W(), a).X);
    EXPECT_EQ(chosen, (std::vector<int>{4, 6, 2, 4}));
}

// A wide level, so that the view has to move to show where the hero comes out.
std::string JourneyMap() {
    const std::string wall(40, 'H');
    std::string row1 = "HG@" + std::string(34, '_') + "@_H";
    std::string row2 = "H" + std::string(38, '_') + "H";
    return wall + "\n" + row1 + "\n" + row2 + "\n" + wall + "\n";
}

TEST(TeleporterTest, TheHeroVanishesIntoOneGateAndStepsOutOfTheOtherOnItsExitSide) {
    Scenario s(GateLevel(JourneyMap(), {{2, 1, 0, 'A', "B", 1}, {37, 1, 0, 'B', "A", 4}}));
    const TPFObject& entered = s.At(2, 1);
    const TPFObject& target = s.At(37, 1);
    s.Keys("R -*2");
    ASSERT_NE(s.W().Hero, nullptr);
    EXPECT_EQ(s.W().TeleportTarget, &target);
    s.Idle(1);  // the fourth tick of the step
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
    EXPECT_EQ(entered.Frame, 5);
    EXPECT_TRUE(s.W().Running);
    s.Idle(11);  // tick 15: frame 8 has shown for its 3 ticks; the target starts releasing
    EXPECT_EQ(target.Frame, 9);
    EXPECT_EQ(entered.AnimFirst, 1);
    EXPECT_EQ(s.W().ViewX, 0);
    s.Idle(2);  // tick 17: frame 9 has run its time and the view shows the target
    EXPECT_EQ(s.W().ViewX, 40 * CellPixels - s.W().ViewWidth - CellPixels);
    s.Idle(14);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_EQ(target.Frame, 14);
    s.Idle(1);  // tick 32
    ASSERT_NE(s.W().Hero, nullptr);
    EXPECT_EQ(s.W().Hero->X, 37);
    EXPECT_EQ(s.W().Hero->Y, 2);
    EXPECT_EQ(s.W().TeleportTarget, nullptr);
    EXPECT_EQ(target.Frame, 1);
    EXPECT_EQ(s.Sounds().Names(), (std::vector<std::string_view>{"WAV_STARGATE"}));
    s.Keys("L -*8");  // and walks on from there
    EXPECT_EQ(s.W().Hero->X, 36);
}

TEST(TeleporterTest, ATimeOutDuringTheJourneyBringsNoHeroBack) {
    Scenario s(GateLevel(JourneyMap(), {{2, 1, 0, 'A', "B", 1}, {37, 1, 0, 'B', "A", 4}}));
    s.Keys("R -*9");
    ASSERT_EQ(s.W().Hero, nullptr);
    HeroDies(s.W(), -1, -1);  // what the level clock does at 0
    s.Idle(40);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_EQ(s.CodeAt(37, 2), code::Leer);
    EXPECT_EQ(s.W().TeleportTarget, nullptr);
    EXPECT_FALSE(s.W().Running);
}

TEST(TeleporterTest, AJourneyCutShortByEscapeLeavesNothingPendingForTheNextAttempt) {
    Scenario s(GateLevel(JourneyMap(), {{2, 1, 0, 'A', "B", 1}, {37, 1, 0, 'B', "A", 4}}));
    s.Keys("R -*9 E");
    ASSERT_TRUE(s.W().Aborted);
    ApplyLevel(s.W(), true);
    StartLevel(s.W());
    EXPECT_EQ(s.W().TeleportTarget, nullptr);
    s.Keys("- D -*7");
    ASSERT_NE(s.W().Hero, nullptr);
    EXPECT_EQ(s.W().Hero->Y, 2);
}

}  // namespace
}  // namespace grubnik::scenario
