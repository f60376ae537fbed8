// Level start: cells rebuilt from the level as stored, groups filled, attempt state reset and the
// view centred on the hero. Levels are written as small ASCII maps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/level.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Map characters; the numbered ones are file codes that set-up turns into a coloured or
// numbered element.
const std::map<char, ElementCode> Legend{
    {'_', code::Leer},    {'.', code::Erde}, {'H', code::MauerFest},       {'G', code::Grubnik},
    {'*', code::Diamant}, {'p', code::Pilz}, {'l', code::LichtschalterAn}, {'S', 39},  // SGate
    {'a', 469},  // Zeitschalter, colour 4
    {'d', 505},  // ZeitTuer, colour 4
    {'s', 511},  // Schalter, colour 4
    {'t', 523},  // SchTuer, colour 4
    {'1', 564},  // BstTuere 1
    {'9', 592},  // BstTuere 29
};

// Turns text rows, top row first, into a level. The first row sets the width, so there must be at
// least one row and the others must be no shorter, since rows[y][x] is not checked. A character
// missing from Legend makes at() throw, which fails the test instead of placing a wrong element.
std::unique_ptr<TPFInfo> LevelFromMap(const std::vector<std::string_view>& rows) {
    auto info = std::make_unique<TPFInfo>();
    info->Height = static_cast<std::int32_t>(rows.size());
    info->Width = static_cast<std::int32_t>(rows.front().size());
    for (int y = 0; y < info->Height; ++y) {
        for (int x = 0; x < info->Width; ++x) info->Codes[CellIndex(x, y)] = Legend.at(rows[y][x]);
    }
    return info;
}

// A level of one code everywhere but the hero's cell.
std::unique_ptr<TPFInfo> FilledLevel(int width, int height, ElementCode fill, int heroX,
                                     int heroY) {
    auto info = std::make_unique<TPFInfo>();
    info->Width = width;
    info->Height = height;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) info->Codes[CellIndex(x, y)] = fill;
    }
    // A negative heroX asks for a level without a hero.
    if (heroX >= 0) info->Codes[CellIndex(heroX, heroY)] = code::Grubnik;
    return info;
}

// Puts a gate record with the given label on a cell. The map character S only sets the cell's
// code, so the label has to be added separately.
void AddGate(TPFInfo& info, int x, int y, char label) {
    info.Gates[CellIndex(x, y)] = std::make_unique<TPFGate>(TPFGate{0, label, "A", 5, 1});
}

// Notes the position of each DrawObject call and ignores all other drawing.
class RecordingRenderer final : public Renderer {
public:
    void ClearPicture(const TPFObject&) override {}
    void DrawObject(const TPFObject& obj) override { drawn.push_back({obj.X, obj.Y}); }
    void RefreshEdges(TPFObject&, bool) override {}
    void DrawTrailPiece(const TPFObject&, const TrailPiece&) override {}
    void DrawWallGrowth(const TPFObject&, int, int) override {}
    void DrawGrassGrowth(const TPFObject&, const std::array<bool, 4>&, int) override {}
    void DrawSinkingStone(const TPFObject&) override {}
    void DrawEmergingContent(const TPFObject&, SheetId) override {}
    std::vector<std::pair<int, int>> drawn;
};

class CountingShell final : public ShellHooks {
public:
    void RefreshPanelSymbols() override { ++panelRefreshes; }
    void ShowQuestionText(const TPFObject&) override {}
    int panelRefreshes = 0;
};

class LevelStartTest : public ::testing::Test {
protected:
    // The world holds plain pointers to the renderer and shell of this fixture, and both must be
    // set before a level is started.
    LevelStartTest() {
        world->Draw = &renderer;
        world->Shell = &shell;
    }
    // Loads and starts a level the way a new game would: the content moves into the world, then
    // ApplyLevel, then StartLevel. Tests that call StartLevel alone afterwards play a second
    // attempt from the same stored level.
    void Start(std::unique_ptr<TPFInfo> info) {
        world->Info = std::move(*info);
        ApplyLevel(*world, true);
        StartLevel(*world);
    }
    std::unique_ptr<World> world = std::make_unique<World>();
    RecordingRenderer renderer;
    CountingShell shell;
};

TEST_F(LevelStartTest, NarrowLevelLeavesTheRestOfTheStorageEmptyAndUndrawn) {
    // Fills the entire storage first, so that the smaller level has old cells to clear away.
    Start(FilledLevel(StorageSize, StorageSize, code::Erde, 5, 5));
    // Drops the draws of the large level; otherwise they would count as draws outside the small
    // one.
    renderer.drawn.clear();
    Start(FilledLevel(40, 30, code::Erde, 5, 5));

    for (int x = 0; x < StorageSize; ++x) {
        for (int y = 0; y < StorageSize; ++y) {
            if (world->InLevel(x, y)) continue;
            ASSERT_EQ(world->At(x, y).Code, code::Leer) << x << "," << y;
            // The code is asked for in two ways, through the cell object and through CodeAt, and
            // both must be empty.
            ASSERT_EQ(world->CodeAt(x, y), code::Leer) << x << "," << y;
        }
    }
    EXPECT_EQ(world->At(39, 29).Code, code::Erde);
    // Without any draw at all, the loop below would pass without testing anything.
    EXPECT_FALSE(renderer.drawn.empty());
    for (auto [x, y] : renderer.drawn) ASSERT_TRUE(world->InLevel(x, y)) << x << "," << y;
}

TEST_F(LevelStartTest, SecondHeroInReadingOrderTakesOver) {
    // Column by column the lower-left hero would come first; rows from the top it comes second.
    Start(LevelFromMap({
        "HHHHH",
        "H..GH",
        "H...H",
        "HG..H",
        "HHHHH",
    }));
    // The hero at (3, 1) is met first, in row 1, and the one at (1, 3) later, in row 3. The later
    // one stays, and the first cell must lose both its code and its hero mark.
    EXPECT_EQ(world->Hero, &world->At(1, 3));
    EXPECT_TRUE(world->At(1, 3).IsHero);
    EXPECT_NE(world->At(3, 1).Code, code::Grubnik);
    EXPECT_FALSE(world->At(3, 1).IsHero);
    EXPECT_TRUE(world->Running);
}

TEST_F(LevelStartTest, ClaimsLeftByTheLastAttemptDoNotEatLevelCells) {
    Start(LevelFromMap({"HHHH", "H*GH", "H.*H", "HHHH"}));
    // A falling diamond claims the cell below it; the attempt ends before the step does.
    world->At(1, 1).ClaimA = &world->At(1, 2);
    // This claim points at the hero's own cell. If it were still carried out at the restart, the
    // hero would be gone.
    world->At(2, 2).ClaimB = &world->At(2, 1);
    StartLevel(*world);
    // The cell must again hold what the stored level says, in the cell object as well as in
    // CodeAt.
    EXPECT_EQ(world->At(1, 2).Code, code::Erde);
    EXPECT_EQ(world->CodeAt(1, 2), code::Erde);
    EXPECT_EQ(world->Hero, &world->At(2, 1));
    EXPECT_EQ(world->At(1, 1).ClaimA, nullptr);
}

TEST_F(LevelStartTest, GroupsAreRebuiltInReadingOrder) {
    auto info = LevelFromMap({
        "HHHHHHH",
        "HS.S.aH",
        "HSdst1H",
        "H9.G..H",
        "HHHHHHH",
    });
    AddGate(*info, 3, 1, 'B');
    AddGate(*info, 1, 2, 'B');
    AddGate(*info, 1, 1, '7');
    // The plain pointer is taken before the level is moved. It stays good because the move hands
    // over ownership and leaves the gate itself where it is.
    TPFGate* firstB = info->Gates[CellIndex(3, 1)].get();
    Start(std::move(info));
    // Any value but 1 shows that the restart puts the gate back to its first position.
    firstB->Position = 3;
    StartLevel(*world);  // a second attempt must not add to the groups of the first

    const ObjectGroups& groups = world->Groups;
    using Cells = std::vector<TPFObject*>;
    // Row 1 comes before row 2, so (3, 1) stands ahead of (1, 2). Going column by column would
    // turn the two round.
    EXPECT_EQ(groups.Labels[LabelValue('B')], (Cells{&world->At(3, 1), &world->At(1, 2)}));
    EXPECT_EQ(groups.Labels[LabelValue('7')], (Cells{&world->At(1, 1)}));
    EXPECT_EQ(world->At(3, 1).Gate, firstB);
    EXPECT_EQ(firstB->Position, 1);
    EXPECT_EQ(groups.Zeitschalter[4], (Cells{&world->At(5, 1)}));
    EXPECT_EQ(groups.ZeitTuer[4], (Cells{&world->At(2, 2)}));
    EXPECT_EQ(groups.Schalter[4], (Cells{&world->At(3, 2)}));
    EXPECT_EQ(groups.SchTuer[4], (Cells{&world->At(4, 2)}));
    // The number comes out of the file code: 564 is door 1, so 592 is door 1 + 28 = 29.
    EXPECT_EQ(groups.BstTuere[1], (Cells{&world->At(5, 2)}));
    EXPECT_EQ(groups.BstTuere[29], (Cells{&world->At(1, 3)}));
    std::size_t total = 0;
    for (const auto* colourGroups :
         {&groups.Zeitschalter, &groups.ZeitTuer, &groups.Schalter, &groups.SchTuer}) {
        for (const auto& group : *colourGroups) total += group.size();
    }
    // The map has one element of each of the four kinds. Adding up all colours shows that nothing
    // was entered twice or under another colour.
    EXPECT_EQ(total, 4u);
}

TEST_F(LevelStartTest, AttemptStateIsReset) {
    auto info = LevelFromMap({"HHHHHH", "HGpp_H", "HHHHHH"});
    info->Benoetigt = 12;
    info->MagicWallZeit = 7;
    info->PilzZeit = 30;
    info->VulkanBasis = 4;
    info->VulkanStreuung = 3;
    Start(std::move(info));
    // From here on, each piece of attempt state gets a value that a fresh start must not have, so
    // a field forgotten in the reset shows up below.
    world->Needed = 1;
    world->Dynamite = 5;
    world->Keys.fill(true);
    world->Key7Count = 2;
    world->HasLamp = world->HasRoller = world->Solved = world->Aborted = world->ExitOpen = true;
    world->Running = false;
    world->PatternIndex = 3;
    world->MagicWallState = 2;
    world->LightTimer = 99;
    world->FuseCount = 4;
    world->ViewX = world->ViewY = 48;
    StartLevel(*world);

    EXPECT_TRUE(world->Running);
    EXPECT_FALSE(world->Solved || world->Aborted || world->ExitOpen);
    EXPECT_EQ(world->Needed, 12);
    EXPECT_EQ(world->Dynamite, 0);
    EXPECT_EQ(world->Keys, (std::array<bool, 6>{}));
    EXPECT_EQ(world->Key7Count, 0);
    EXPECT_FALSE(world->HasLamp || world->HasRoller);
    EXPECT_EQ(world->PatternIndex, 0);
    EXPECT_EQ(world->MagicWallState, 0);
    // The level's 7 becomes 350, a factor of 50, while PilzZeit is taken over unscaled.
    EXPECT_EQ(world->MagicWallTimer, 350);
    EXPECT_EQ(world->PilzTimer, 30);
    EXPECT_EQ(world->PilzCount, 2);  // counted afresh, not added to the first attempt's count
    EXPECT_EQ(world->LightTimer, 0);
    EXPECT_EQ(world->FuseCount, 0);
    // The old view is forgotten; this 6 x 3 level without a hero sits centred in the panel.
    EXPECT_EQ(world->ViewX, (6 * 24 - 744 - 24) / 2);
    // In numbers this is (72 - 528) / 2 = -228, nowhere near the 48 set before the restart.
    EXPECT_EQ(world->ViewY, (3 * 24 - 504 - 24) / 2);
    // The stored 4 and 3 are multiplied by 5 to give 20 and 15.
    EXPECT_EQ(world->Params.VulkanBasis, 20);
    EXPECT_EQ(world->Params.VulkanStreuung, 15);
    // One refresh for each of the two starts.
    EXPECT_EQ(shell.panelRefreshes, 2);
}

TEST_F(LevelStartTest, MushroomClockAndLightFollowTheLevel) {
    // A PilzZeit of 0 or below gives a timer of -1, not 0 and not the negative number itself. The
    // light timer runs only if the map contains a switch that is on: LichtZeit 3 then gives 3 * 50
    // = 150, otherwise it stays 0.
    const struct {
        std::int32_t PilzZeit;
        bool LightSwitch;
        std::int32_t PilzTimer, LightTimer;
    } cases[] = {{30, false, 30, 0}, {0, true, -1, 150}, {-4, false, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PilzZeit);
        auto info = LevelFromMap({c.LightSwitch ? "HGlH" : "HG_H"});
        info->PilzZeit = c.PilzZeit;
        info->LichtZeit = 3;
        Start(std::move(info));
        EXPECT_EQ(world->PilzTimer, c.PilzTimer);
        EXPECT_EQ(world->LightTimer, c.LightTimer);
    }
}

TEST_F(LevelStartTest, ViewIsCentredOnTheHero) {
    // The hero's pixel position less half the view (372 by 252) is held between 0 and the largest
    // position. For the hero at x = 38 in the 40-cell level that is 912 - 372 = 540, cut to 960 -
    // 768 = 192. An axis shorter than the view is centred instead: (240 - 768) / 2 = -264.
    const struct {
        int Width, Height, HeroX, HeroY;
        std::int32_t ViewX, ViewY;
    } cases[] = {
        {82, 82, 1, 1, 0, 0},          // at the top-left edge
        {82, 82, 80, 80, 1200, 1440},  // near the bottom-right edge: the largest positions
        {82, 82, 40, 30, 40 * 24 - 372, 30 * 24 - 252},
        {40, 30, 38, 1, 40 * 24 - 744 - 24, 0},
        {10, 8, 8, 6, -264, -168},  // smaller than the view: centred in the panel
        {82, 82, -1, -1, 0, 0},     // no hero: the view stays where level start put it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.Width << "x" << c.Height << " hero " << c.HeroX << "," << c.HeroY);
        // A leftover view position that no case expects, so each result has to come from the start
        // itself. In the case without a hero it must go back to 0.
        world->ViewX = world->ViewY = 96;
        Start(FilledLevel(c.Width, c.Height, code::Erde, c.HeroX, c.HeroY));
        EXPECT_EQ(world->ViewX, c.ViewX);
        EXPECT_EQ(world->ViewY, c.ViewY);
    }
}

}  // namespace
}  // namespace grubnik
