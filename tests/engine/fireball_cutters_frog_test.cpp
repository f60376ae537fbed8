// Fireball, cutting machines and frog in tiny levels: the fireball's claims, life and explosion
// near the hero; the cutters' trails and what they refuse; the frog's jump range.
#include <string>
#include <utility>
#include <vector>

#include "engine/motion.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;
using D = TRichtung;
using Cell = std::pair<int, int>;

std::string As(char c, ElementCode code) {
    return std::string("\"") + c + "\" = " + std::to_string(code) + "\n";
}

// Fireball -------------------------------------------------------------------------------------

struct FireClaimCase {
    ElementCode ahead;
    ElementCode becomes;  // the cell ahead after the first tick
    TRichtung dir;
};

class FireballClaimTest : public ::testing::TestWithParam<FireClaimCase> {};

// It burns through snow, mushrooms and icicles, sets off mines, emeralds and drops, and
// anything else stops it.
TEST_P(FireballClaimTest, FirstTickClaimsTheCellAhead) {
    const FireClaimCase& c = GetParam();
    Scenario s(MapLevel("HHHHH\nHfa_H\nHHHHH\n", As('a', c.ahead)));
    TPFObject& ball = s.At(1, 1);
    ball.Dir = D::NachRechts;
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 1), c.becomes);
    EXPECT_EQ(ball.Dir, c.dir);
}

INSTANTIATE_TEST_SUITE_P(Targets, FireballClaimTest,
                         ::testing::Values(FireClaimCase{Leer, Platz187, D::NachRechts},
                                           FireClaimCase{Schnee, Platz188, D::NachRechts},
                                           FireClaimCase{Pilz, Platz188, D::NachRechts},
                                           FireClaimCase{Smaragd, ExplosionGross, D::AufDerStelle},
                                           FireClaimCase{Tropfen, ExplosionGross, D::AufDerStelle},
                                           FireClaimCase{Mine, ExplosionGross, D::AufDerStelle},
                                           FireClaimCase{Erde, Erde, D::NachRechtsStelle},
                                           FireClaimCase{SaeureM, SaeureM, D::NachRechtsStelle}));

// Walled in with FeuerballLeben 1, a fireball lives two step periods of 12 ticks, burns for
// twelve frames of three ticks and is gone on the tick after its last frame came up.
TEST(FireballTest, BurnsOutAfterItsLife) {
    Scenario s(MapLevel("HHH\nHfH\nHHH\n", "", "FeuerballLeben = 1\n"));
    const TPFObject& ball = s.At(1, 1);
    s.Idle(23);
    EXPECT_EQ(ball.AnimFirst, 0);
    s.Idle(1);
    EXPECT_EQ(ball.AnimFirst, 20);
    EXPECT_EQ(ball.Frame, 20);
    s.Idle(33);
    EXPECT_EQ(s.CodeAt(1, 1), Feuerball);
    EXPECT_EQ(ball.Frame, 31);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(1, 1), Leer);
}

TEST(FireballTest, LivesOnWithoutALifeLimit) {
    Scenario s(MapLevel("HHH\nHfH\nHHH\n"));
    s.Idle(300);
    EXPECT_EQ(s.CodeAt(1, 1), Feuerball);
    EXPECT_LT(s.At(1, 1).Frame, 20);
}

struct NearHeroCase {
    const char* map;
    ElementCode atStepEnd;  // the fireball's cell on tick 12
};

class FireballNearHeroTest : public ::testing::TestWithParam<NearHeroCase> {};

// Any of the eight cells around the hero makes it explode at its step's end; two cells away it
// lives on.
TEST_P(FireballNearHeroTest, ExplodesAtItsStepEndNextToTheHero) {
    Scenario s(MapLevel(GetParam().map));
    s.Idle(11);
    EXPECT_EQ(s.CodeAt(1, 1), Feuerball);
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(1, 1), GetParam().atStepEnd);
}

INSTANTIATE_TEST_SUITE_P(Distances, FireballNearHeroTest,
                         ::testing::Values(NearHeroCase{"HHHHH\nHfHHH\nHHGHH\nHHHHH\n",
                                                        ExplosionGross},
                                           NearHeroCase{"HHHHH\nHfHGH\nHHHHH\n", Feuerball}));

// Cutting machines -----------------------------------------------------------------------------

// The machine's record travels with it; runs until it stands in `x` or `ticks` have passed.
void RunUntilAt(Scenario& s, const TPFObject& machine, int x, int y, int ticks = 400) {
    for (int i = 0; i < ticks && (machine.X != x || machine.Y != y); ++i) s.Idle(1);
}

struct TrailCase {
    const char* name;
    const char* map;  // the machine `m` starts in (1, 1) heading along the line
    const char* machine;
    Cell end;                        // where it stands when the checked cells are laid
    std::vector<Cell> cells;         // cells along its way
    std::vector<ElementCode> trail;  // what they hold then
};

class CutterTrailTest : public ::testing::TestWithParam<TrailCase> {};

TEST_P(CutterTrailTest, MachineLeavesItsTrail) {
    const TrailCase& c = GetParam();
    Scenario s(MapLevel(c.map, std::string("\"m\" = ") + c.machine + "\n"));
    const TPFObject& machine = s.At(1, 1);
    RunUntilAt(s, machine, c.end.first, c.end.second);
    ASSERT_EQ((Cell{machine.X, machine.Y}), c.end);
    std::vector<ElementCode> trail;
    for (const Cell& cell : c.cells) trail.push_back(s.CodeAt(cell.first, cell.second));
    EXPECT_EQ(trail, c.trail);
}

// Machine file codes: 265 Fraese1 heading right, 287 Fraese2 right, 291 Fraese3 right,
// 290 Fraese3 down.
INSTANTIATE_TEST_SUITE_P(Lines, CutterTrailTest,
                         ::testing::Values(TrailCase{"HardIce",
                                                     "HHHHHHH\nHm____H\nHHHHHHH\n",
                                                     "265",
                                                     {4, 1},
                                                     {{1, 1}, {2, 1}, {3, 1}},
                                                     {Harteis, Harteis, Harteis}},
                                           TrailCase{"Earth",
                                                     "HHHHHHH\nHm.:__H\nHHHHHHH\n",
                                                     "287",
                                                     {4, 1},
                                                     {{1, 1}, {2, 1}, {3, 1}},
                                                     {Erde, Erde, Erde}},
                                           TrailCase{"StoneGroundToThreeGravel",
                                                     "HHHHHHHH\nHmo____H\nHHHHHHHH\n",
                                                     "291",
                                                     {5, 1},
                                                     {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
                                                     {Kiesel, Kiesel, Kiesel, Leer}},
                                           TrailCase{"ThreeGravelPackedIntoAStone",
                                                     "HHHHHHHH\nHm===__H\nHHHHHHHH\n",
                                                     "291",
                                                     {5, 1},
                                                     {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
                                                     {Leer, Leer, Stein, Leer}},
                                           TrailCase{"NoStoneGoingDown",
                                                     "HHH\nHmH\nH=H\nH=H\nH=H\nH_H\nH_H\nHHH\n",
                                                     "290",
                                                     {1, 5},
                                                     {{1, 1}, {1, 2}, {1, 3}, {1, 4}},
                                                     {Leer, Leer, Leer, Leer}},
                                           TrailCase{"SnowPutBack",
                                                     "HHHHHHH\nHm::__H\nHHHHHHH\n",
                                                     "291",
                                                     {4, 1},
                                                     {{1, 1}, {2, 1}, {3, 1}},
                                                     {Schnee, Schnee, Leer}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutterClaimCase {
    const char* machine;
    ElementCode ahead;
    ElementCode becomes;  // the cell ahead after the claim
    TRichtung dir;
};

class CutterClaimTest : public ::testing::TestWithParam<CutterClaimCase> {};

// What a walking machine takes, sets off or refuses on the first tick of its step.
TEST_P(CutterClaimTest, FirstTickClaimsTheCellAhead) {
    const CutterClaimCase& c = GetParam();
    Scenario s(MapLevel("HHHHH\nHma_H\nHHHHH\n",
                        std::string("\"m\" = \"") + c.machine + "\"\n" + As('a', c.ahead)));
    TPFObject& machine = s.At(1, 1);
    machine.Dir = D::NachRechts;
    machine.Timer2 = -1;  // walking
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 1), c.becomes);
    EXPECT_EQ(machine.Dir, c.dir);
    const bool ground =
        c.machine == std::string("Fraese3") && c.ahead == c.becomes && c.dir == D::NachRechts;
    EXPECT_EQ(s.At(2, 1).TrailCode, ground ? Fraese3 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CutterClaimTest,
    ::testing::Values(CutterClaimCase{"Fraese1", Leer, Platz189, D::NachRechts},
                      CutterClaimCase{"Fraese1", Gras, Platz190, D::NachRechts},
                      CutterClaimCase{"Fraese1", Bombe, ExplosionGross, D::AufDerStelle},
                      CutterClaimCase{"Fraese1", ErdeMine, ExplosionGross, D::AufDerStelle},
                      CutterClaimCase{"Fraese1", Kiesel, Kiesel, D::NachRechtsStelle},
                      CutterClaimCase{"Fraese1", Stein, Stein, D::NachRechtsStelle},
                      CutterClaimCase{"Fraese1", SaeureM, SaeureM, D::NachRechtsStelle},
                      CutterClaimCase{"Fraese3", Kiesel, Platz190, D::NachRechts},
                      CutterClaimCase{"Fraese3", Stein, Stein, D::NachRechts},
                      CutterClaimCase{"Fraese3", ErdeMine, ErdeMine, D::NachRechts},
                      CutterClaimCase{"Fraese3", Rubin, ExplosionGross, D::AufDerStelle},
                      CutterClaimCase{"Fraese3", Mauer, Mauer, D::NachRechtsStelle}));

// Acid beside a standing machine is never chosen: it stays put, choosing every tick.
TEST(CutterTest, MachinesNeverChooseAcid) {
    for (const char* machine : {"Fraese1", "Fraese2", "Fraese3"}) {
        Scenario s(MapLevel("HHHH\nHm~H\nHHHH\n", std::string("\"m\" = \"") + machine + "\"\n"));
        const TPFObject& m = s.At(1, 1);
        s.Idle(200);
        EXPECT_EQ(m.X, 1) << machine;
        EXPECT_EQ(m.Dir, D::AufDerStelle) << machine;
        EXPECT_EQ(s.CodeAt(2, 1), SaeureM) << machine;
    }
}

// Moving right past a side opening below, a Fraese2 turns into it, and says so whatever the
// cutter sound mode: through its one static buffer, not as a capped turn voice.
TEST(CutterTest, Fraese2TurnsRightAtAnOpening) {
    for (CreatureSoundMode mode :
         {CreatureSoundMode::Always, CreatureSoundMode::OnTurn, CreatureSoundMode::Never}) {
        Scenario s(MapLevel("HHHHHHHH\nHm_____H\nHHH_HHHH\nHHHHHHHH\n", "\"m\" = 287\n"));
        s.W().SoundOpts.Cutter = mode;
        const TPFObject& machine = s.At(1, 1);
        RunUntilAt(s, machine, 3, 2);
        ASSERT_EQ(machine.X, 3);
        ASSERT_EQ(machine.Y, 2);
        EXPECT_EQ(s.CodeAt(4, 1), Leer);  // never went on along the corridor
        int turns = 0, voices = 0;
        for (const tools::SoundRequest& r : s.Sounds().Requests) {
            if (r.Name != "WAV_FRAESE") continue;
            turns += r.How == "at";
            voices += r.How == "voice";
        }
        EXPECT_GE(turns, 1) << static_cast<int>(mode);
        EXPECT_EQ(voices, 0) << static_cast<int>(mode);
    }
}

// Frog -----------------------------------------------------------------------------------------

struct JumpCase {
    int distance;  // cells between frog and hero along the row
    bool jumpsOnFirstTick;
};

class FrogRangeTest : public ::testing::TestWithParam<JumpCase> {};

// 35 cells away it jumps every time it is asked; 36 or more it never jumps.
TEST_P(FrogRangeTest, JumpChanceByDistance) {
    const JumpCase& c = GetParam();
    const int width = c.distance + 4;
    std::string row(static_cast<std::size_t>(width), '_');
    row.front() = row.back() = 'H';
    row[1] = 'q';
    row[static_cast<std::size_t>(1 + c.distance)] = 'G';
    const std::string wall(static_cast<std::size_t>(width), 'H');
    Scenario s(MapLevel(wall + "\n" + row + "\n" + wall + "\n", "\"q\" = \"Frosch\"\n"));
    const TPFObject& frog = s.At(1, 1);
    s.Idle(1);
    EXPECT_EQ(frog.X > 1, c.jumpsOnFirstTick);
    if (c.jumpsOnFirstTick) {
        ASSERT_FALSE(s.Sounds().Requests.empty());
        EXPECT_EQ(s.Sounds().Requests.front(),
                  (tools::SoundRequest{1, "WAV_FROSCH", "pool", 2 * CellPixels, CellPixels}));
        EXPECT_EQ(frog.Frame, 6);  // facing right
    } else {
        s.Idle(300);
        EXPECT_EQ(frog.X, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, FrogRangeTest,
                         ::testing::Values(JumpCase{35, true}, JumpCase{36, false},
                                           JumpCase{40, false}));

// A frog jumps only into empty cells, sets off a mine in its way and kills the hero it lands on.
TEST(FrogTest, FrogStopsAtAWallAndSetsOffAMine) {
    Scenario wall(MapLevel("HHHHHH\nHqHG_H\nHHHHHH\n", "\"q\" = \"Frosch\"\n"));
    wall.Idle(200);
    EXPECT_EQ(wall.CodeAt(1, 1), Frosch);
    EXPECT_NE(wall.W().Hero, nullptr);

    Scenario mine(MapLevel("HHHHHH\nHqmG_H\nHHHHHH\n", "\"q\" = \"Frosch\"\n"));
    for (int i = 0; i < 200 && mine.CodeAt(2, 1) == Mine; ++i) mine.Idle(1);
    EXPECT_EQ(mine.CodeAt(2, 1), ExplosionGross);
    EXPECT_EQ(mine.CodeAt(1, 1), Frosch);

    Scenario hero(MapLevel("HHHHH\nHqGHH\nHHHHH\n", "\"q\" = \"Frosch\"\n"));
    for (int i = 0; i < 200 && hero.W().Hero != nullptr; ++i) hero.Idle(1);
    EXPECT_EQ(hero.W().Hero, nullptr);
    EXPECT_EQ(hero.At(2, 1).Code, Frosch);
}

}  // namespace
}  // namespace grubnik::scenario
