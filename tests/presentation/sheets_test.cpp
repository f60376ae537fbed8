// Sheet surfaces: frame geometry, the colour key, gem-in-wall composition and failed loads.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>

#include "presentation/sheets.h"
#include "presentation/surface_copy.h"
#include "tests/presentation/render_fixture.h"

namespace grubnik::presentation::test {
namespace {

// The cast relies on the SheetId values running from 0 to SheetCount - 1 without gaps. All sheets
// share one pixel format, which the pixel comparisons in the other tests depend on.
TEST(SheetSetTest, EveryResourceLoadsWithItsFrameGeometry) {
    const SheetSet& sheets = RealSheets();
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an entry, so an empty list is never dereferenced.
    EXPECT_TRUE(sheets.Errors().empty()) << sheets.Errors().front();
    for (int i = 0; i < SheetCount; ++i) {
        const auto sheet = static_cast<SheetId>(i);
        ASSERT_TRUE(sheets.Usable(sheet)) << i;
        EXPECT_EQ(sheets.Surface(sheet).format(), QImage::Format_RGB32) << i;
    }
    // Eight frames across and five rows down give 192 x 120 pixels; the gem sheet below has five
    // frames in a single row, 120 x 24.
    EXPECT_EQ(sheets.Surface(SheetId::BM_WACHSMAUER).size(), QSize(8 * 24, 5 * 24));
    EXPECT_EQ(sheets.Surface(SheetId::GEM_RUBIN_WALL21).size(), QSize(5 * 24, 24));
}

// Frame n of every sheet starts at x = 24 n in the resource picture.
TEST(SheetSetTest, FrameRectCutsTheNthSquare) {
    EXPECT_EQ(FrameRect(0), QRect(0, 0, 24, 24));
    EXPECT_EQ(FrameRect(5), QRect(120, 0, 24, 24));
    // Column 2 and row 3 give x = 48 and y = 72; the third argument shortens the height to 10
    // while the width stays 24.
    EXPECT_EQ(FrameRect(2, 3, 10), QRect(48, 72, 24, 10));
    // QImage equality also compares the format, so the resource has to be converted to the sheets'
    // RGB32 before its cut-out can match.
    const QImage resource = ReadSheetResource("BM_STEIN").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(SheetFrame(SheetId::BM_STEIN, 7), resource.copy(7 * 24, 0, 24, 24));
}

TEST(SheetSetTest, GemInWallFramesShowTheWallWhereTheMaskIsBlack) {
    const QImage walls = ReadSheetResource("BM_MAUERN").convertToFormat(QImage::Format_RGB32);
    for (int gem = 0; gem < 3; ++gem) {
        const QImage mask =
            ReadSheetResource(GemMaskSheets[gem]).convertToFormat(QImage::Format_RGB32);
        for (int tile : GemWallTiles) {
            const QImage& composed = RealSheets().Surface(GemInWallSheet(gem, tile));
            int wallPixels = 0;
            for (int y = 0; y < 24; ++y) {
                // The mask holds several frames side by side but the wall tile is a single square,
                // so x % 24 repeats that tile under each frame. For tile 4 and x = 30 the expected
                // wall pixel is at 4 * 24 + 6 = 102.
                for (int x = 0; x < mask.width(); ++x) {
                    const bool black = IsPureBlack(mask.pixel(x, y));
                    wallPixels += black;
                    const QRgb expected =
                        black ? walls.pixel(tile * 24 + x % 24, y) : mask.pixel(x, y);
                    ASSERT_EQ(composed.pixel(x, y), expected)
                        << "gem " << gem << " tile " << tile << " at " << x << "," << y;
                }
            }
            // A mask without any black would pass the pixel loop without once comparing against
            // the wall, so at least one wall pixel is required.
            EXPECT_GT(wallPixels, 0);
        }
    }
}

TEST(SurfaceCopyTest, KeyedCopyLeavesOutPureBlackAndOnlyThat) {
    QImage source(3, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    // One step of blue away from black: a key that compared with a tolerance would drop this
    // pixel.
    source.setPixel(1, 0, qRgb(0, 0, 1));
    source.setPixel(2, 0, qRgb(200, 10, 10));
    QImage target(3, 1, QImage::Format_RGB32);
    // The fill colour occurs nowhere in the source, so a pixel left out can be told from a copied
    // one.
    target.fill(qRgb(9, 9, 9));
    CopyKeyed(source, source.rect(), target, {0, 0});
    EXPECT_EQ(target.pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 0, 1));
    EXPECT_EQ(target.pixel(2, 0), qRgb(200, 10, 10));
    target.fill(qRgb(9, 9, 9));
    CopyOpaque(source, source.rect(), target, {0, 0});
    EXPECT_EQ(target.pixel(0, 0), qRgb(0, 0, 0));
}

// Copies clip to both pictures: a frame beyond its sheet or a cell past the target's edge
// paints only what lies inside.
TEST(SurfaceCopyTest, CopiesClipToSourceAndTarget) {
    QImage source(48, 24, QImage::Format_RGB32);
    source.fill(qRgb(1, 2, 3));
    QImage target(30, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    CopyOpaque(source, FrameRect(2), target, {0, 0});  // no frame 2
    // Frame -1 spans x = -24 to -1, wholly left of the source. The pixel check that follows covers
    // both this copy and the one before.
    CopyOpaque(source, FrameRect(-1), target, {0, 0});
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    // Ten of the 24 rows fall above the target, leaving rows 0 to 13, and the columns from 20 on
    // are cut at 29. The checks take two corners of that area and the pixels just below and to the
    // left of it.
    CopyOpaque(source, FrameRect(1), target, {20, -10});
    EXPECT_EQ(target.pixel(20, 0), qRgb(1, 2, 3));
    EXPECT_EQ(target.pixel(29, 13), qRgb(1, 2, 3));
    EXPECT_EQ(target.pixel(29, 14), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(19, 0), qRgb(255, 255, 255));
}

// A picture that cannot be read, one of the wrong size and a missing gem mask: the rest loads,
// each failure is reported once, and the failed sheets draw nothing.
TEST(SheetSetTest, FailedSheetsAreReportedAndDrawNothing) {
    const SheetSet sheets([](std::string_view name) {
        if (name == "BM_STEIN" || name == "BM_SMARAGD_M") return QImage();
        // This picture is valid but has the wrong size, so it takes a different failure path from
        // the null images above.
        if (name == "BM_ERDE") return QImage(24, 24, QImage::Format_RGB32);
        return ReadSheetResource(name);
    });
    const std::vector<std::string>& errors = sheets.Errors();
    ASSERT_EQ(errors.size(), 3U);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // reason after the colon open. The indices also pin the order: the two plain sheets come
    // before the gem mask.
    EXPECT_EQ(errors[0].rfind("LoadSurface: BM_ERDE: ", 0), 0U) << errors[0];
    EXPECT_EQ(errors[1].rfind("LoadSurface: BM_STEIN: ", 0), 0U) << errors[1];
    EXPECT_EQ(errors[2].rfind("LoadSurface: BM_SMARAGD_M: ", 0), 0U) << errors[2];
    EXPECT_FALSE(sheets.Usable(SheetId::BM_STEIN));
    EXPECT_FALSE(sheets.Usable(SheetId::BM_ERDE));
    for (int tile : GemWallTiles) {
        EXPECT_FALSE(sheets.Usable(GemInWallSheet(1, tile)));
        EXPECT_TRUE(sheets.Usable(GemInWallSheet(0, tile)));
    }
    EXPECT_TRUE(sheets.Usable(SheetId::BM_DIAMANT));

    QImage target(24, 24, QImage::Format_RGB32);
    target.fill(Qt::white);
    // QImage shares its pixels until one side is written to; a draw into target would detach it
    // and leave this copy unchanged.
    const QImage before = target;
    sheets.Draw(SheetId::BM_STEIN, FrameRect(0), target, {0, 0}, false);
    sheets.Draw(SheetId::BM_ERDE, FrameRect(0), target, {0, 0}, true);
    EXPECT_EQ(target, before);
}

TEST(SheetSetTest, WallsMissingLeaveEveryGemInWallSheetUnusable) {
    const SheetSet sheets([](std::string_view name) {
        // The mask pictures still load here, yet each is reported as well, because composing needs
        // the wall pixels.
        return name == "BM_MAUERN" ? QImage() : ReadSheetResource(name);
    });
    EXPECT_EQ(sheets.Errors().size(), 4U);  // the walls, then each of the three masks
    for (int gem = 0; gem < 3; ++gem) EXPECT_FALSE(sheets.Usable(GemInWallSheet(gem, 4)));
}

}  // namespace
}  // namespace grubnik::presentation::test
