// The compiled-in sprite sheets: geometry, colour key use, and gems composed into wall tiles.
#include "engine/sheets.h"
#include "assets/asset_names.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace grubnik::tools {
namespace {

// Loads the compiled-in pictures by name as 32-bit RGB and compares their pixels with the geometry
// tables and with each other. Pure black is the colour key throughout, so most checks come down to
// counting or locating black pixels within one 24-pixel cell. Frames stand side by side in a
// sheet, and frame n starts at x = n * 24. The last test also draws wall tiles and gem masks
// together and compares the result pixel by pixel.
constexpr int Cell = 24;

// A picture that cannot be loaded stays null through the conversion. The fixed format lets pixels
// of different sheets be compared as plain numbers.
QImage Load(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

QImage Sheet(std::string_view name) {
    return Load(SheetPath(name));
}

// The mask drops the alpha byte, which is 0xFF in an RGB32 pixel; without it black would never
// compare equal to 0.
bool IsKey(QRgb px) {
    return (px & 0xFFFFFF) == 0;
}

// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops. FrameRect(2) covers x 48 to 71. The area must lie within the image.
int CountKey(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += IsKey(image.pixel(x, y));
    }
    return count;
}

// Covers the top row of cells only.
QRect FrameRect(int frame) {
    return {frame * Cell, 0, Cell, Cell};
}

TEST(Sheets, EverySheetHasItsFrameGeometry) {
    for (const SheetInfo& info : SheetTable) {
        SCOPED_TRACE(std::string(info.Name));
        const QImage image = Sheet(info.Name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), Cell * info.Frames);
        EXPECT_EQ(image.height(), Cell * info.Rows);
    }
    for (std::string_view mask : GemMaskSheets) {
        SCOPED_TRACE(std::string(mask));
        const QImage image = Sheet(mask);
        EXPECT_EQ(image.size(), QSize(5 * Cell, Cell));
    }
    for (const SheetInfo& info : ComposingSheets) {
        SCOPED_TRACE(std::string(info.Name));
        EXPECT_EQ(Sheet(info.Name).size(), QSize(Cell * info.Frames, Cell * info.Rows));
    }
}

// The grass fringe of each edge code lies over the part its edge mask cuts away, so the two
// composed never show blades on the grass itself.
TEST(Sheets, GrassFringeGrowsOnlyOverTheCutOfItsEdgeCode) {
    const QImage fringe = Sheet("BM_GRASMASKE");
    const QImage edges = Sheet("BM_RANDMASKE");
    for (int code = 0; code < 18; ++code) {
        int blades = 0;
        for (int y = 0; y < Cell; ++y) {
            // Both sheets use the same cell order, so one x addresses the same edge code in each.
            for (int x = code * Cell; x < (code + 1) * Cell; ++x) {
                if (IsKey(fringe.pixel(x, y))) continue;
                ++blades;
                ASSERT_FALSE(IsKey(edges.pixel(x, y)))
                    << "code " << code << " at " << x << "," << y;
            }
        }
        // Codes 0 to 2 may be without blades; any they do have must still pass the check above.
        if (code >= 3) {
            EXPECT_GT(blades, 0) << code;
        }
    }
}

TEST(Sheets, PanelSymbolsAreTwentyFourHigh) {
    for (std::string_view name : SymbolNames) {
        SCOPED_TRACE(std::string(name));
        const QImage image = Load(SymbolPath(name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height(), Cell);
        EXPECT_EQ(image.width(), name == "BM_TIPPS" ? 14 * Cell : Cell);
    }
}

TEST(Sheets, BackgroundFrameIsPureKeyAndWallTilesHaveNone) {
    const QImage walls = Sheet("BM_MAUERN");
    EXPECT_EQ(CountKey(walls, FrameRect(0)), Cell * Cell);
    // Wall tiles are drawn whole, so one key pixel among a tile's 576 already fails.
    for (int frame = 1; frame <= 17; ++frame) {
        EXPECT_EQ(CountKey(walls, FrameRect(frame)), 0) << "BM_MAUERN frame " << frame;
    }
}

// Ground is drawn opaque and edged by masks: it must not use the key colour anywhere.
TEST(Sheets, OpaqueGroundHasNoKeyPixel) {
    // The count takes in the whole picture, including any rows below the first.
    for (std::string_view name :
         {"BM_ERDE", "BM_SCHNEE", "BM_GRAS", "BM_KIESELFEST", "BM_TREIBSAND", "BM_HARTEIS",
          "BM_PILZ", "BM_FELSEN", "BM_VERSTOBJEKTE", "BM_FARBEN"}) {
        const QImage image = Sheet(name);
        EXPECT_EQ(CountKey(image, image.rect()), 0) << name;
    }
}

// Hero and creatures are drawn keyed: their frame corners show what lies beneath.
TEST(Sheets, KeyedSpritesLeaveTheirCornersToTheBackground) {
    for (std::string_view name : {"BM_GRUBNIK", "BM_GRUBNIK_L", "BM_GRUBNIK_R", "BM_GRUBNIK_O",
                                  "BM_GRUBNIK_U", "BM_GRUBNIK_D", "BM_GRUBNIK_S", "BM_FEUERBALL",
                                  "BM_DIAMANT", "BM_STEIN", "BM_KAEFER_R"}) {
        const QImage image = Sheet(name);
        for (int f = 0; f * Cell < image.width(); ++f) {
            const int x = f * Cell;
            for (const QPoint corner : {QPoint(x, 0), QPoint(x + Cell - 1, 0), QPoint(x, Cell - 1),
                                        QPoint(x + Cell - 1, Cell - 1)}) {
                EXPECT_TRUE(IsKey(image.pixel(corner))) << name << " frame " << f;
            }
            // An entirely black frame would pass the corner checks, so at least one drawn pixel is
            // required as well.
            EXPECT_LT(CountKey(image, FrameRect(f)), Cell * Cell)
                << name << " frame " << f << " is empty";
        }
    }
}

// Overlays drawn keyed on colour tiles: transparent where the tile must show, digits opaque.
TEST(Sheets, OverlaysLetTheColourTileShowThrough) {
    for (std::string_view name : {"BM_ZEITSCH", "BM_BSTTALER_1", "BM_BSTTUERE_2"}) {
        const QImage image = Sheet(name);
        for (int f = 0; f * Cell < image.width(); ++f) {
            const int keyed = CountKey(image, FrameRect(f));
            // 576 / 6 = 96, so at least 97 pixels must let the tile through.
            EXPECT_GT(keyed, Cell * Cell / 6) << name << " frame " << f;
            EXPECT_LT(keyed, Cell * Cell) << name << " frame " << f;
        }
    }
}

// A gem-in-wall sheet: the wall tile repeated, the mask drawn over it with its bottom-left
// colour (black) as transparent colour.
QImage ComposeGemInWall(const QImage& mask, const QImage& tile) {
    QImage out(mask.size(), QImage::Format_RGB32);
    QPainter p(&out);
    // The new image starts uninitialised; the repeated tile must cover all of it before the mask
    // goes on top.
    for (int x = 0; x < out.width(); x += Cell) p.drawImage(x, 0, tile);
    const QRgb transparent = mask.pixel(0, mask.height() - 1);
    QImage keyed = mask.convertToFormat(QImage::Format_ARGB32);
    // Pixels of the transparent colour get alpha 0 and all others 255. With no values in between
    // nothing is blended, and the composed colours can be compared exactly.
    keyed.setAlphaChannel(mask.createMaskFromColor(transparent, Qt::MaskOutColor)
                              .convertToFormat(QImage::Format_Grayscale8));
    p.drawImage(0, 0, keyed);
    return out;
}

TEST(Sheets, GemMasksSitOnEveryWallTile) {
    const QImage walls = Sheet("BM_MAUERN");
    for (std::string_view maskName : GemMaskSheets) {
        const QImage mask = Sheet(maskName);
        // ComposeGemInWall takes its transparent colour from this corner, while the expected
        // picture below uses IsKey; the two agree only if the corner is black.
        ASSERT_TRUE(IsKey(mask.pixel(0, mask.height() - 1))) << maskName;
        for (int f = 0; f < 5; ++f) {  // each frame shows a gem with wall around it
            const int keyed = CountKey(mask, FrameRect(f));
            // In whole numbers the bounds are 115 and 460, so 116 to 459 of the 576 pixels must be
            // key.
            EXPECT_GT(keyed, Cell * Cell / 5) << maskName << " frame " << f;
            EXPECT_LT(keyed, Cell * Cell * 4 / 5) << maskName << " frame " << f;
            EXPECT_FALSE(IsKey(mask.pixel(f * Cell + 12, 12))) << maskName << " frame " << f;
        }
        for (int wallTile : GemWallTiles) {
            const QImage tile = walls.copy(wallTile * Cell, 0, Cell, Cell);
            const QImage composed = ComposeGemInWall(mask, tile);
            int mismatches = 0;
            for (int y = 0; y < Cell; ++y) {
                for (int x = 0; x < mask.width(); ++x) {
                    // The wall repeats every cell: at x = 30 a key pixel must show column 6 of the
                    // tile.
                    const QRgb expected =
                        IsKey(mask.pixel(x, y)) ? tile.pixel(x % Cell, y) : mask.pixel(x, y);
                    mismatches += composed.pixel(x, y) != expected;
                }
            }
            EXPECT_EQ(mismatches, 0) << maskName << " on wall tile " << wallTile;
        }
    }
}

}  // namespace
}  // namespace grubnik::tools
