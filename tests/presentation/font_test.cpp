// The picture font: glyph lookup in the font table and the four ways of drawing text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "presentation/picture_font.h"

namespace grubnik::presentation {
namespace {

// Built on the first call, inside a running test, and then shared by the tests of this file that
// draw with the real picture.
const PictureFont& Font() {
    static const PictureFont font;
    return font;
}

// Brings the font picture to the canvases' format, because QImage equality also compares formats
// and not just colours.
QImage RawPicture() {
    return ReadFontPictureResource().convertToFormat(QImage::Format_RGB32);
}

QImage WhiteCanvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

// Compares complete pixel values. A Format_RGB32 image reports opaque pixels, so a colour made by
// qRgb matches directly. An image without pixels counts as matching.
bool AllOf(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) return false;
        }
    }
    return true;
}

struct GlyphCase {
    char16_t Ch;
    GlyphCell Cell;
};

TEST(PictureFontTest, GlyphLookupFollowsTheFontTable) {
    const std::vector<GlyphCase> cases = {
        {u' ', {0, 0}},  {u'!', {1, 0}},  {u'\'', {7, 0}},      {u'\u00b4', {7, 0}},
        {u'/', {15, 0}}, {u'0', {0, 1}},  {u':', {10, 1}},      {u'?', {15, 1}},
        {u'@', {0, 2}},  {u'A', {1, 2}},  {u'O', {15, 2}},      {u'P', {0, 3}},
        {u'Z', {10, 3}}, {u'Ä', {11, 3}}, {u'\u00dc', {13, 3}}, {u'\u00a9', {14, 3}},
        {u'_', {15, 3}}, {u'a', {0, 0}},  {u'ß', {0, 0}},       {u'\u20ac', {0, 0}},
    };
    ASSERT_TRUE(Font().Usable()) << Font().Error();
    for (const GlyphCase& c : cases) {
        EXPECT_EQ(GlyphCellOf(QChar(c.Ch)), c.Cell) << static_cast<int>(c.Ch);
    }
    // Each colour takes a block of 4 rows of 32 pixels, so 128 in height. For ':' in colour 2 that
    // is x = 10 * 32 = 320 and y = 2 * 128 + 1 * 32 = 288.
    EXPECT_EQ(GlyphRect(2, u':'), QRect(320, 2 * 128 + 32, 32, 32));
    EXPECT_EQ(GlyphRect(4, u'Z'), QRect(320, 4 * 128 + 96, 32, 32));
}

TEST(PictureFontTest, UpperCasingKeepsOneCharacterPerCharacter) {
    // Full Unicode upper-casing turns ß into two letters, which would widen the text by a cell and
    // shift what follows. ß therefore stays as it is.
    EXPECT_EQ(FontText(QString::fromUtf8("gruppe: äöü ß")), QString::fromUtf8("GRUPPE: ÄÖÜ ß"));
}

TEST(PictureFontTest, MenuTextErasesItsRectAndCopiesFullSizeGlyphs) {
    const QImage raw = RawPicture();
    const QString text = QStringLiteral("gruppe:");
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred);
        QImage canvas = WhiteCanvas(300, 50);
        const QRect rect(10, 5, 270, 40);
        {
            // The inner block ends the painter before the canvas is read back.
            QPainter painter(&canvas);
            Font().DrawMenuText(painter, 2, text, centred, rect);
        }
        // The rectangle spans x 10 to 280 and y 5 to 45, right and bottom excluded. Seven glyphs
        // are 7 * 32 = 224 wide, so centred text starts at (290 - 224) / 2 = 33 and the line sits
        // at (50 - 32) / 2 = 9 in both modes.
        const int left = centred ? (10 + 280 - 32 * 7) / 2 : 10;
        const int top = (5 + 45 - 32) / 2;
        const QString upper = FontText(text);
        for (int i = 0; i < upper.size(); ++i) {
            EXPECT_EQ(canvas.copy(left + 32 * i, top, 32, 32), raw.copy(GlyphRect(2, upper[i])))
                << i;
        }
        // These two corners lie outside the glyph cells, so black here comes from erasing the
        // rectangle. QRect::right() is the last column inside (279), hence the + 1 below for the
        // first column outside.
        EXPECT_EQ(canvas.pixel(rect.right(), rect.top()), qRgb(0, 0, 0));
        EXPECT_EQ(canvas.pixel(rect.left(), rect.bottom()), qRgb(0, 0, 0));
        EXPECT_EQ(canvas.pixel(rect.left() - 1, rect.top()), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(rect.right() + 1, rect.bottom()), qRgb(255, 255, 255));
    }
}

// Characters outside the table draw the blank cell, which erases what was under it.
TEST(PictureFontTest, BlankGlyphsEraseTheirCell) {
    QImage canvas = WhiteCanvas(100, 30);
    {
        QPainter painter(&canvas);
        Font().DrawTextAt(painter, 3, QString::fromUtf8(" ß€"), {2, 3});
    }
    // Three cells of 24 pixels cover x 2 to 73 and y 3 to 26, so x = 74 and y = 27 are the first
    // positions that must stay white.
    EXPECT_TRUE(AllOf(canvas.copy(2, 3, 72, 24), qRgb(0, 0, 0)));
    EXPECT_EQ(canvas.pixel(74, 3), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(2, 27), qRgb(255, 255, 255));
}

// Centred text overwrites only its own cells; a line wider than its rectangle starts left of it.
TEST(PictureFontTest, CentredTextStartsAtTheTruncatedMiddle) {
    struct Case {
        QRect Rect;
        QString Text;
        QPoint Start;
    };
    // "AB" is 48 wide, so it starts at (100 - 48) / 2 = 26 and (30 - 24) / 2 = 3. "ABCD" is 96
    // wide in 48 pixels and starts at -24, which cuts off its first letter. The odd size 25 shows
    // the truncation: (5 + 30 - 24) / 2 = 5 and (10 + 35 - 24) / 2 = 10.
    const std::vector<Case> cases = {
        {QRect(0, 0, 100, 30), QStringLiteral("AB"), {26, 3}},
        {QRect(0, 0, 48, 24), QStringLiteral("ABCD"), {-24, 0}},
        {QRect(5, 10, 25, 25), QStringLiteral("A"), {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        QImage centred = WhiteCanvas(120, 40);
        QImage placed = WhiteCanvas(120, 40);
        {
            QPainter a(&centred);
            Font().DrawCentredText(a, 1, c.Text, c.Rect);
            QPainter b(&placed);
            Font().DrawTextAt(b, 1, c.Text, c.Start);
        }
        EXPECT_EQ(centred, placed);
        // Two untouched canvases would be equal as well, so this makes sure that something was
        // drawn.
        EXPECT_FALSE(AllOf(centred, qRgb(255, 255, 255)));
    }
}

TEST(PictureFontTest, BigTitleUsesBlueGlyphsOfFortyEightPixels) {
    QImage canvas = WhiteCanvas(200, 60);
    {
        QPainter painter(&canvas);
        Font().DrawBigTitle(painter, QStringLiteral("go"), QRect(0, 0, 200, 60));
    }
    const QImage raw = RawPicture();
    // Two glyphs of 48 pixels are 96 wide: (200 - 96) / 2 = 52 and (60 - 48) / 2 = 6.
    const QRect box(52, 6, 96, 48);
    for (int i = 0; i < 2; ++i) {
        // The glyph is cut out before it is scaled, so smoothing cannot blend in pixels of its
        // neighbours in the font picture. The comparison is exact and needs the same smooth
        // scaling in the font.
        const QImage expected =
            raw.copy(GlyphRect(0, QStringLiteral("GO")[i]))
                .scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(canvas.copy(box.x() + 48 * i, box.y(), 48, 48), expected) << i;
    }
    EXPECT_EQ(canvas.pixel(box.left() - 1, box.top()), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(box.right() + 1, box.bottom()), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(box.left(), box.bottom() + 1), qRgb(255, 255, 255));
}

TEST(PictureFontTest, UnusablePictureDrawsNothing) {
    // A 10 x 10 picture is too small to hold even one glyph of 32 pixels. Drawing with such a font
    // must leave the canvas white, unlike blank glyphs, which paint black.
    const PictureFont font{QImage(10, 10, QImage::Format_RGB32)};
    EXPECT_FALSE(font.Usable());
    EXPECT_FALSE(font.Error().empty());
    QImage canvas = WhiteCanvas(100, 40);
    {
        QPainter painter(&canvas);
        font.DrawTextAt(painter, 1, QStringLiteral("ABC"), {0, 0});
    }
    EXPECT_TRUE(AllOf(canvas, qRgb(255, 255, 255)));
}

}  // namespace
}  // namespace grubnik::presentation
