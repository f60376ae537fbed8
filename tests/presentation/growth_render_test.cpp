// Pictures that growing and sinking ground paints beyond the ordinary cell look: a growing
// wall's growth rows, grass creeping over a cell with its fringed edge, a stone showing below the
// quicksand it leaves and a content sliding out of a magic wall.
#include <gtest/gtest.h>

#include <QImage>

#include "engine/catalogue.h"
#include "tests/presentation/render_fixture.h"

namespace grubnik::presentation::test {
namespace {

QImage SheetPart(SheetId sheet, const QRect& part) {
    return RealSheets().Surface(sheet).copy(part);
}

TEST(GrowthRenderTest, GrowingWallShowsItsGrowthRowThenTheFinishedWall) {
    RenderedLevel level(R"(
map = """
HHHHH
Hw__H
HHHHH
"""
[legend]
"w" = "WachsmauerR"
)");
    level.attempt().Step({});
    // A piece growing to the right uses row 1 of the sheet, one column a step.
    EXPECT_EQ(level.Cell(2, 1),
              Keyed(Background(), SheetPart(SheetId::BM_WACHSMAUER, FrameRect(0, 1))));
    for (int i = 0; i < 5; ++i) level.attempt().Step({});
    EXPECT_EQ(level.Cell(2, 1),
              Keyed(Background(), SheetPart(SheetId::BM_WACHSMAUER, FrameRect(1, 1))));
    for (int i = 0; i < 35; ++i) level.attempt().Step({});
    const TPFObject& grown = level.At(2, 1);
    ASSERT_EQ(grown.AnimPhase, -1);
    EXPECT_EQ(level.Cell(2, 1), SheetFrame(grown.Sheet, grown.Frame));
}

TEST(GrowthRenderTest, StoneLeavingQuicksandShowsItsLowestRowsBelow) {
    RenderedLevel level(R"(
map = """
HHH
HsH
H_H
HHH
"""
[legend]
"s" = "Treibsand4"
)");
    level.attempt().Step({});
    level.attempt().Step({});
    // The fast quicksand lets 2 pixels a tick through: 4 rows after the second tick.
    QImage expected = Background();
    const QImage stoneBottom = SheetPart(SheetId::BM_STEIN, QRect(0, FramePixels - 4, 24, 4));
    QImage top = Keyed(expected.copy(0, 0, 24, 4), stoneBottom);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 24; ++x) expected.setPixel(x, y, top.pixel(x, y));
    }
    EXPECT_EQ(level.Cell(1, 2), expected);
}

// `rows` rows of `over` keyed onto the top of `under`.
QImage TopRowsKeyed(const QImage& under, const QImage& over) {
    QImage result = under;
    const QImage top = Keyed(under.copy(0, 0, FramePixels, over.height()), over);
    for (int y = 0; y < over.height(); ++y) {
        for (int x = 0; x < FramePixels; ++x) result.setPixel(x, y, top.pixel(x, y));
    }
    return result;
}

// Grass from the left: the overgrown element, the growth column of row 0, and then the soft
// edge of the open sides with the grass fringe over it.
TEST(GrowthRenderTest, GrowingGrassShowsItsGrowthAndAFringedEdge) {
    RenderedLevel level(R"(
map = """
HHHH
H,wH
HHHH
"""
[legend]
"w" = "GrasWachsen"
)");
    const TPFObject& cell = level.At(2, 1);
    const int edge = EdgeCode(level.W(), cell);
    ASSERT_GE(edge, 1);
    level.Renderer().DrawGrassGrowth(cell, {true, false, false, false}, 3);
    const QImage look = SheetFrame(cell.Sheet, cell.Frame);
    QImage expected = cell.Transparent ? Keyed(Background(), look) : look;
    expected = Keyed(expected, SheetPart(SheetId::BM_GRASWACHSEN, FrameRect(3, 0)));
    const QImage fringe = SheetFrame(SheetId::BM_GRASMASKE, edge);
    const QImage mask = Keyed(SheetFrame(SheetId::BM_RANDMASKE, edge), fringe);
    EXPECT_EQ(level.Cell(2, 1), Keyed(expected, mask));
    EXPECT_NE(mask, SheetFrame(SheetId::BM_RANDMASKE, edge));  // the fringe shows
}

// A stone on a dormant magic wall 2 sets it off and sinks in; the diamond it becomes slides out,
// its lowest Param rows at the top of the cell below.
TEST(GrowthRenderTest, ContentSlidesOutBelowAMagicWall) {
    RenderedLevel level(R"(
map = """
HHH
HoH
H_H
HwH
H_H
HHH
"""
[legend]
"w" = "MagicWall2"
)");
    const TPFObject& wall = level.At(1, 3);
    int param = 0;
    for (int t = 0; t < 80 && param == 0; ++t) {
        level.attempt().Step({});
        if (wall.StepTick == 2) param = wall.Param;
    }
    ASSERT_EQ(param, 9);
    const QImage bottom =
        SheetPart(SheetId::BM_DIAMANT, QRect(0, FramePixels - param, FramePixels, param));
    EXPECT_EQ(level.Cell(1, 4), TopRowsKeyed(Background(), bottom));
}

}  // namespace
}  // namespace grubnik::presentation::test
