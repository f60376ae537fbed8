// The walking creatures in tiny levels: wall following of flyers and beetles, their blocked
// values and turn sounds, contact explosions, the JamJam's ball eating, and a falling stone
// crushing every kind of creature.
#include <set>
#include <utility>
#include <vector>

#include "engine/motion.h"
#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;
using Cell = std::pair<int, int>;

// The cells a creature passes through, in order, over `ticks` ticks. The creature's record
// travels with it from cell to cell.
std::vector<Cell> Path(Scenario& s, const TPFObject& creature, int ticks) {
    std::vector<Cell> path = {{creature.X, creature.Y}};
    for (int i = 0; i < ticks; ++i) {
        s.Idle(1);
        if (path.back() != Cell{creature.X, creature.Y}) path.emplace_back(creature.X, creature.Y);
    }
    return path;
}

std::vector<tools::SoundRequest> SoundsNamed(Scenario& s, std::string_view name) {
    std::vector<tools::SoundRequest> found;
    for (const tools::SoundRequest& r : s.Sounds().Requests) {
        if (r.Name == name) found.push_back(r);
    }
    return found;
}

struct WallCase {
    const char* name;
    const char* map;
    std::vector<Cell> path;
};

class WallFollowingTest : public ::testing::TestWithParam<WallCase> {};

// A flyer keeps the wall on its left and rounds the ceiling's end upwards; a beetle keeps it on
// its right and rounds the floor's end downwards. Both come back along the other side.
TEST_P(WallFollowingTest, CreatureGoesRoundItsRoom) {
    const WallCase& c = GetParam();
    Scenario s(MapLevel(c.map, "\"R\" = 255\n"));
    const Cell start = c.path.front();
    const TPFObject& creature = s.At(start.first, start.second);
    std::vector<Cell> path = Path(s, creature, 8 * static_cast<int>(c.path.size()));
    if (path.size() > c.path.size()) path.resize(c.path.size());
    EXPECT_EQ(path, c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, WallFollowingTest,
    ::testing::Values(
        WallCase{"FlyerUnderACeiling",
                 "HHHHHHH\nHHH___H\nHR____H\nHHHHHHH\n",
                 {{1, 2}, {2, 2}, {3, 2}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        WallCase{"BeetleAlongAFloor",
                 "HHHHHHH\nHK____H\nHHH___H\nHHHHHHH\n",
                 {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PocketCase {
    const char* creature;
    CreatureSoundMode SoundOptions::*mode;
    std::string_view sound;
    std::vector<TRichtung> headings;  // Dir after each tick on which it changes
};

class PocketTest : public ::testing::TestWithParam<PocketCase> {};

// Walled in on all sides, a wall follower is blocked on each step's first tick and turns on the
// step's last, never leaving its cell; with turn sounds on, every turn is heard.
TEST_P(PocketTest, BlockedCreatureTurnsEveryEightTicks) {
    const PocketCase& c = GetParam();
    Scenario s(MapLevel("HHH\nHcH\nHHH\n", std::string("\"c\" = ") + c.creature + "\n"));
    s.W().SoundOpts.*c.mode = CreatureSoundMode::OnTurn;
    const TPFObject& creature = s.At(1, 1);
    std::vector<TRichtung> headings;
    std::vector<std::int64_t> turnTicks;
    for (int tick = 1; tick <= 32; ++tick) {
        const TRichtung before = creature.Dir;
        s.Idle(1);
        if (creature.Dir == before) continue;
        headings.push_back(creature.Dir);
        if (IsMoving(creature.Dir)) turnTicks.push_back(tick);
    }
    EXPECT_EQ(creature.X, 1);
    EXPECT_EQ(creature.PixelX, CellPixels);
    EXPECT_EQ(headings, c.headings);
    const auto sounds = SoundsNamed(s, c.sound);
    ASSERT_EQ(sounds.size(), 4u);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].Tick, turnTicks[i]);
        EXPECT_EQ(sounds[i].How, "voice");
    }
}

using D = TRichtung;
INSTANTIATE_TEST_SUITE_P(
    Kinds, PocketTest,
    ::testing::Values(
        // 255: a flyer heading right; it turns right each time.
        PocketCase{"255",
                   &SoundOptions::Flyer,
                   "WAV_FLIEGER",
                   {D::NachRechtsStelle, D::NachUnten, D::NachUntenStelle, D::NachLinks,
                    D::NachLinksStelle, D::NachOben, D::NachObenStelle, D::NachRechts}},
        // A beetle without a direction starts to the right and turns left each time.
        PocketCase{"\"Kaefer\"",
                   &SoundOptions::Beetle,
                   "WAV_KAEFER",
                   {D::NachRechtsStelle, D::NachOben, D::NachObenStelle, D::NachLinks,
                    D::NachLinksStelle, D::NachUnten, D::NachUntenStelle, D::NachRechts}}));

// A flyer without a direction draws among left and the headings that put an occupied cell on
// its left: under a ceiling that is left or right, never up or down.
TEST(WalkerTest, FlyerWithoutDirectionStartsAlongItsWall) {
    std::set<TRichtung> starts;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        Scenario s(MapLevel("HHHHHHH\nH__F__H\nH_____H\nH_____H\nHHHHHHH\n"), seed);
        s.Idle(1);
        starts.insert(s.At(3, 1).Dir);
    }
    EXPECT_EQ(starts, (std::set<TRichtung>{D::NachRechts, D::NachLinks}));
}

// A level without a wall round it: a flyer in its top-left corner may start out of the level
// (left or up); the edge blocks it like a wall and it stays inside.
TEST(WalkerTest, LevelEdgeBlocksAFlyerLikeAWall) {
    std::set<TRichtung> firstTicks;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        Scenario s(MapLevel("F___\n____\n____\n"), seed);
        const TPFObject& flyer = s.At(0, 0);
        s.Idle(1);
        firstTicks.insert(flyer.Dir);
        for (int tick = 0; tick < 64 && flyer.Code == Flieger; ++tick) {
            s.Idle(1);
            ASSERT_TRUE(s.W().InLevel(flyer.X, flyer.Y)) << "seed " << seed;
        }
    }
    EXPECT_EQ(firstTicks,
              (std::set<TRichtung>{D::NachLinksStelle, D::NachObenStelle, D::NachRechts}));
}

struct ClaimCase {
    ElementCode ahead;
    ElementCode becomes;  // the cell ahead after the first tick
    TRichtung dir;        // the beetle's Dir then
};

class WalkerClaimTest : public ::testing::TestWithParam<ClaimCase> {};

// Mines straight ahead count as open: the beetle walks into them and sets them off.
TEST_P(WalkerClaimTest, FirstTickClaimsTheCellAhead) {
    const ClaimCase& c = GetParam();
    Scenario s(MapLevel("HHHHH\nHKa_H\nHHHHH\n", "\"a\" = " + std::to_string(c.ahead) + "\n"));
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 1), c.becomes);
    EXPECT_EQ(s.At(1, 1).Dir, c.dir);
}

INSTANTIATE_TEST_SUITE_P(Targets, WalkerClaimTest,
                         ::testing::Values(ClaimCase{Leer, Platz178, D::NachRechts},
                                           ClaimCase{Mine, ExplosionGross, D::AufDerStelle},
                                           ClaimCase{ErdeMine, ExplosionGross, D::AufDerStelle},
                                           ClaimCase{Erde, Erde, D::NachRechtsStelle},
                                           ClaimCase{Diamant, Diamant, D::NachRechtsStelle}));

struct ContactCase {
    const char* name;
    const char* creature;  // heading right from (2, 2)
    const char* notches;   // the cells above and below (3, 2): the step's end
    ElementCode blast;     // what (3, 2) holds after the step; the creature when none
};

class ContactExplosionTest : public ::testing::TestWithParam<ContactCase> {};

// At the end of a step, a wall follower beside a hero, mushroom or fireball blows up.
TEST_P(ContactExplosionTest, StepEndsBesideSomethingThatKillsCreatures) {
    const ContactCase& c = GetParam();
    const std::string map = std::string("HHHHHHH\nHHH") + c.notches[0] + "HHH\nH_c___H\nHHH" +
                            c.notches[1] + "HHH\nHHHHHHH\n";
    Scenario s(MapLevel(map, std::string("\"c\" = ") + c.creature + "\n\"P\" = \"Pilz\"\n"));
    s.Idle(8);
    EXPECT_EQ(s.CodeAt(3, 2), c.blast);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, ContactExplosionTest,
    ::testing::Values(ContactCase{"FlyerUnderMushroom", "255", "PH", ExplosionGross},
                      ContactCase{"FlyerOverHero", "255", "HG", ExplosionGross},
                      ContactCase{"FlyerOverFireball", "255", "Hf", ExplosionGross},
                      ContactCase{"BeetleUnderMushroom", "261", "PH", Explosion158},
                      ContactCase{"FlyerBesideWalls", "255", "HH", Flieger}),
    [](const auto& info) { return std::string(info.param.name); });

// The hero straight ahead does not set the flyer off: it walks on and kills the hero.
TEST(WalkerTest, FlyerWalksIntoTheHeroAhead) {
    Scenario s(MapLevel("HHHHHHH\nHHHHHHH\nH_RG__H\nHHHHHHH\n", "\"R\" = 255\n"));
    s.Idle(1);
    EXPECT_EQ(s.W().Hero, nullptr);
    EXPECT_EQ(s.CodeAt(2, 2), Flieger);
    EXPECT_EQ(s.At(2, 2).Dir, D::NachRechts);
}

struct AcidCase {
    const char* header;
    ElementCode after;  // the flyer's cell once it could have sunk
    std::size_t splashes;
};

class FlyerAcidTest : public ::testing::TestWithParam<AcidCase> {};

// Heading down towards acid, a flyer keeps going and sinks into it only when the level lets
// flyers into acid; otherwise the acid is a wall to it.
TEST_P(FlyerAcidTest, FlyerSinksIntoAcidWhenAllowed) {
    const AcidCase& c = GetParam();
    Scenario s(MapLevel("HHH\nHRH\nH_H\nH~H\nHHH\n", "\"R\" = 256\n", c.header));
    bool swallowing = false;
    for (int t = 0; t < 16; ++t) {
        s.Idle(1);
        swallowing = swallowing || s.At(1, 3).AnimFirst == 5;
    }
    EXPECT_EQ(swallowing, c.splashes == 1);  // the pool shows its swallowing picture
    EXPECT_EQ(s.CodeAt(1, 2), c.after);
    EXPECT_EQ(SoundsNamed(s, "WAV_PLUMPS").size(), c.splashes);
    EXPECT_EQ(s.CodeAt(1, 3), SaeureM);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlyerAcidTest,
                         ::testing::Values(AcidCase{"", Leer, 1},
                                           AcidCase{"FliegerInSaeure = false\n", Flieger, 0}));

struct BallCase {
    ElementCode ball;
    TRichtung ballDir;
    ElementCode becomes;
};

class JamJamBallTest : public ::testing::TestWithParam<BallCase> {};

TEST_P(JamJamBallTest, JamJamEatsOnlyAResting) {
    const BallCase& c = GetParam();
    Scenario s(MapLevel("HHHHH\nHJb_H\nHHHHH\n", "\"b\" = " + std::to_string(c.ball) + "\n"));
    s.At(1, 1).Timer2 = 0;  // chooses at once
    s.At(2, 1).Dir = c.ballDir;
    s.Idle(1);
    EXPECT_EQ(s.CodeAt(2, 1), c.becomes);
}

INSTANTIATE_TEST_SUITE_P(Balls, JamJamBallTest,
                         ::testing::Values(BallCase{Ball, D::AufDerStelle, BallWeg},
                                           BallCase{BallFest, D::AufDerStelle, BallWeg2},
                                           BallCase{Ball, D::NachUnten, Ball}));

// A JamJam that cannot go on stands for its random wait before it walks on; with its sound on
// it munches once per animation cycle.
TEST(WalkerTest, JamJamWaitsAtTheWallAndMunches) {
    Scenario s(MapLevel("HHHHHH\nHJ__HH\nHHHHHH\n"));
    TPFObject& jam = s.At(1, 1);
    jam.Dir = D::NachRechts;
    jam.Timer2 = -1;
    int ticks = 0;
    while (jam.X != 3 && ticks++ < 100) s.Idle(1);
    ASSERT_EQ(jam.X, 3);
    const int wait = jam.Timer2;
    EXPECT_GE(wait, 0);
    EXPECT_LT(wait, 100);
    for (int i = 0; i < wait; ++i) {
        s.Idle(1);
        EXPECT_EQ(jam.X, 3);
        EXPECT_NE(s.CodeAt(2, 1), Platz176);
    }
    const auto munches = SoundsNamed(s, "WAV_JAM");
    // Four frames of five ticks each: one munch every 20 ticks.
    ASSERT_GE(munches.size(), 2u);
    EXPECT_EQ(munches[1].Tick - munches[0].Tick, 20);
    s.W().SoundOpts.JamJam = false;
    const std::size_t before = munches.size();
    s.Idle(40);
    EXPECT_EQ(SoundsNamed(s, "WAV_JAM").size(), before);
}

struct CrushCase {
    const char* creature;
    ElementCode blast;
    std::int32_t points;
};

class CrushTest : public ::testing::TestWithParam<CrushCase> {};

const char* const CrushPoints =
    "PunkteFlieger = 7\nPunkteKaefer = 11\nPunkteJamJam = 13\n"
    "PunkteFrosch = 17\n";

// A stone falling on a creature that stands walled in below it.
TEST_P(CrushTest, FallingStoneKillsTheCreatureForItsPoints) {
    const CrushCase& c = GetParam();
    Scenario s(MapLevel("HHHHH\nHHoHH\nHH_HH\nHHcHH\nHHHHH\n",
                        std::string("\"c\" = ") + c.creature + "\n", CrushPoints));
    s.At(2, 3).Timer2 = 200;  // JamJam and cutters stand and wait
    s.Idle(8);
    EXPECT_EQ(s.CodeAt(2, 3), c.blast);
    EXPECT_EQ(s.W().Score, c.points);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrushTest,
                         ::testing::Values(CrushCase{"255", ExplosionGross, 7},
                                           CrushCase{"261", Explosion158, 11},
                                           CrushCase{"\"JamJam\"", Explosion159, 13},
                                           CrushCase{"\"Frosch\"", ExplosionGross, 17},
                                           CrushCase{"\"Fraese1\"", ExplosionGross, 0},
                                           CrushCase{"\"Fraese2\"", ExplosionGross, 0},
                                           CrushCase{"\"Fraese3\"", ExplosionGross, 0}));

struct ClaimCrushCase {
    const char* creature;
    ElementCode placeholder, blast;
    std::int32_t points;
    TRichtung dir;
    std::int32_t stepTick, timer2;
};

class ClaimCrushTest : public ::testing::TestWithParam<ClaimCrushCase> {};

// The stone lands on the cell a creature is walking into: the creature is gone from the cell it
// is leaving and the explosion is where it was heading.
TEST_P(ClaimCrushTest, FallingStoneOnAClaimKillsItsOwner) {
    const ClaimCrushCase& c = GetParam();
    Scenario s(MapLevel("HHHHHH\nHHoHHH\nHH_HHH\nHH_cHH\nHHHHHH\n",
                        std::string("\"c\" = ") + c.creature + "\n", CrushPoints));
    TPFObject& creature = s.At(3, 3);
    // Each sets out so that it claims (2, 3) a few ticks before the stone gets above it.
    creature.Dir = c.dir;
    creature.StepTick = c.stepTick;
    creature.Timer2 = c.timer2;
    bool claimed = false, crushed = false;
    for (int tick = 0; tick < 40 && !crushed; ++tick) {
        s.Idle(1);
        claimed = claimed || s.CodeAt(2, 3) == c.placeholder;
        crushed = s.W().Score != 0;
    }
    ASSERT_TRUE(claimed);
    ASSERT_TRUE(crushed);
    EXPECT_EQ(s.CodeAt(2, 3), c.blast);
    EXPECT_EQ(creature.X, 3);  // it never got to finish the step
    EXPECT_EQ(creature.Code, Leer);
    EXPECT_EQ(s.W().Score, c.points);
}

// Wall followers blocked for half a step turn left on tick 4; the JamJam waits one tick.
INSTANTIATE_TEST_SUITE_P(Walkers, ClaimCrushTest,
                         ::testing::Values(ClaimCrushCase{"\"Flieger\"", Platz175, ExplosionGross,
                                                          7, D::NachLinksStelle, 4, 0},
                                           ClaimCrushCase{"\"Kaefer\"", Platz178, Explosion158, 11,
                                                          D::NachLinksStelle, 4, 0},
                                           ClaimCrushCase{"\"JamJam\"", Platz176, Explosion159, 13,
                                                          D::NachLinks, 0, 1}));

}  // namespace
}  // namespace grubnik::scenario
