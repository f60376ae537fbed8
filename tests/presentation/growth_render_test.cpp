// Pictures that growing and sinking ground paints beyond the ordinary cell look: a growing
// wall's growth rows and a stone showing below the quicksand it leaves.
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

}  // namespace
}  // namespace grubnik::presentation::test
