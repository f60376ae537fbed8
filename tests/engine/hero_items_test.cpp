// What the hero takes and uses: values towards the exit, held items, the question mark, the open
// exit, the light switch, the oil lamp and the paint roller.
#include <string>
#include <vector>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using tools::SoundRequest;

// Plays scripted keys on a small level and then reads the world, the cells and the recorded
// sounds. A script word lasts one tick and `*n` repeats it; `C` in front holds Ctrl, and `-`
// presses nothing. Taking, pressing and leaving through the exit show after the single tick of the
// key, while walking needs seven ticks to the right, so `R -*6` is one whole step. The held items
// and the question mark also report to a recording shell, which a test attaches after its level is
// built.
TEST(HeroItemsTest, RubinReachesTheGoalAndALaterPyramideKeepsTheExitOpen) {
    Scenario s(MapLevel(R"(
HHHHH
HpGrH
HHHHH
)",
                        "", "Benoetigt = 3\nPunkteRubin = 7\nPunktePyramide = 2"));
    s.Keys("CR");
    EXPECT_EQ(s.W().Needed, 0);
    EXPECT_TRUE(s.W().ExitOpen);
    s.Keys("CL");
    EXPECT_EQ(s.W().Needed, 0);
    EXPECT_TRUE(s.W().ExitOpen);
    EXPECT_EQ(s.W().Score, 9);
}

// With 5 needed, the pyramide makes it 7 and the glass brings it down by 5 to 2, so the exit stays
// shut.
TEST(HeroItemsTest, PyramideRaisesWhatIsNeededAndGlasLowersIt) {
    Scenario s(MapLevel(R"(
HHHHH
HpGgH
HHHHH
)",
                        "", "Benoetigt = 5"));
    s.Keys("CL");
    EXPECT_EQ(s.W().Needed, 7);
    s.Keys("CR");
    EXPECT_EQ(s.W().Needed, 2);
    EXPECT_FALSE(s.W().ExitOpen);
}

TEST(HeroItemsTest, TakingAnItemLeavesAFlashAndPlaysAtTheHero) {
    Scenario s(MapLevel(R"(
HHHHH
HG*_H
HHHHH
)",
                        "", "Benoetigt = 1"));
    s.Keys("R");
    EXPECT_EQ(s.CodeAt(2, 1), code::Nehmen);
    // The item's own sound comes from its cell (48, 24) and the second from the hero at (24, 24),
    // both on tick 1.
    EXPECT_EQ(s.Sounds().Requests, (std::vector<SoundRequest>{{1, "WAV_NEHMEN", "pool", 48, 24},
                                                              {1, "WAV_NEHMEN", "at", 24, 24}}));
    s.Keys("-*6");  // the hero walks over the flash
    EXPECT_EQ(s.W().Hero->X, 2);
    EXPECT_EQ(s.CodeAt(1, 1), code::Leer);
}

// Stands in for the shell and records its calls. The world holds only its address, so it must live
// as long as ticks are run.
class RecordingShell final : public ShellHooks {
public:
    int PanelRefreshes = 0;
    std::vector<int> Questions;  // TextIndex of each question shown

    void RefreshPanelSymbols() override { ++PanelRefreshes; }
    void ShowQuestionText(const TPFObject& q) override { Questions.push_back(q.TextIndex); }
};

struct HeldItemCase {
    ElementCode Item;
    // A captureless lambda fits this pointer, which lets one test look at a different field of the
    // world for each item.
    bool (*Holds)(const World& world);
    int PanelRefreshes;
};

class HeldItemTest : public ::testing::TestWithParam<HeldItemCase> {};

TEST_P(HeldItemTest, TakenItemIsHeld) {
    Scenario s(MapLevel("HHHH\nHGiH\nHHHH\n", "\"i\" = " + std::to_string(GetParam().Item)));
    RecordingShell shell;
    // Attached after the level is built, so only refreshes caused by the key are counted.
    s.W().Shell = &shell;
    ASSERT_FALSE(GetParam().Holds(s.W()));
    s.Keys("R");
    EXPECT_TRUE(GetParam().Holds(s.W()));
    EXPECT_EQ(shell.PanelRefreshes, GetParam().PanelRefreshes);
}

// Keys 1 to 6 sit in `Keys` at their number less one, while Schluessel7 is counted. The lamp and
// the roller are held without a panel refresh.
INSTANTIATE_TEST_SUITE_P(
    Items, HeldItemTest,
    ::testing::Values(
        HeldItemCase{code::Dynamit, [](const World& w) { return w.Dynamite == 1; }, 1},
        HeldItemCase{code::Schluessel1, [](const World& w) { return w.Keys[0]; }, 1},
        HeldItemCase{code::Schluessel4, [](const World& w) { return w.Keys[3]; }, 1},
        HeldItemCase{code::Schluessel6, [](const World& w) { return w.Keys[5]; }, 1},
        HeldItemCase{code::Schluessel7, [](const World& w) { return w.Key7Count == 1; }, 1},
        HeldItemCase{code::Oellampe, [](const World& w) { return w.HasLamp; }, 0},
        HeldItemCase{code::Farbrolle, [](const World& w) { return w.HasRoller; }, 0}));

TEST(HeroItemsTest, QuestionMarkShowsItsTextAndIsTakenEvenWithCtrl) {
    Scenario s(Level(R"(map = """
HHHH
HG?H
HHHH
"""
[[question]]
x = 2
y = 1
heading_en = "Hint"
text_en = "Dig."
)"));
    RecordingShell shell;
    s.W().Shell = &shell;
    s.Keys("CR");
    // Index 0 is the first question of the level, tied to the `?` by its cell (2, 1).
    EXPECT_EQ(shell.Questions, (std::vector<int>{0}));
    EXPECT_EQ(s.CodeAt(2, 1), code::Nehmen);
    s.Keys("-*6");
    EXPECT_EQ(s.W().Hero->X, 2);
}

TEST(HeroItemsTest, WalkingIntoTheOpenExitSolvesTheLevel) {
    Scenario s(MapLevel(R"(
HHHHH
HG_XH
HHHHH
)"));
    s.Keys("R -*30");
    ASSERT_EQ(s.CodeAt(3, 1), code::AusgangOffen);
    s.Keys("R");
    EXPECT_TRUE(s.W().Solved);
    EXPECT_FALSE(s.W().Running);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_EQ(s.CodeAt(2, 1), code::Leer);
    // Tick 32 is 1 + 30 + 1; the sound comes from the hero's cell at 48, not from the exit at 72.
    EXPECT_EQ(s.Sounds().Requests.back(), (SoundRequest{32, "WAV_EXIT", "at", 48, 24}));
}

TEST(HeroItemsTest, ClosedExitIsAWall) {
    Scenario s(MapLevel(R"(
HHHHH
HGA_H
HHHHH
)",
                        R"("A" = "AusgangOffen")", "Benoetigt = 1"));
    // Nine ticks would be enough for a step, so a hero still at 1 was refused: the cell's code
    // alone does not let it out while something is needed.
    s.Keys("R -*8");
    EXPECT_FALSE(s.W().Solved);
    EXPECT_EQ(s.W().Hero->X, 1);
}

// Unsichtbar shows frame 1 when lit and 0 in the dark.
TEST(HeroItemsTest, LightSwitchLightsTheLevelUntilItsTimeRunsOut) {
    Scenario s(MapLevel(R"(
HHHHHHH
Hu_Gl_H
HHHHHuH
)",
                        R"("u" = "Unsichtbar"
"l" = "Lichtschalter")",
                        "LichtZeit = 2"));
    EXPECT_EQ(s.At(1, 1).Frame, 0);
    s.Keys("R");
    EXPECT_EQ(s.W().Hero->X, 3);
    // LichtZeit 2 gives 100 ticks, so the light lasts through 99 more and goes out on the
    // hundredth.
    EXPECT_EQ(s.W().LightTimer, 100);
    EXPECT_EQ(s.At(1, 1).Frame, 1);
    EXPECT_EQ(s.At(5, 2).Frame, 1);
    s.Idle(99);
    EXPECT_EQ(s.At(1, 1).Frame, 1);
    s.Idle(1);
    EXPECT_EQ(s.At(1, 1).Frame, 0);
    EXPECT_EQ(s.At(5, 2).Frame, 0);
}

TEST(HeroItemsTest, LampKeepsTheBlockAroundTheHeroLitWhenTheLightRunsOut) {
    Scenario s(MapLevel(R"(
HHHHHHH
HuuuuuH
HLGl_uH
HHHHHHH
)",
                        R"("u" = "Unsichtbar"
"l" = "Lichtschalter"
"L" = "Oellampe")",
                        "LichtZeit = 1"));
    // Ctrl takes the lamp without leaving cell 2, so the switch at 3 is still beside the hero on
    // the next tick.
    s.Keys("CL R");
    ASSERT_TRUE(s.W().HasLamp);
    // LichtZeit 1 is 50 ticks, so after 60 only the lamp can be lighting columns 1 to 3 around the
    // hero.
    s.Idle(60);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(s.At(x, 1).Frame, 1) << x;
    EXPECT_EQ(s.At(4, 1).Frame, 0);
    EXPECT_EQ(s.At(5, 2).Frame, 0);
}

TEST(HeroItemsTest, LampLightsTheDarkAroundTheHeroAsItWalks) {
    Scenario s(MapLevel(R"(
HHHHHHH
HuuuuuH
HGL__uH
HHHHHHH
)",
                        R"("u" = "Unsichtbar"
"L" = "Oellampe")"));
    s.Keys("R -*7 R -*6");
    EXPECT_EQ(s.W().Hero->X, 3);
    // The light goes along with the hero: column 1 was next to it at 2 but is out of reach from 3.
    EXPECT_EQ(s.At(1, 1).Frame, 0);
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(s.At(x, 1).Frame, 1) << x;
    EXPECT_EQ(s.At(5, 2).Frame, 0);
}

TEST(HeroItemsTest, PaintRollerTurnsUnsichtbarBesideTheHeroIntoMauerFest) {
    Scenario s(MapLevel(R"(
HHHHHH
HHuHuH
HGR__H
HHHHHH
)",
                        R"("u" = "Unsichtbar"
"R" = "Farbrolle")"));
    s.Keys("R -*6");
    EXPECT_EQ(s.W().Hero->X, 2);
    EXPECT_EQ(s.CodeAt(2, 1), code::MauerFest);
    // Two columns from the hero, so the roller leaves it alone.
    EXPECT_EQ(s.CodeAt(4, 1), code::Unsichtbar);
}

TEST(HeroItemsTest, UsedUpRollerPressesOnceAndEmptiesItsCell) {
    Scenario s(MapLevel(R"(
HHHHH
HGa_H
HHHHH
)",
                        R"("a" = "FarbrolleAktiv")"));
    // No key is needed: the roller presses on tick 5, still lies there on tick 7 and is gone on
    // tick 8.
    s.Idle(7);
    EXPECT_EQ(s.CodeAt(2, 1), code::FarbrolleAktiv);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 1), code::Leer);
    EXPECT_EQ(s.Sounds().Requests, (std::vector<SoundRequest>{{5, "WAV_PRESS", "pool", 48, 24}}));
}

}  // namespace
}  // namespace grubnik::scenario
