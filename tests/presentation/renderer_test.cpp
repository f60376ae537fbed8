// The playfield picture through the real engine: cell looks, the hero and creature sheets, the
// colour key, composite cells, soft edges and the copy of the view.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "tests/presentation/render_fixture.h"

namespace grubnik::presentation::test {
namespace {

// Paints an earth picture into the cell of `obj`, so that keyed drawing has something visible
// to leave in place; returns that picture.
QImage PaintEarthUnder(RenderedLevel& level, const TPFObject& earthCell, const TPFObject& obj) {
    // Works on a copy moved to the pixel position of `obj`, so the earth cell of the level itself
    // keeps its place.
    TPFObject under = earthCell;
    under.PixelX = obj.PixelX;
    under.PixelY = obj.PixelY;
    level.Renderer().DrawObject(under);
    return SheetFrame(SheetId::BM_ERDE, under.Frame);
}

// Guards the tests of the colour key: with a frame that has no black pixel, keyed and opaque
// drawing would look the same and prove nothing.
bool HasPureBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsPureBlack(image.pixel(x, y))) return true;
        }
    }
    return false;
}

TEST(PlayfieldRendererTest, LevelStartPaintsEveryOpaqueCellWithItsFrame) {
    RenderedLevel level(R"(
map = """
HHHHHHH
H.:o*wH
H#bk=dH
HHHHHHH
"""
[legend]
"w" = 52
)");
    int checked = 0;
    for (int y = 0; y < level.W().Height; ++y) {
        for (int x = 0; x < level.W().Width; ++x) {
            const TPFObject& obj = level.At(x, y);
            // The comparison below expects the bare frame, which holds only for opaque cells. A
            // transparent one would have to be keyed onto its background.
            ASSERT_FALSE(obj.Transparent) << x << "," << y;
            EXPECT_EQ(level.Cell(x, y), SheetFrame(obj.Sheet, obj.Frame)) << x << "," << y;
            ++checked;
        }
    }
    // The map is 7 x 4 cells. The count makes sure that the loops ran over the whole level and not
    // over an empty one.
    EXPECT_EQ(checked, 28);
    // The loop compares each cell with the sheet the object itself names. These two lines fix
    // which sheets those are for the wall with legend number 52 and for the stone.
    EXPECT_EQ(level.At(5, 1).Sheet, SheetId::GEM_DIAMANT_WALL4);
    EXPECT_EQ(level.At(3, 1).Sheet, SheetId::BM_STEIN);
}

TEST(PlayfieldRendererTest, KeyedFramesLeaveWhatWasUnderTheirBlackPixels) {
    RenderedLevel level("map = \"\"\"\nHHHH\nH.oH\nHHHH\n\"\"\"\n");
    // A reference into the running world: changes to its fields take effect at the next
    // DrawObject, without an engine step.
    TPFObject& stone = level.At(2, 1);
    const QImage frame = SheetFrame(SheetId::BM_STEIN, stone.Frame);
    ASSERT_TRUE(HasPureBlack(frame));

    const QImage earth = PaintEarthUnder(level, level.At(1, 1), stone);
    stone.Transparent = true;
    level.Renderer().DrawObject(stone);
    EXPECT_EQ(level.Cell(2, 1), Keyed(earth, frame));

    // The earth is painted again because the stone from the keyed pass still covers it. The opaque
    // pass must then replace earth even where the frame is black.
    PaintEarthUnder(level, level.At(1, 1), stone);
    stone.Transparent = false;
    level.Renderer().DrawObject(stone);
    EXPECT_EQ(level.Cell(2, 1), frame);
}

// A sinking object and its clearing cover only the top DrawHeight rows of the cell.
TEST(PlayfieldRendererTest, DrawHeightLimitsTheCopy) {
    RenderedLevel level("map = \"\"\"\nHHHH\nH.oH\nHHHH\n\"\"\"\n");
    TPFObject& stone = level.At(2, 1);
    stone.DrawHeight = 10;
    // DrawHeight is set before the earth is laid down, but on the stone only. The earth copy keeps
    // its own height and fills the cell.
    const QImage earth = PaintEarthUnder(level, level.At(1, 1), stone);
    level.Renderer().DrawObject(stone);
    const QImage cell = level.Cell(2, 1);
    EXPECT_EQ(cell.copy(0, 0, 24, 10), SheetFrame(SheetId::BM_STEIN, stone.Frame, 10));
    // With DrawHeight 10 the remaining 24 - 10 = 14 rows must still show earth.
    EXPECT_EQ(cell.copy(0, 10, 24, 14), earth.copy(0, 10, 24, 14));

    PaintEarthUnder(level, level.At(1, 1), stone);
    // Clearing follows the same limit: ten rows become background and the earth below them stays,
    // so a sinking object does not wipe what covers its lower part.
    level.Renderer().ClearPicture(stone);
    EXPECT_EQ(level.Cell(2, 1).copy(0, 0, 24, 10), Background().copy(0, 0, 24, 10));
    EXPECT_EQ(level.Cell(2, 1).copy(0, 10, 24, 14), earth.copy(0, 10, 24, 14));
}

struct HeroCase {
    TRichtung Dir;
    bool Sinking;
    SheetId Sheet;
};

TEST(PlayfieldRendererTest, HeroSheetFollowsDirAndSinking) {
    // The Druck directions share one sheet whatever the side. NachObenStelle and HinterTuer use
    // the same sheet as standing still. Sinking overrides the direction, as the last row shows
    // with NachLinks.
    const std::vector<HeroCase> cases = {
        {TRichtung::AufDerStelle, false, SheetId::BM_GRUBNIK},
        {TRichtung::NachRechts, false, SheetId::BM_GRUBNIK_R},
        {TRichtung::NachOben, false, SheetId::BM_GRUBNIK_O},
        {TRichtung::NachLinks, false, SheetId::BM_GRUBNIK_L},
        {TRichtung::NachUnten, false, SheetId::BM_GRUBNIK_U},
        {TRichtung::NachLinksDruck, false, SheetId::BM_GRUBNIK_D},
        {TRichtung::NachUntenDruck, false, SheetId::BM_GRUBNIK_D},
        {TRichtung::NachObenStelle, false, SheetId::BM_GRUBNIK},
        {TRichtung::HinterTuer, false, SheetId::BM_GRUBNIK},
        {TRichtung::NachLinks, true, SheetId::BM_GRUBNIK_S},
    };
    RenderedLevel level("map = \"\"\"\nHHHH\nH.GH\nHHHH\n\"\"\"\n");
    TPFObject& hero = level.At(2, 1);
    // The hero is drawn with the colour key, so the expected picture is keyed onto earth.
    ASSERT_TRUE(hero.Transparent);
    hero.Frame = 1;
    for (const HeroCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Dir));
        hero.Dir = c.Dir;
        hero.Sinking = c.Sinking;
        // Renewed in each round, because keyed drawing would otherwise leave pixels of the
        // previous hero picture in the gaps.
        const QImage earth = PaintEarthUnder(level, level.At(1, 1), hero);
        level.Renderer().DrawObject(hero);
        EXPECT_EQ(level.Cell(2, 1), Keyed(earth, SheetFrame(c.Sheet, 1)));
    }
}

struct CreatureCase {
    int X;  // column of the creature in the level below
    TRichtung Dir;
    std::optional<SheetId> Sheet;  // none: nothing is painted
};

TEST(PlayfieldRendererTest, CreaturesFaceTheirDirection) {
    // Unlike the hero, creatures keep their facing in the Stelle directions. AufDerStelle has a
    // default for each kind: the left sheet for column 1, the right sheet for columns 2 and 3.
    // Directions without a sheet, here NachRechtsDruck and Explodiere, paint nothing.
    const std::vector<CreatureCase> cases = {
        {1, TRichtung::AufDerStelle, SheetId::BM_FLIEGER_L},
        {1, TRichtung::NachRechts, SheetId::BM_FLIEGER_R},
        {1, TRichtung::NachObenStelle, SheetId::BM_FLIEGER_O},
        {1, TRichtung::NachRechtsDruck, std::nullopt},
        {2, TRichtung::AufDerStelle, SheetId::BM_KAEFER_R},
        {2, TRichtung::NachUnten, SheetId::BM_KAEFER_U},
        {2, TRichtung::NachLinksStelle, SheetId::BM_KAEFER_L},
        {3, TRichtung::AufDerStelle, SheetId::BM_FRAESE1_R},
        {4, TRichtung::NachOben, SheetId::BM_FRAESE2_O},
        {5, TRichtung::NachUntenStelle, SheetId::BM_FRAESE3_U},
        {5, TRichtung::Explodiere, std::nullopt},
    };
    RenderedLevel level(R"(
map = """
HHHHHHHH
HacxyzHH
H......H
HHHHHHHH
"""
[legend]
"a" = 128
"c" = 129
"x" = 134
"y" = 135
"z" = 136
)");
    for (const CreatureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " dir " << static_cast<int>(c.Dir));
        // Direction and frame are set by hand and drawn at once, so the engine gets no step in
        // which to move or turn the creature.
        TPFObject& creature = level.At(c.X, 1);
        creature.Dir = c.Dir;
        creature.Frame = 2;
        const QImage earth = PaintEarthUnder(level, level.At(1, 2), creature);
        level.Renderer().DrawObject(creature);
        // Without a sheet the earth must be untouched. With one, the bare frame is expected, so no
        // earth may show through it.
        EXPECT_EQ(level.Cell(c.X, 1), c.Sheet ? SheetFrame(*c.Sheet, 2) : earth);
    }
}

// What each composite shows: a layer is (sheet, frame, keyed), bottom first.
struct Layer {
    SheetId Sheet;
    int Frame;
    bool Keyed;
};

struct CompositeCase {
    int X;
    std::vector<Layer> Layers;
};

TEST(PlayfieldRendererTest, ColouredAndNumberedCellsAreComposed) {
    RenderedLevel level(R"(
map = """
HHHHHHHH
HabcdefH
HHHHHHHH
"""
[legend]
"a" = 586
"b" = 613
"c" = 543
"d" = 544
"e" = 554
"f" = 469
)");
    // The switch's frame is read from its cell, so the case does not depend on which frame the
    // level starts with.
    const int switchFrame = level.At(6, 1).Frame;
    // Colour n is frame n - 1 of the colour sheet, so colour 4 is frame 3. A number is split into
    // tens for the sheet and ones for the frame: door 23 is frame 3 of BM_BSTTUERE_2, and coin 10
    // is frame 0 of BM_BSTTALER_1.
    const std::vector<CompositeCase> cases = {
        // Door 23 in blue (colour 4).
        {1, {{SheetId::BM_FARBEN, 3, false}, {SheetId::BM_BSTTUERE_2, 3, true}}},
        // A door with a secret number (colour 3) shows the blank overlay.
        {2, {{SheetId::BM_FARBEN, 2, false}, {SheetId::BM_BSTTUERE_0, 0, true}}},
        // Coins 9, 10 and 20: the digit overlays change at 10 and 20.
        {3, {{SheetId::BM_FARBEN, 3, false}, {SheetId::BM_BSTTALER_0, 9, true}}},
        {4, {{SheetId::BM_FARBEN, 3, false}, {SheetId::BM_BSTTALER_1, 0, true}}},
        {5, {{SheetId::BM_FARBEN, 3, false}, {SheetId::BM_BSTTALER_2, 0, true}}},
        {6, {{SheetId::BM_FARBEN, 3, false}, {SheetId::BM_ZEITSCH, switchFrame, true}}},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.X);
        QImage expected = SheetFrame(c.Layers[0].Sheet, c.Layers[0].Frame);
        const QImage overlay = SheetFrame(c.Layers[1].Sheet, c.Layers[1].Frame);
        // An overlay without black would hide the colour below it, and the test could not tell
        // whether the colour was drawn.
        ASSERT_TRUE(HasPureBlack(overlay));
        expected = Keyed(expected, overlay);
        EXPECT_EQ(level.Cell(c.X, 1), expected);
    }

    // An opening door shows only its opening frame.
    TPFObject& door = level.At(1, 1);
    door.Timer = 3;
    door.Frame = 2;
    level.Renderer().DrawObject(door);
    // The bare frame is expected, so neither the colour nor the number painted at level start may
    // remain visible.
    EXPECT_EQ(level.Cell(1, 1), SheetFrame(SheetId::BM_BSTTUERE_O, 2));
}

TEST(PlayfieldRendererTest, PlaceholdersKeepThePictureThatWasThere) {
    RenderedLevel level("map = \"\"\"\nHHHH\nH.zH\nHHHH\n\"\"\"\n[legend]\n\"z\" = 174\n");
    const TPFObject& placeholder = level.At(2, 1);
    const QImage earth = PaintEarthUnder(level, level.At(1, 1), placeholder);
    // Drawing a placeholder must not paint even background, or the picture of whatever occupies
    // that cell would be lost.
    level.Renderer().DrawObject(placeholder);
    EXPECT_EQ(level.Cell(2, 1), earth);
}

struct EdgeCase {
    std::string Name;
    std::string Map;
    int X, Y;
    int Code;
};

TEST(PlayfieldRendererTest, EdgeCodeComesFromTheJoiningNeighbours) {
    // Walls H join nothing, so the code depends on the other neighbours: 0 means joined on all
    // four sides, 7 on none, 14 above only, 16 below only, 13 left and right. Snow and earth do
    // not join each other, but snow and hard ice do. A volcano joins earth lying below it, not
    // earth beside it.
    const std::vector<EdgeCase> cases = {
        {"snow among snow and hard ice", "HHHHH\nHH:HH\nH:::H\nHHiHH\nHHHHH", 2, 2, 0},
        {"snow joined above only", "HHH\nH:H\nH:H\nHHH", 1, 2, 14},
        {"snow beside earth", "HHHH\nH:.H\nHHHH", 1, 1, 7},
        {"earth under a volcano", "HHH\nHVH\nH.H\nHHH", 1, 2, 14},
        {"earth beside a volcano", "HHHH\nH.VH\nHHHH", 1, 1, 7},
        {"earth between earth", "HHHHH\nH...H\nHHHHH", 2, 1, 13},
        {"gravel over gravel", "HHH\nH=H\nH=H\nHHH", 1, 1, 16},
        {"earth under a placeholder that joins", "HHH\nHzH\nH.H\nHHH", 1, 2, 14},
        {"hard ice over snow", "HHH\nHiH\nH:H\nHHH", 1, 1, 16},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One legend serves all the maps, including those that use none of its symbols. The line
        // break in front of the closing quotes is added here because the maps end without one.
        RenderedLevel level("map = \"\"\"\n" + c.Map +
                            "\n\"\"\"\n[legend]\n\"V\" = 41\n\"i\" = 40\n\"z\" = 174\n");
        // The code is computed directly from the world as loaded, with no step and no drawing
        // before it.
        EXPECT_EQ(EdgeCode(level.W(), level.At(c.X, c.Y)), c.Code);
    }
}

// The engine refreshes resting terrain now and then: the edge mask then lies over the cell.
TEST(PlayfieldRendererTest, TerrainShowsItsEdgeMaskAfterSomeTicks) {
    RenderedLevel level("map = \"\"\"\nHHHHH\nH:.HH\nH:..H\nHHHHH\n\"\"\"\n");
    // Eight steps are enough for both cells checked below to get their refresh. Before that their
    // EdgeFrame need not be set.
    for (int i = 0; i < 8; ++i) level.attempt().Step({});
    const TPFObject& snow = level.At(1, 1);  // joined below
    // The earth on the right does not join snow, so only the snow below counts, which gives 16.
    EXPECT_EQ(snow.EdgeFrame, 16);
    EXPECT_EQ(level.Cell(1, 1), Keyed(SheetFrame(SheetId::BM_SCHNEE, snow.Frame),
                                      SheetFrame(SheetId::BM_RANDMASKE, 16)));
    const TPFObject& earth = level.At(2, 2);  // joined above and to the right
    // The snow on the left does not count, which leaves the earth above and to the right.
    EXPECT_EQ(earth.EdgeFrame, 9);
    EXPECT_EQ(level.Cell(2, 2), Keyed(SheetFrame(SheetId::BM_ERDE, earth.Frame),
                                      SheetFrame(SheetId::BM_RANDMASKE, 9)));
}

TEST(PlayfieldRendererTest, GravelTakesItsOwnEdgeMask) {
    RenderedLevel level("map = \"\"\"\nHHH\nH=H\nH=H\nHHH\n\"\"\"\n");
    TPFObject& gravel = level.At(1, 1);
    // A forced refresh computes the edge and paints at once, so no ticks are needed here.
    level.Renderer().RefreshEdges(gravel, true);
    EXPECT_EQ(gravel.EdgeFrame, 16);
    const QImage mask = SheetFrame(SheetId::BM_RANDMASKEK, 16);
    // The two mask sheets must differ in this frame, or the picture could not show which of them
    // was used.
    ASSERT_NE(mask, SheetFrame(SheetId::BM_RANDMASKE, 16));
    EXPECT_EQ(level.Cell(1, 1), Keyed(SheetFrame(SheetId::BM_KIESELFEST, gravel.Frame), mask));
}

TEST(PlayfieldRendererTest, UnforcedRefreshRepaintsOnlyWhenTheEdgeChanged) {
    RenderedLevel level("map = \"\"\"\nHHH\nH:H\nH:H\nHHH\n\"\"\"\n");
    TPFObject& snow = level.At(1, 2);
    level.Renderer().RefreshEdges(snow, true);
    ASSERT_EQ(snow.EdgeFrame, 14);
    const QImage edged =
        Keyed(SheetFrame(SheetId::BM_SCHNEE, snow.Frame), SheetFrame(SheetId::BM_RANDMASKE, 14));
    EXPECT_EQ(level.Cell(1, 2), edged);

    // Clearing wipes the picture but leaves EdgeFrame at 14. The unforced refresh then finds the
    // edge unchanged and skips painting, so the background stays. Code that has painted over a
    // cell must therefore force the refresh to get the edge back.
    level.Renderer().ClearPicture(snow);
    level.Renderer().RefreshEdges(snow, false);
    EXPECT_EQ(level.Cell(1, 2), Background());
    level.Renderer().RefreshEdges(snow, true);
    EXPECT_EQ(level.Cell(1, 2), edged);
}

// Builds a walled level whose inside alternates earth and stone: a stone wherever x + y is
// divisible by 3. The diagonal pattern makes a picture shifted by one cell sideways or up and down
// differ from the right one.
std::string OpenLevel(int width, int height) {
    std::string map;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            map += border ? 'H' : (x + y) % 3 == 0 ? 'o' : '.';
        }
        map += '\n';
    }
    return "map = \"\"\"\n" + map + "\"\"\"\n";
}

TEST(PlayfieldRendererTest, ViewShowsThePictureFromViewPlusTwelve) {
    RenderedLevel level(OpenLevel(40, 30));
    World& world = level.W();
    // The view offset is set directly, and 12 pixels are added on each axis: 150 + 12 = 162 and 60
    // + 12 = 72. The view of 744 x 504 then ends at (906, 576), inside the 960 x 720 pixels of the
    // level, so no black border comes into play.
    world.ViewX = 150;
    world.ViewY = 60;
    const QImage& surface = level.Renderer().PlayfieldSurface();
    EXPECT_EQ(level.Renderer().ViewPicture(), surface.copy(162, 72, 744, 504));
    // The level picture ignores the view offset and covers the whole level from its top left
    // corner.
    const QImage picture = level.Renderer().RenderLevelPicture();
    EXPECT_EQ(picture, surface.copy(0, 0, 40 * 24, 30 * 24));
}

// A level smaller than the view: what lies beyond the level area stays black.
// A 12 x 6 level sits centred in the 744 x 504 panel: its 288 x 144 pixels land at (228, 180)
// and the panel around them is black.
TEST(PlayfieldRendererTest, SmallLevelIsCentredInABlackView) {
    RenderedLevel level(OpenLevel(12, 6));
    const QImage view = level.Renderer().ViewPicture();
    ASSERT_EQ(view.size(), QSize(744, 504));
    const QImage& surface = level.Renderer().PlayfieldSurface();
    // The level appears whole and unscaled, so its pixels can be compared with the surface
    // directly.
    EXPECT_EQ(view.copy(228, 180, 288, 144), surface.copy(0, 0, 288, 144));
    QImage black(744, 504, QImage::Format_RGB32);
    black.fill(Qt::black);
    // Together the four strips cover the rest of the view: full width above, left and right of the
    // level, full width below. The right one starts at 228 + 288 = 516 and the bottom one at 180 +
    // 144 = 324.
    EXPECT_EQ(view.copy(0, 0, 744, 180), black.copy(0, 0, 744, 180));
    EXPECT_EQ(view.copy(0, 180, 228, 144), black.copy(0, 0, 228, 144));
    EXPECT_EQ(view.copy(516, 180, 228, 144), black.copy(0, 0, 228, 144));
    EXPECT_EQ(view.copy(0, 324, 744, 180), black.copy(0, 0, 744, 180));
}

struct TrailCase {
    TRichtung dir;
    QRect passed;  // within the cell, after 5 ticks of the step
};

class TrailPieceTest : public ::testing::TestWithParam<TrailCase> {};

// A cutting machine's trail shows only where the machine has already passed, starting from the
// side it came from; the rest of the cell keeps its picture.
TEST_P(TrailPieceTest, TrailPieceCoversOnlyThePassedPart) {
    RenderedLevel level("map = \"\"\"\nHHHH\nHm_H\nHHHH\n\"\"\"\n[legend]\n\"m\" = \"Fraese1\"\n");
    TPFObject& machine = level.At(1, 1);
    // Taken before the trail is drawn, as the part not yet passed must keep exactly this picture.
    const QImage before = level.Cell(1, 1);
    machine.Dir = GetParam().dir;
    // Five ticks into the step stand for five passed pixels, the depth of the strips in the cases
    // below.
    machine.StepTick = 5;
    machine.Terrain = 0;
    level.Renderer().DrawTrailPiece(machine, TrailPiece{SheetId::BM_HARTEIS, 3, false, false});
    const QImage after = level.Cell(1, 1);
    const QImage trail = SheetFrame(SheetId::BM_HARTEIS, 3);
    const QRect passed = GetParam().passed;
    // Each pixel is checked against one of two sources, so a strip that is one pixel too wide or
    // on the wrong side fails. ASSERT ends the test at the first wrong pixel instead of reporting
    // up to 576 of them.
    for (int y = 0; y < CellPixels; ++y) {
        for (int x = 0; x < CellPixels; ++x) {
            const QRgb expected = passed.contains(x, y) ? trail.pixel(x, y) : before.pixel(x, y);
            ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// The strip lies on the side the machine came from. Moving right it is columns 0 to 4, moving left
// it starts at 24 - 5 = 19, moving up it is the bottom five rows and moving down the top five.
// Each direction runs as a test with a level of its own.
INSTANTIATE_TEST_SUITE_P(Directions, TrailPieceTest,
                         ::testing::Values(TrailCase{TRichtung::NachRechts, QRect(0, 0, 5, 24)},
                                           TrailCase{TRichtung::NachLinks, QRect(19, 0, 5, 24)},
                                           TrailCase{TRichtung::NachOben, QRect(0, 19, 24, 5)},
                                           TrailCase{TRichtung::NachUnten, QRect(0, 0, 24, 5)}));

}  // namespace
}  // namespace grubnik::presentation::test
