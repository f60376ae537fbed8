// Explosions through tiny levels: what a blast makes of its neighbours and when, how each cloud
// ends, chains, patterns, the hero's death, burning dynamite and the release of claims.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/cell_writes.h"
#include "engine/explosions.h"
#include "tests/engine/cell_test_world.h"
#include "tests/engine/scenario.h"

namespace grubnik {
namespace {

using scenario::Level;
using scenario::Scenario;

// Runs ticks until `done` holds and returns that tick, or -1 after `limit` ticks.
template <class Done>
std::int64_t RunUntil(Scenario& s, Done done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
        s.Idle(1);
        if (done()) return s.attempt().Ticks();
    }
    return -1;
}

std::vector<tools::SoundRequest> ExplosionSounds(Scenario& s) {
    std::vector<tools::SoundRequest> found;
    for (const tools::SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == "WAV_EXPLODIEREN") found.push_back(r);
    }
    return found;
}

std::string WithLegend(std::string_view map, std::string_view legend,
                       std::string_view header = "") {
    return Level("map = \"\"\"\n" + std::string(map) + "\"\"\"\n[legend]\n" + std::string(legend),
                 header);
}

std::string Legend(ElementCode s, ElementCode x) {
    return "\"s\" = " + std::to_string(s) + "\n\"x\" = " + std::to_string(x) + "\n";
}

struct DestroyCase {
    ElementCode subject, blast;
    ElementCode atOnce;      // the subject's cell at the destroying moment
    ElementCode afterwards;  // and once every cloud and chain has gone
};

class DestroyTest : public ::testing::TestWithParam<DestroyCase> {};

// The subject at (1, 2) is the only neighbour of the blast at (2, 2) that anything could happen to.
TEST_P(DestroyTest, BlastTurnsTheNeighbourIntoItsRuleAtTheDestroyingMoment) {
    const DestroyCase c = GetParam();
    Scenario s(WithLegend("HHHHH\nHHHHH\nHsxHH\nHHHHH\n", Legend(c.subject, c.blast)));
    const std::int64_t blastTick = RunUntil(s, [&] { return !ExplosionSounds(s).empty(); });
    const std::int64_t first = c.blast == code::ExplosionZufall ? 6 : 3;
    EXPECT_TRUE(blastTick == first || blastTick == first + 1) << blastTick;
    ASSERT_EQ(ExplosionSounds(s).size(), 1u);
    EXPECT_EQ(ExplosionSounds(s)[0], (tools::SoundRequest{blastTick, "WAV_EXPLODIEREN", "voice",
                                                          2 * CellPixels, 2 * CellPixels}));
    EXPECT_EQ(s.CodeAt(1, 2), c.atOnce);
    EXPECT_EQ(s.W().CodeAt(1, 2), c.atOnce);
    s.Idle(80);
    EXPECT_EQ(s.CodeAt(1, 2), c.afterwards);
}

using namespace code;
INSTANTIATE_TEST_SUITE_P(
    Neighbours, DestroyTest,
    ::testing::Values(DestroyCase{MauerDiamant, ExplosionGross, Explosion, Diamant},
                      DestroyCase{MauerDiamant, Explosion158, Diamant, Diamant},
                      DestroyCase{KisteSmaragd, ExplosionGross, Explosion, Smaragd},
                      DestroyCase{SchneeRubin, ExplosionGross, Explosion, Rubin},
                      DestroyCase{Rubin, ExplosionGross, Rubin, Rubin},
                      DestroyCase{Rubin, Explosion158, Rubin, Rubin},
                      DestroyCase{RubinFest, ExplosionZufall, RubinFest, RubinFest},
                      DestroyCase{Diamant, ExplosionGross, Explosion, Leer},
                      DestroyCase{DiamantFest, ExplosionZufall, Explosion, Leer},
                      DestroyCase{Mauer, ExplosionGross, Explosion, Leer},
                      DestroyCase{Mauer, Explosion158, Diamant, Diamant},
                      DestroyCase{Kiste, ExplosionGross, Ballon, Ballon},
                      DestroyCase{Kiste, ExplosionZufall, Ballon, Ballon},
                      DestroyCase{MauerBombe, ExplosionGross, ExplosionBombe, Leer},
                      DestroyCase{MauerBombe, Explosion158, Diamant, Diamant},
                      DestroyCase{Bombe, Explosion158, ExplosionBombe, Leer},
                      DestroyCase{Dynamit, ExplosionGross, ExplosionBombe, Leer},
                      DestroyCase{Kaefer, ExplosionGross, ExplosionKaefer, Diamant},
                      DestroyCase{JamJam, Explosion158, ExplosionJamJam, Leer}));

struct EndingCase {
    ElementCode cloud;
    ElementCode becomes;
};

class EndingTest : public ::testing::TestWithParam<EndingCase> {};

// Walled in on all sides, a cloud has nothing to destroy and only its own ending shows.
TEST_P(EndingTest, CloudRewritesItsOwnCellWhenItsAnimationEnds) {
    const EndingCase c = GetParam();
    Scenario s(WithLegend("HHHH\nHxHH\nHHHH\n", Legend(0, c.cloud)));
    s.Idle(80);
    EXPECT_EQ(s.CodeAt(1, 1), c.becomes);
    EXPECT_EQ(s.W().CodeAt(1, 1), c.becomes);
    EXPECT_EQ(s.W().PatternIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(EndingCase{Explosion, Leer}, EndingCase{ExplosionGross, Leer},
                      EndingCase{Explosion158, Diamant},
                      EndingCase{Explosion159, Leer},  // no patterns
                      EndingCase{ExplosionBombe, Leer}, EndingCase{ExplosionKaefer, Diamant},
                      EndingCase{ExplosionJamJam, Leer}, EndingCase{ExplosionAusbruch, Platz180}));

TEST(ExplosionTest, EruptionLeavesASpotOwnedByItselfThatStays) {
    Scenario s(WithLegend("HHHH\nHxHH\nHHHH\n", Legend(0, ExplosionAusbruch)));
    s.Idle(300);
    EXPECT_EQ(s.CodeAt(1, 1), Platz180);
    EXPECT_EQ(s.At(1, 1).Owner, &s.At(1, 1));
}

TEST(ExplosionTest, ExplosionZufallEndsAsOneOfTheSevenObjectsChosenAtRandom) {
    const std::set<ElementCode> seven = {Diamant, Stein, Ball, Bombe, Smaragd, Rubin, Mine};
    std::set<ElementCode> seen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Scenario s(WithLegend("HHHH\nHxHH\nHHHH\n", Legend(0, ExplosionZufall)), seed);
        s.Idle(40);
        EXPECT_TRUE(seven.contains(s.CodeAt(1, 1))) << s.CodeAt(1, 1);
        seen.insert(s.CodeAt(1, 1));
    }
    EXPECT_GE(seen.size(), 4u);
}

// The fuse stage on the right sets the bomb on its left off; that one is visited one tick later.
TEST(ExplosionTest, BombNextToABlastChainsWithItsOwnFuseAndBlast) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Scenario s(
            WithLegend("HHHHHHH\nH_____H\nH_sx__H\nHHHHHHH\n", Legend(Bombe, ExplosionBombe)),
            seed);
        // Level start sets the fuse stage up before the wall row under it and claims that row:
        // the bomb would fall into it. Put the floor back.
        for (int x = 2; x <= 4; ++x) WriteCell(s.W(), MauerFest, x, 3, nullptr, true);
        const std::int64_t fuse = RunUntil(s, [&] { return s.CodeAt(2, 2) == ExplosionBombe; });
        ASSERT_EQ(ExplosionSounds(s).size(), 1u);
        EXPECT_EQ(ExplosionSounds(s)[0].Tick, fuse);
        EXPECT_EQ(s.CodeAt(3, 1), ExplosionAusbruch);  // a cloud of the first blast erupts

        const std::int64_t gross = RunUntil(s, [&] { return s.CodeAt(2, 2) == ExplosionGross; });
        EXPECT_TRUE(gross - fuse == 12 || gross - fuse == 13) << gross - fuse;
        const std::int64_t blast = RunUntil(s, [&] { return ExplosionSounds(s).size() == 2; });
        EXPECT_TRUE(blast - gross == 3 || blast - gross == 4) << blast - gross;
        EXPECT_EQ(s.CodeAt(1, 2), Explosion);

        s.Idle(60);
        for (int x = 1; x <= 5; ++x) {
            for (int y = 1; y <= 2; ++y) EXPECT_EQ(s.CodeAt(x, y), Leer) << x << "," << y;
        }
    }
}

struct OrderCase {
    ElementCode blast;
    ElementCode leftTop, leftMiddle;  // (1, 1) and (1, 2) right after the blast
};

class VisitOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The bomb above the blast turns into a fuse stage that sets erupting only the clouds written
// before it: row by row the left middle cell comes after it, column by column before it.
TEST_P(VisitOrderTest, FuseStageInTheMiddleShowsWhichNeighboursCameFirst) {
    const OrderCase c = GetParam();
    Scenario s(WithLegend("HHHHH\nH_s_H\nH_x_H\nH___H\nHHHHH\n", Legend(Bombe, c.blast)));
    ASSERT_GT(RunUntil(s, [&] { return !ExplosionSounds(s).empty(); }), 0);
    EXPECT_EQ(s.CodeAt(2, 1), ExplosionBombe);
    EXPECT_EQ(s.CodeAt(1, 1), c.leftTop);
    EXPECT_EQ(s.CodeAt(1, 2), c.leftMiddle);
    EXPECT_EQ(s.CodeAt(3, 1), Explosion);
    EXPECT_EQ(s.CodeAt(3, 2), Explosion);
}

INSTANTIATE_TEST_SUITE_P(Orders, VisitOrderTest,
                         ::testing::Values(OrderCase{ExplosionGross, ExplosionAusbruch, Explosion},
                                           OrderCase{ExplosionZufall, ExplosionAusbruch,
                                                     ExplosionAusbruch}));

TEST(ExplosionTest, BorderMauerStandsWhileAnInnerMauerIsDestroyed) {
    Scenario s(WithLegend("#####\n#_x_#\n#_#_#\n#####\n", Legend(0, ExplosionGross)));
    ASSERT_GT(RunUntil(s, [&] { return !ExplosionSounds(s).empty(); }), 0);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(s.CodeAt(x, 0), Mauer);
    EXPECT_EQ(s.CodeAt(2, 2), Explosion);
    EXPECT_EQ(s.CodeAt(1, 1), Explosion);
}

// Cells after a fuse stage in set-up order are still blank when it claims its ring: walls there
// stay walls, and the empty cells keep the stage's claim.
TEST(ExplosionTest, FuseStageInTheLevelClaimsOnlyItsEmptyNeighbours) {
    Scenario s(WithLegend("HHHHH\nH_x#H\nH#__H\nHHHHH\n", Legend(0, ExplosionBombe)));
    for (auto [x, y] : {std::pair{3, 1}, std::pair{1, 2}}) EXPECT_EQ(s.CodeAt(x, y), Mauer);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}}) {
        EXPECT_EQ(s.CodeAt(x, y), Platz180) << x << "," << y;
        EXPECT_EQ(s.At(x, y).Owner, &s.At(2, 1)) << x << "," << y;
    }
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(3, 2), Platz180);
}

// Pattern 0 tells its columns apart; pattern 1 is plain with another centre.
TEST(ExplosionTest, JamJamBlastsFillTheLevelPatternsInTurn) {
    const std::string header =
        "Muster = [[3,3,3, 43,51,43, 1,1,1], [59,59,59, 59,93,59, 59,59,59]]";
    Scenario s(
        WithLegend("HHHHHHHHHHHHH\nH___H___H___H\nH___H___H___H\nH___H___H___H\n"
                   "HHHHHHHHHHHHH\n",
                   "", header));
    ASSERT_EQ(s.W().Params.MusterAnzahl, 2);
    const std::array<int, 3> centres = {2, 6, 10};
    const std::array<int, 3> expectedPattern = {0, 1, 0};
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const int cx = centres[i];
        WriteCell(s.W(), ExplosionJamJam, cx, 2, nullptr, true);
        ASSERT_GT(RunUntil(s,
                           [&] {
                               return s.CodeAt(cx, 2) != ExplosionJamJam &&
                                      s.CodeAt(cx, 2) != Explosion159;
                           }),
                  0);
        const Pattern& p = s.W().Params.Muster[expectedPattern[i]];
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                EXPECT_EQ(s.CodeAt(cx + dx, 2 + dy), p[dx + 1][dy + 1])
                    << "blast " << i << " at " << dx << "," << dy;
            }
        }
    }
    EXPECT_EQ(s.W().PatternIndex, 1);
}

TEST(ExplosionTest, HeroNextToABlastDiesAndItsCellExplodesWhileTheGridKeepsTheHero) {
    Scenario s(WithLegend("HHHHH\nHHHHH\nHGxHH\nHHHHH\n", Legend(0, ExplosionGross)));
    ASSERT_NE(s.W().Hero, nullptr);
    ASSERT_GT(RunUntil(s, [&] { return !ExplosionSounds(s).empty(); }), 0);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_FALSE(s.W().Running);
    EXPECT_EQ(s.CodeAt(1, 2), ExplosionGross);
    EXPECT_EQ(s.W().CodeAt(1, 2), Grubnik);
    EXPECT_TRUE(std::ranges::any_of(
        s.Sounds().Requests, [](const tools::SoundRequest& r) { return r.Name == "WAV_SCHREI"; }));
    s.Idle(40);
    EXPECT_EQ(s.W().CodeAt(1, 2), Leer);
}

// A second fuse held back by something passing through its cell burns on until the blast.
TEST(ExplosionTest, BurningDynamiteBlastsSeventeenToTwentyTicksAfterItIsCreated) {
    std::set<std::int64_t> seen;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Scenario s(WithLegend("HHHH\nHxHH\nHHHH\n", Legend(0, DynamitBrennt)), seed);
        s.W().FuseCount = 5;
        s.W().FuseX = 2;
        s.W().FuseY = 1;
        s.At(2, 1).Dir = TRichtung::NachUnten;
        const std::int64_t blast = RunUntil(s, [&] { return s.CodeAt(1, 1) == ExplosionGross; });
        EXPECT_GE(blast, 17);
        EXPECT_LE(blast, 20);
        EXPECT_EQ(s.W().FuseCount, 0);
        EXPECT_EQ(s.W().CodeAt(1, 1), ExplosionGross);
        seen.insert(blast);
    }
    EXPECT_GE(seen.size(), 2u);
}

// The stone at (2, 1) is on its way down into (2, 2); the blast reaches only its claimed cell.
TEST(ExplosionTest, FallingSteinWhoseClaimedCellIsHitLosesTheClaim) {
    Scenario s(
        WithLegend("HHHHHH\nH_s__H\nH____H\nH__x_H\nHHHHHH\n", Legend(Stein, ExplosionGross)));
    TPFObject& stein = s.At(2, 1);
    stein.Dir = TRichtung::NachUnten;
    stein.StepTick = 1;
    WriteCell(s.W(), Platz167, 2, 2, &stein, false);
    stein.ClaimA = &s.At(2, 2);
    ASSERT_GT(RunUntil(s, [&] { return !ExplosionSounds(s).empty(); }), 0);
    EXPECT_EQ(s.CodeAt(2, 2), Explosion);
    EXPECT_EQ(s.At(2, 2).Owner, nullptr);
    EXPECT_EQ(stein.ClaimA, nullptr);
    EXPECT_EQ(stein.Code, Stein);
}

struct ClaimCase {
    TRollMode rollMode;
    int stepTick;
    bool belowOwnedByOther;
    std::vector<std::pair<int, int>> freed;
};

class ClaimsTest : public celltest::CellTest {};
class ReleaseClaimsTest : public ClaimsTest, public ::testing::WithParamInterface<ClaimCase> {};

// The mover at (5, 5) owns every cell a fall or a roll could have claimed.
TEST_P(ReleaseClaimsTest, FreesOnlyTheCellsOfTheCurrentMoveThatTheMoverOwns) {
    const ClaimCase c = GetParam();
    TPFObject& stein = Write(Stein, 5, 5);
    TPFObject& other = Write(Stein, 3, 3);
    const std::vector<std::pair<int, int>> claimable = {{4, 5}, {4, 6}, {5, 6}, {6, 5}, {6, 6}};
    for (auto [x, y] : claimable) Write(Platz167, x, y, &stein);
    if (c.belowOwnedByOther) Write(Platz167, 5, 6, &other);
    stein.Dir = TRichtung::NachUnten;
    stein.RollMode = c.rollMode;
    stein.StepTick = c.stepTick;

    ReleaseClaimsOf(*world, &stein);
    for (auto [x, y] : claimable) {
        const bool freed = std::ranges::find(c.freed, std::pair{x, y}) != c.freed.end();
        EXPECT_EQ(world->At(x, y).Code, freed ? Leer : Platz167) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, ReleaseClaimsTest,
                         ::testing::Values(ClaimCase{TRollMode::Straight, 3, false, {{5, 6}}},
                                           ClaimCase{TRollMode::Straight, 3, true, {}},
                                           ClaimCase{TRollMode::Left, 6, false, {{4, 5}, {4, 6}}},
                                           ClaimCase{TRollMode::Right, 1, false, {{6, 5}, {6, 6}}},
                                           ClaimCase{TRollMode::Left, 7, false, {{5, 6}}},
                                           ClaimCase{TRollMode::Right, 9, false, {{5, 6}}}));

TEST_F(ClaimsTest, MoverStandingStillOrMissingKeepsItsClaims) {
    TPFObject& stein = Write(Stein, 5, 5);
    Write(Platz167, 5, 6, &stein);
    ReleaseClaimsOf(*world, &stein);
    ReleaseClaimsOf(*world, nullptr);
    EXPECT_EQ(world->At(5, 6).Code, Platz167);
}

}  // namespace
}  // namespace grubnik
