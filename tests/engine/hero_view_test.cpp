// The view following the hero: the middle half of the view holds the hero, the level's edges
// stop the view.
#include <gtest/gtest.h>

#include "engine/view.h"
#include "engine/world.h"
#include "tests/engine/scenario.h"

namespace grubnik {
namespace {

struct FollowCase {
    int ViewX, ViewY;  // before
    int HeroX, HeroY;  // pixels
    int WantX, WantY;
};

class FollowHeroTest : public ::testing::TestWithParam<FollowCase> {};

// An 82 x 82 level in a 744 x 504 view: the middle half is x 186..557, y 126..377 of the view;
// the view stops at 1968 - 744 - 24 = 1200 and 1968 - 504 - 24 = 1440.
TEST_P(FollowHeroTest, HeroStaysInTheMiddleHalfAndTheViewStopsAtTheEdges) {
    const FollowCase& c = GetParam();
    World world;
    world.Width = world.Height = StorageSize;
    world.Hero = &world.At(5, 5);
    world.Hero->PixelX = c.HeroX;
    world.Hero->PixelY = c.HeroY;
    world.ViewX = c.ViewX;
    world.ViewY = c.ViewY;
    FollowHero(world);
    EXPECT_EQ(world.ViewX, c.WantX);
    EXPECT_EQ(world.ViewY, c.WantY);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FollowHeroTest,
    ::testing::Values(FollowCase{0, 0, 300, 200, 0, 0}, FollowCase{0, 0, 557, 377, 0, 0},
                      FollowCase{0, 0, 561, 200, 3, 0}, FollowCase{500, 0, 600, 200, 414, 0},
                      FollowCase{50, 0, 100, 200, 0, 0}, FollowCase{1000, 0, 1800, 200, 1200, 0},
                      FollowCase{0, 0, 300, 400, 0, 22}, FollowCase{0, 900, 300, 950, 0, 824},
                      FollowCase{0, 1300, 300, 1900, 0, 1440}));

TEST(FollowHeroTest, FocusCellFollowsTheCellInsteadOfTheHero) {
    World world;
    world.Width = world.Height = StorageSize;
    FocusCell(world, 40, 30);
    EXPECT_EQ(world.ViewX, 40 * CellPixels - (744 - 186));
    EXPECT_EQ(world.ViewY, 30 * CellPixels - (504 - 126));
}

TEST(FollowHeroTest, WalkingHeroPullsTheViewAlongThreePixelsATick) {
    scenario::Scenario s(scenario::Level("map = \"\"\"\n" + std::string(60, 'H') + "\nH" +
                                         std::string(22, '_') + "G" + std::string(35, '_') + "H\n" +
                                         std::string(60, 'H') + "\n\"\"\"\n"));
    s.W().ViewX = 0;
    s.Keys("R*2");
    EXPECT_EQ(s.W().ViewX, 0);  // at 558 the hero has only just left the middle half
    s.Keys("R");
    EXPECT_EQ(s.W().ViewX, 3);
    s.Keys("R*2");
    EXPECT_EQ(s.W().ViewX, 9);
}

struct SmallLevelCase {
    int Width, Height;  // cells
    int HeroX, HeroY;   // pixels
    int WantX, WantY;   // after centring and after following the hero anywhere
};

class SmallLevelViewTest : public ::testing::TestWithParam<SmallLevelCase> {};

// A small axis is placed at half its (negative) largest view position, MaxX / 2: for a 12-cell
// level (288 - 744 - 24) / 2 = -240, so the 264 inner pixels sit 240 pixels from either panel
// edge. Following the hero never moves a small axis; a large axis behaves as before.
TEST_P(SmallLevelViewTest, SmallAxesAreCentredAndNeverScroll) {
    const SmallLevelCase& c = GetParam();
    World world;
    world.Width = c.Width;
    world.Height = c.Height;
    world.Hero = &world.At(1, 1);
    world.Hero->PixelX = c.HeroX;
    world.Hero->PixelY = c.HeroY;
    CentreView(world);
    EXPECT_EQ(world.ViewX, c.WantX);
    EXPECT_EQ(world.ViewY, c.WantY);
    const bool smallX = c.Width * CellPixels - CellPixels < world.ViewWidth;
    const bool smallY = c.Height * CellPixels - CellPixels < world.ViewHeight;
    for (const int x : {0, c.Width * CellPixels / 2, c.Width * CellPixels - CellPixels}) {
        world.Hero->PixelX = x;
        world.Hero->PixelY = c.Height * CellPixels - CellPixels - c.HeroY;
        FollowHero(world);
        if (smallX) {
            EXPECT_EQ(world.ViewX, c.WantX) << "hero at x " << x;
        }
        if (smallY) {
            EXPECT_EQ(world.ViewY, c.WantY) << "hero at x " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SmallLevelViewTest,
    ::testing::Values(SmallLevelCase{12, 6, 24, 24, -240, -192},     // both axes small
                      SmallLevelCase{31, 21, 360, 240, -12, -12},    // one cell short of the view
                      SmallLevelCase{32, 22, 360, 240, 0, 0},        // exactly fills the view
                      SmallLevelCase{82, 6, 24, 24, 0, -192},        // wide but low
                      SmallLevelCase{82, 82, 984, 984, 612, 732}));  // large: centred on the hero

TEST(SmallLevelViewTest, WithoutAHeroASmallLevelIsCentredAndALargeOneStaysAtTheOrigin) {
    World world;
    world.Width = 12;
    world.Height = 82;
    CentreView(world);
    EXPECT_EQ(world.ViewX, -240);
    EXPECT_EQ(world.ViewY, 0);
}

}  // namespace
}  // namespace grubnik
