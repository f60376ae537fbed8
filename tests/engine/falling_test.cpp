// Falling and rolling objects through tiny levels: landing sounds and rules, rolls and their
// curves, following, sinking, the pushed stone, gravel, sparkles and bursting balls.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/cell_writes.h"
#include "tests/engine/scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;

// Wraps the map in a triple-quoted string and puts the legend in its own table after it; `header`
// goes to Level separately. Maps passed in end with a newline, so the closing quotes stand on a
// line of their own. Symbols such as H, _ and o need no legend entry here.
std::string Source(std::string_view map, std::string_view legend = "",
                   std::string_view header = "") {
    return Level("map = \"\"\"\n" + std::string(map) + "\"\"\"\n[legend]\n" + std::string(legend),
                 header);
}

// The code of an element as a legend entry for the symbol `symbol`.
std::string As(char symbol, ElementCode c) {
    // The entry holds the numeric code, so pieces written only as numbers work too: As('p', 629)
    // gives "p" = 629. Each entry ends its own line, so several can simply be joined.
    return "\"" + std::string(1, symbol) + "\" = " + std::to_string(c) + "\n";
}

std::vector<tools::SoundRequest> SoundsNamed(Scenario& s, std::string_view name) {
    std::vector<tools::SoundRequest> found;
    for (const tools::SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == name) found.push_back(r);
    }
    return found;
}

// Keeps the order of the requests, which the tests comparing whole lists depend on. All three
// names are collected, so a case expecting silence also fails on a click.
std::vector<tools::SoundRequest> LandingSounds(Scenario& s) {
    std::vector<tools::SoundRequest> found;
    for (const tools::SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == "WAV_AUFHART" || r.Name == "WAV_AUFTREFFEN" || r.Name == "WAV_KLICKEN") {
            found.push_back(r);
        }
    }
    return found;
}

// Runs ticks until `done` holds and returns that tick, or -1 after `limit` ticks.
template <class Done>
std::int64_t RunUntil(Scenario& s, Done done, int limit = 300) {
    // A tick runs before the first check, so a condition that already holds is reported one tick
    // later. The result counts from level start, not from this call, and the -1 of a timeout fails
    // the callers' lower bounds.
    for (int i = 0; i < limit; ++i) {
        s.Idle(1);
        if (done()) return s.attempt().Ticks();
    }
    return -1;
}

// A shaft one cell wide: the object `o` at (2, 1) falls one cell and lands on `g` at (2, 3).
std::string Shaft(ElementCode object, ElementCode ground, std::string_view header = "") {
    // Walls on both sides rule out rolling, and the wall under the ground keeps the ground itself
    // from falling. What happens at (2, 2) and (2, 3) is therefore the landing alone.
    return Source("HHHHH\nHHoHH\nHH_HH\nHHgHH\nHHHHH\n", As('o', object) + As('g', ground), header);
}

// The default tick 8 is one cell of 24 pixels at 3 pixels a tick.
struct LandingSoundCase {
    ElementCode object, ground;
    std::string_view sound;  // empty: none
    std::int64_t tick = 8;
};

class FallLandingSoundTest : public ::testing::TestWithParam<LandingSoundCase> {};

TEST_P(FallLandingSoundTest, ObjectComesToRestWithTheSoundOfItsGround) {
    const LandingSoundCase c = GetParam();
    Scenario s(Shaft(c.object, c.ground));
    // After seven ticks the object already belongs to the lower cell but is still 3 pixels short
    // of rest, so no sound may have come yet.
    s.Idle(7);
    EXPECT_EQ(s.CodeAt(2, 2), c.object);
    EXPECT_TRUE(LandingSounds(s).empty());
    // Far longer than the landing needs, so that a repeated sound or a late movement would show
    // up.
    s.Idle(40);
    EXPECT_EQ(s.At(2, 2).Dir, TRichtung::AufDerStelle);
    EXPECT_EQ(s.CodeAt(2, 3), c.ground);
    if (c.sound.empty()) {
        EXPECT_TRUE(LandingSounds(s).empty());
    } else {
        // Comparing the whole list also proves that the sound came only once. The position 48, 48
        // is the pixel corner of cell (2, 2).
        EXPECT_EQ(LandingSounds(s),
                  (std::vector<tools::SoundRequest>{{c.tick, c.sound, "pool", 48, 48}}));
    }
}

// The hard ring needs both a gem and a hard ground: a diamond on Mauer gives WAV_AUFHART, but a
// diamond on Erde or a stone on Mauer gives WAV_AUFTREFFEN.
INSTANTIATE_TEST_SUITE_P(
    Grounds, FallLandingSoundTest,
    ::testing::Values(
        LandingSoundCase{Diamant, Mauer, "WAV_AUFHART"},
        LandingSoundCase{Diamant, Erde, "WAV_AUFTREFFEN"},
        LandingSoundCase{Rubin, MauerFest, "WAV_AUFHART"},
        LandingSoundCase{Stein, Mauer, "WAV_AUFTREFFEN"},
        LandingSoundCase{Ball, Mauer, "WAV_AUFTREFFEN"}, LandingSoundCase{KieselFallend, Mauer, ""},
        LandingSoundCase{Diamant, WippeL, ""},  // silent ground
        LandingSoundCase{Diamant, Treibsand1, ""},
        // On a stone it first sees whether it rolls off: a gem rings hard a tick later.
        LandingSoundCase{Diamant, Stein, "WAV_AUFHART", 9}));

TEST(FallingTest, FallingObjectClaimsTheCellBelowAndMovesOnTheSeventhTick) {
    Scenario s(Shaft(Stein, Mauer));
    // The claim is made on the first tick, long before the cell changes hands, so nothing else can
    // take the cell meanwhile. Its owner is the falling stone's record.
    s.Idle(1);
    EXPECT_EQ(s.At(2, 1).Dir, TRichtung::NachUnten);
    EXPECT_EQ(s.CodeAt(2, 2), Platz167);
    EXPECT_EQ(s.At(2, 2).Owner, &s.At(2, 1));
    s.Idle(5);
    EXPECT_EQ(s.CodeAt(2, 1), Stein);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 1), Leer);
    EXPECT_EQ(s.CodeAt(2, 2), Stein);
    // Seven steps of 3 pixels make 24 + 21 = 45. The cells change on the seventh step, and the
    // eighth only closes the last 3 pixels.
    EXPECT_EQ(s.At(2, 2).PixelY, 48 - 3);
    s.Idle(1);
    EXPECT_EQ(s.At(2, 2).PixelY, 48);
}

TEST(FallingTest, StoneOnARoundedStoneWithBothSidesFreeRollsToASideChosenBySeed) {
    const std::string level = Source("HHHHH\nH_o_H\nH_o_H\nHHHHH\n");
    // Collects the sides over all seeds: a single seed shows only that the stone rolled, while
    // both sides turning up shows that the choice is not fixed.
    std::set<int> sides;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Scenario s(level, seed);
        s.Idle(12);
        const bool left = s.CodeAt(1, 2) == Stein, right = s.CodeAt(3, 2) == Stein;
        EXPECT_NE(left, right) << seed;
        EXPECT_EQ(s.CodeAt(2, 1), Leer);
        sides.insert(left ? -1 : 1);
        // A second run with the same seed must pick the same side, because the random choice may
        // depend on nothing but the seed.
        Scenario again(level, seed);
        again.Idle(12);
        EXPECT_EQ(again.CodeAt(left ? 1 : 3, 2), Stein) << "seed " << seed << " is not repeatable";
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

TEST(FallingTest, StoneOnARoundedStoneStaysUntilASideAndTheCellBelowItAreFree) {
    // Left side free but the cell below it taken: no roll either.
    Scenario halfOpen(Source("HHHHH\nH_o.H\nH.o.H\nHHHHH\n"));
    halfOpen.Idle(30);
    EXPECT_EQ(halfOpen.CodeAt(2, 1), Stein);
    EXPECT_EQ(halfOpen.At(2, 1).Dir, TRichtung::AufDerStelle);

    // Here the lower cells are free and the side cells are taken, the reverse of the level above.
    // A roll needs both cells of one side.
    Scenario s(Source("HHHHH\nH.o.H\nH_o_H\nHHHHH\n"));
    s.Idle(30);
    EXPECT_EQ(s.CodeAt(2, 1), Stein);
    // The stone has rested for 30 ticks by now, so this also shows that a resting stone goes on
    // looking at its sides.
    ClearCell(s.W(), 1, 1);  // the earth on the left is dug away
    s.Idle(12);
    EXPECT_EQ(s.CodeAt(2, 1), Leer);
    EXPECT_EQ(s.CodeAt(1, 2), Stein);
}

TEST(FallingTest, DiamondNeverRollsOffEarthWhileGravelDoes) {
    Scenario diamond(Source("HHHHH\nH_*_H\nH_._H\nHHHHH\n"));
    diamond.Idle(60);
    EXPECT_EQ(diamond.CodeAt(2, 1), Diamant);
    EXPECT_EQ(diamond.At(2, 1).Dir, TRichtung::AufDerStelle);

    Scenario gravel(Source("HHHHH\nH_=_H\nH_._H\nHHHHH\n"));
    gravel.Idle(60);
    EXPECT_EQ(gravel.CodeAt(2, 1), Leer);
    // The code must be Kiesel and not KieselFallend: the gravel has to have settled again after
    // its slide.
    EXPECT_TRUE(gravel.CodeAt(1, 2) == Kiesel || gravel.CodeAt(3, 2) == Kiesel);
}

TEST(FallingTest, DiamondOnAFallingStoneFollowsItAndLandsOnItWithAHardHit) {
    Scenario s(Source("HHHHH\nHH*HH\nHHoHH\nHH_HH\nHH_HH\nHH#HH\nHHHHH\n"));
    // A record travels with its object, so references taken before the fall still follow the
    // diamond and the stone afterwards, whereas s.At(2, 1) would give whatever fills that cell
    // now.
    TPFObject& diamond = s.At(2, 1);
    TPFObject& stone = s.At(2, 2);
    for (int tick = 1; tick <= 16; ++tick) {
        s.Idle(1);
        // The gap stays one cell from the first tick on, so the diamond must start in the same
        // tick as the stone and not wait for the cell below to empty.
        EXPECT_EQ(diamond.PixelY, stone.PixelY - CellPixels) << tick;
    }
    EXPECT_EQ(stone.Y, 4);
    EXPECT_EQ(diamond.Y, 3);
    s.Idle(2);
    // The stone falls two cells, 2 * 8 = 16 ticks, and lands at pixel row 4 * 24 = 96. The diamond
    // comes to rest on it at row 72 and rings a tick later, as it first checks for a roll.
    EXPECT_EQ(LandingSounds(s), (std::vector<tools::SoundRequest>{
                                    {16, "WAV_AUFTREFFEN", "pool", 48, 96},
                                    {17, "WAV_AUFHART", "pool", 48, 72},
                                }));
}

// Pairs a sloping piece with the RollCurve value that a stone rolling off it must take.
struct RollCurveCase {
    ElementCode piece;
    int curve;
};

class FallRollCurveTest : public ::testing::TestWithParam<RollCurveCase> {};

// Each piece slopes to the left only, so the stone always rolls to (1, 2).
TEST_P(FallRollCurveTest, RolledStoneEndsExactlyOnItsCell) {
    const RollCurveCase c = GetParam();
    Scenario s(Source("HHHHH\nH_o_H\nH_pHH\nHHHHH\n", As('p', c.piece)));
    TPFObject& stone = s.At(2, 1);
    for (int tick = 1; tick <= 11; ++tick) {
        s.Idle(1);
        // The curve is fixed on the first tick and must not change during the roll. The two bounds
        // below keep the stone from overshooting its target at pixel 24, 48, even for a single
        // tick.
        EXPECT_EQ(stone.RollCurve, c.curve);
        EXPECT_LE(stone.PixelY, 2 * CellPixels) << "tick " << tick;
        EXPECT_GE(stone.PixelX, CellPixels) << "tick " << tick;
    }
    EXPECT_EQ(stone.X, 1);
    EXPECT_EQ(stone.Y, 2);
    EXPECT_EQ(stone.PixelX, CellPixels);
    EXPECT_EQ(stone.PixelY, 2 * CellPixels);
    // Both the starting cell and the side cell passed on the way must be empty again, or a
    // leftover claim would block them.
    EXPECT_EQ(s.CodeAt(2, 1), Leer);
    EXPECT_EQ(s.CodeAt(1, 1), Leer);
}

INSTANTIATE_TEST_SUITE_P(Curves, FallRollCurveTest,
                         ::testing::Values(RollCurveCase{BogenA, 0}, RollCurveCase{629, 1},
                                           RollCurveCase{Mauerspitze7, 2}, RollCurveCase{636, 3}));

// The defaults mean no points, no contents and no sound to check. Unlike in LandingSoundCase, an
// empty sound does not assert silence.
struct LandingRuleCase {
    ElementCode object, ground;
    ElementCode groundBecomes;  // the ground's cell right after the landing
    std::int32_t score = 0;
    std::string_view sound = "";  // made once by the landing, if given
    ElementCode content = 0;      // what the ground's cell then holds
};

class FallLandingRuleTest : public ::testing::TestWithParam<LandingRuleCase> {};

TEST_P(FallLandingRuleTest, LandingActsOnWhatLiesBelow) {
    const LandingRuleCase c = GetParam();
    // The two scores differ, so points given for the wrong creature would be noticed.
    Scenario s(Shaft(c.object, c.ground, "PunkteFlieger = 7\nPunkteKaefer = 11\n"));
    // Stops on the landing tick itself, because an explosion written into the ground's cell would
    // soon turn into something else.
    s.Idle(8);
    EXPECT_EQ(s.CodeAt(2, 3), c.groundBecomes);
    EXPECT_EQ(s.W().Score, c.score);
    EXPECT_EQ(s.At(2, 3).Content, c.content);
    if (!c.sound.empty()) {
        EXPECT_EQ(SoundsNamed(s, c.sound).size(), 1u);
    }
}

// Cases whose ground stays the same show the limits of a rule: a stone sets off a flyer or a bomb
// and a diamond does not, and an emerald crushes glass while a diamond or ruby leaves it whole.
INSTANTIATE_TEST_SUITE_P(
    Rules, FallLandingRuleTest,
    ::testing::Values(LandingRuleCase{Stein, Flieger, ExplosionGross, 7},
                      LandingRuleCase{Diamant, Flieger, Flieger},
                      LandingRuleCase{Stein, Kaefer, Explosion158, 11},
                      LandingRuleCase{Smaragd, Glas, GlasPress, 0, "WAV_GLASSPRESS"},
                      LandingRuleCase{Diamant, Glas, Glas}, LandingRuleCase{Rubin, Glas, Glas},
                      LandingRuleCase{Stein, Mine, ExplosionGross},
                      LandingRuleCase{Stein, Bombe, ExplosionGross},
                      LandingRuleCase{Diamant, Bombe, Bombe},
                      LandingRuleCase{Stein, Ball, BallPlatzen2},
                      LandingRuleCase{Stein, Nuss, NussKnack, 0, "WAV_NUSSKNACK"},
                      LandingRuleCase{Diamant, Oellampe, OellampeAktiv},
                      LandingRuleCase{Stein, KisteRubin, Explosion, 0, "WAV_EXPLODIEREN", Rubin}));

TEST(FallingTest, DiamondLandingOnAFlyerOnlyMakesASound) {
    Scenario s(Shaft(Diamant, Flieger, "PunkteFlieger = 7\n"));
    s.Idle(30);
    EXPECT_EQ(s.CodeAt(2, 3), Flieger);
    EXPECT_EQ(s.W().Score, 0);
    EXPECT_EQ(LandingSounds(s),
              (std::vector<tools::SoundRequest>{{8, "WAV_AUFTREFFEN", "pool", 48, 48}}));
}

// Having crushed the glass, the emerald goes on into its cell without claiming it.
TEST(FallingTest, CrushingObjectFallsOnIntoTheCellItCrushed) {
    Scenario s(Shaft(Smaragd, Glas));
    TPFObject& emerald = s.At(2, 1);
    // Tick 8 is the landing and tick 9 the start of the next fall. The cell below still reads
    // GlasPress then, where an ordinary fall would have put Platz167.
    s.Idle(9);
    EXPECT_TRUE(emerald.Landed);
    EXPECT_EQ(emerald.Dir, TRichtung::NachUnten);
    EXPECT_EQ(s.CodeAt(2, 3), GlasPress);
    s.Idle(7);
    EXPECT_EQ(emerald.Y, 3);
    EXPECT_EQ(s.CodeAt(2, 2), Leer);
}

TEST(FallingTest, BallFallingOntoASpikeBurstsInItsOwnCell) {
    Scenario s(Shaft(Ball, Mauerspitze2));
    s.Idle(8);
    // The ball is the one to change, in the cell above the spike. When a stone lands on a ball it
    // is the ground's cell that changes instead, to BallPlatzen2.
    EXPECT_EQ(s.CodeAt(2, 2), BallPlatzen);
    EXPECT_EQ(s.CodeAt(2, 3), Mauerspitze2);
    s.Idle(10);
    EXPECT_EQ(SoundsNamed(s, "WAV_PLATZEN1").size(), 1u);
    EXPECT_EQ(s.CodeAt(2, 2), Leer);
}

TEST(FallingTest, StoneSinksSlowlyIntoQuicksandAndLeavesItFull) {
    Scenario s(Shaft(Stein, Treibsand1));
    s.Idle(8);
    TPFObject& stone = s.At(2, 2);
    EXPECT_TRUE(stone.Sinking);
    // Sinking into quicksand takes 24 steps of one pixel instead of 8 steps of 3.
    EXPECT_EQ(stone.StepTicks, 24);
    s.Idle(22);
    EXPECT_EQ(s.CodeAt(2, 2), Stein);
    // After 22 steps only 2 pixels of the stone are still drawn. Cells change on the step before
    // the last, here the 23rd, and only then does the quicksand become full.
    EXPECT_EQ(stone.DrawHeight, CellPixels - 22);
    EXPECT_EQ(s.CodeAt(2, 3), Treibsand1);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 2), Leer);
    EXPECT_EQ(s.CodeAt(2, 3), Treibsand2);
}

TEST(FallingTest, StoneFallingIntoAcidVanishesWithASplash) {
    Scenario s(Shaft(Stein, SaeureM));
    s.Idle(8);
    EXPECT_TRUE(s.At(2, 2).Sinking);
    // Acid is entered at the normal speed: seven steps of 3 pixels after tick 8 give tick 15 and
    // the sound's height of 48 + 21.
    s.Idle(7);
    EXPECT_EQ(s.CodeAt(2, 2), Leer);
    EXPECT_EQ(SoundsNamed(s, "WAV_PLUMPS"),
              (std::vector<tools::SoundRequest>{{15, "WAV_PLUMPS", "voice", 48, 48 + 21}}));
    EXPECT_EQ(s.At(2, 3).AnimFirst, 5);  // the acid splashes
}

struct SinkCase {
    ElementCode wall;
    std::string_view header;
    ElementCode content;  // what the wall holds once the diamond has sunk in
};

class FallSinkTest : public ::testing::TestWithParam<SinkCase> {};

TEST_P(FallSinkTest, DiamondSinksIntoAnEmptyWallOrFilter) {
    const SinkCase c = GetParam();
    // A fixed wall lies under the tested one, so the object it took in is still there to be read
    // as Content.
    Scenario s(Shaft(Diamant, c.wall, c.header));
    s.Idle(8);
    EXPECT_TRUE(s.At(2, 2).Sinking);
    s.Idle(7);
    EXPECT_EQ(s.CodeAt(2, 2), Leer);
    EXPECT_EQ(s.At(2, 3).Content, c.content);
}

INSTANTIATE_TEST_SUITE_P(Walls, FallSinkTest,
                         ::testing::Values(SinkCase{Filter, "FilterDiamant = true\n", Diamant},
                                           SinkCase{Filter, "", 0},  // lost in the filter
                                           SinkCase{MagicWall1, "MagicWallZeit = 9\n", Ball},
                                           SinkCase{MagicWall2, "", Smaragd}));

TEST(FallingTest, ObjectWaitsAtTheEndOfItsSinkingStepWhileTheWallIsFull) {
    Scenario s(Source("HHHHH\nHH*HH\nHHwHH\nHH_HH\nHHHHH\n", As('w', MagicWall1)));
    s.W().MagicWallState = 2;
    s.W().MagicWallTimer = 1000;
    // Filling the wall by hand lets the ruby's way out and the diamond's way in run at the same
    // time, so the diamond arrives before there is room.
    s.At(2, 2).Content = Rubin;
    s.Idle(7);  // the rubin is still sliding out below
    TPFObject& diamond = s.At(2, 1);
    EXPECT_EQ(s.CodeAt(2, 1), Diamant);
    EXPECT_TRUE(diamond.Sinking);
    // Held after six steps of 3 pixels: the seventh, which would bring it to 21 and hand it over,
    // has to wait until the ruby has left.
    EXPECT_EQ(diamond.PixelY, CellPixels + 18);
    EXPECT_EQ(s.At(2, 2).Content, Rubin);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 3), Rubin);
    EXPECT_EQ(s.CodeAt(2, 1), Leer);
    // One tick later the ruby stands below and the diamond is already inside, changed into a ball.
    EXPECT_EQ(s.At(2, 2).Content, Ball);
}

TEST(FallingTest, StoneFallingOnTheHeroKillsIt) {
    Scenario s(Shaft(Stein, Grubnik));
    // Without this check a level that failed to place the hero would pass the null test below.
    ASSERT_NE(s.W().Hero, nullptr);
    s.Idle(8);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_FALSE(s.W().Running);
    EXPECT_EQ(SoundsNamed(s, "WAV_SCHREI").size(), 1u);
}

// `ticks` is the length of the whole push. A stone pushed right is met again later in the same
// pass over the row, which saves it one tick: 11 against 12.
struct PushCase {
    TRichtung dir;
    int stoneX, targetX;
    int ticks;  // pushed right, the stone is visited again in its new cell
};

class FallPushTest : public ::testing::TestWithParam<PushCase> {};

// The stone rests on a wall and is pushed over a hole, into which it falls once the push is over.
TEST_P(FallPushTest, PushedStoneMovesOneCellThenFallsIfNothingIsUnderIt) {
    const PushCase c = GetParam();
    Scenario s(Source(c.stoneX == 2 ? "HHHHHH\nH_o__H\nH_#__H\nHHHHHH\n"
                                    : "HHHHHH\nH__o_H\nH__#_H\nHHHHHH\n"));
    TPFObject& stone = s.At(c.stoneX, 1);
    // Direction and step are set directly, so the push needs no hero. The first tick then claims
    // the target cell just as a fall does.
    stone.Dir = c.dir;
    stone.StepTick = 0;
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(c.targetX, 1), Platz167);
    s.Idle(c.ticks - 1);
    EXPECT_EQ(stone.Dir, TRichtung::AufDerStelle);
    EXPECT_EQ(stone.X, c.targetX);
    EXPECT_EQ(stone.PixelX, c.targetX * CellPixels);
    // Only the ticks are compared, since they are the same for both directions.
    std::vector<std::int64_t> pushes;
    for (const tools::SoundRequest& r : SoundsNamed(s, "WAV_SCHIEBEN")) pushes.push_back(r.Tick);
    EXPECT_EQ(pushes, (std::vector<std::int64_t>{3, 6, 8}));
    EXPECT_EQ(s.CodeAt(c.stoneX, 1), Leer);
    // The fall begins one tick after the push ends, never during it. Eight more ticks are then
    // enough for the stone to change cells and come to rest.
    s.Idle(1);
    EXPECT_EQ(stone.Dir, TRichtung::NachUnten);
    s.Idle(8);
    EXPECT_EQ(s.CodeAt(c.targetX, 2), Stein);
}

INSTANTIATE_TEST_SUITE_P(Sides, FallPushTest,
                         ::testing::Values(PushCase{TRichtung::NachRechts, 2, 3, 11},
                                           PushCase{TRichtung::NachLinks, 3, 2, 12}));

TEST(FallingTest, GravelSlidesAtOnceAloneButWaitsAmongGravelAndSettlesAgain) {
    Scenario s(Source("HHHHHHH\nH=H==HH\nH_H__HH\nHHHHHHH\n"));
    // The single gravel at (1, 1) is already falling after two ticks, while the pair at (3, 1) and
    // (4, 1) still waits although the cells below it are free.
    s.Idle(2);
    EXPECT_EQ(s.CodeAt(1, 1), KieselFallend);
    EXPECT_EQ(s.CodeAt(3, 1), Kiesel);
    EXPECT_EQ(s.CodeAt(4, 1), Kiesel);
    const std::int64_t fellAmongGravel = RunUntil(s, [&] { return s.CodeAt(3, 1) != Kiesel; });
    // The wait must lie between 40 and 122 ticks from level start. By then the single gravel has
    // long landed, so its settled state can be checked below.
    EXPECT_GE(fellAmongGravel, 5 * 8);
    EXPECT_LE(fellAmongGravel, 15 * 8 + 2);
    EXPECT_EQ(s.CodeAt(1, 2), Kiesel);  // landed and settled
    EXPECT_TRUE(s.At(1, 2).Passive);
}

// The pause bounds are inclusive: 200 to 699 allows 500 different values.
struct SparkleCase {
    ElementCode gem;
    std::int32_t pauseMin, pauseMax;
};

class FallSparkleTest : public ::testing::TestWithParam<SparkleCase> {};

TEST_P(FallSparkleTest, GemSparklesNowAndThenAndPausesInItsRange) {
    const SparkleCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Scenario s(Source("HHH\nHgH\nHHH\n", As('g', c.gem)), seed);
        TPFObject& gem = s.At(1, 1);
        // An AnimPhase of -1 means that no animation runs. The first sparkle has to come within
        // the default 300 ticks, although later pauses may be longer.
        ASSERT_GT(RunUntil(s, [&] { return gem.AnimPhase >= 0; }), 0);
        EXPECT_TRUE(gem.AnimFirst == 1 || gem.AnimFirst == 3);
        // The length of the next pause is already in Timer2 while the sparkle is still being
        // shown.
        EXPECT_GE(gem.Timer2, c.pauseMin);
        EXPECT_LE(gem.Timer2, c.pauseMax);
        EXPECT_GT(RunUntil(
                      s, [&] { return gem.AnimPhase == -1; }, 30),
                  0);
        EXPECT_EQ(gem.Frame, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Gems, FallSparkleTest,
                         ::testing::Values(SparkleCase{Diamant, 200, 699},
                                           SparkleCase{Smaragd, 250, 1049},
                                           SparkleCase{RubinFest, 250, 949}));

}  // namespace
}  // namespace grubnik::scenario
