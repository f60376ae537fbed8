// Glyph lookup and the four text drawings. The glyphs are scaled to 24 and 48 pixels once at
// load time, each cell on its own so that no neighbour bleeds in; drawing is then a plain copy.
#include "presentation/picture_font.h"

#include <array>
#include <string_view>

#include "assets/asset_names.h"

namespace grubnik::presentation {

namespace {

constexpr int Columns = 16;
constexpr int RowsPerBlock = 4;
constexpr QSize FontPictureSize{Columns * GlyphPixels, FontColourCount* RowsPerBlock* GlyphPixels};

// The font table, Latin-1 code points; cell (0, 0) is the blank glyph.
constexpr std::array<std::u16string_view, RowsPerBlock> FontRows = {
    u" !\"#$%&'()*+,-./",
    u"0123456789:;<=>?",
    u"@ABCDEFGHIJKLMNO",
    u"PQRSTUVWXYZ\u00c4\u00d6\u00dc\u00a9_",
};

constexpr char16_t AcuteAccent = 0x00B4;

// Every glyph cell of the picture scaled to `size` pixels, in the same layout.
QImage ScaledGlyphs(const QImage& glyphs, int size) {
    if (size == GlyphPixels) return glyphs;
    QImage scaled(Columns * size, FontColourCount * RowsPerBlock * size, QImage::Format_RGB32);
    QPainter painter(&scaled);
    for (int row = 0; row < FontColourCount * RowsPerBlock; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QImage cell =
                glyphs.copy(column * GlyphPixels, row * GlyphPixels, GlyphPixels, GlyphPixels)
                    .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(column * size, row * size, cell);
        }
    }
    return scaled;
}

// Delphi-style rectangle edges: right and bottom lie just outside.
int Right(const QRect& rect) {
    return rect.x() + rect.width();
}
int Bottom(const QRect& rect) {
    return rect.y() + rect.height();
}

// Top-left corner of a line of `length` glyphs of `size` pixels centred in `rect`; div truncates
// toward zero, so a line wider than the rectangle starts left of it.
QPoint CentredStart(const QRect& rect, qsizetype length, int size) {
    return {(rect.x() + Right(rect) - size * static_cast<int>(length)) / 2,
            (rect.y() + Bottom(rect) - size) / 2};
}

}  // namespace

GlyphCell GlyphCellOf(QChar ch) {
    const char16_t c = ch.unicode() == AcuteAccent ? u'\'' : ch.unicode();
    for (int row = 0; row < RowsPerBlock; ++row) {
        const std::size_t column = FontRows[static_cast<std::size_t>(row)].find(c);
        if (column != std::u16string_view::npos) return {static_cast<int>(column), row};
    }
    return {};
}

QRect GlyphRect(int colour, QChar ch) {
    const GlyphCell cell = GlyphCellOf(ch);
    return {cell.Column * GlyphPixels, (colour * RowsPerBlock + cell.Row) * GlyphPixels,
            GlyphPixels, GlyphPixels};
}

QString FontText(const QString& text) {
    QString upper = text;
    for (QChar& ch : upper) ch = ch.toUpper();
    return upper;
}

QImage ReadFontPictureResource() {
    return QImage(QString::fromStdString(tools::FontPicturePath()));
}

PictureFont::PictureFont(const QImage& picture) {
    if (picture.size() != FontPictureSize) {
        error_ = picture.isNull() ? "the font picture cannot be read"
                                  : "the font picture is not 512 x 640 pixels";
        return;
    }
    glyphs32_ = picture.convertToFormat(QImage::Format_RGB32);
    glyphs24_ = ScaledGlyphs(glyphs32_, 24);
    glyphs48_ = ScaledGlyphs(glyphs32_, 48);
}

void PictureFont::DrawMenuText(QPainter& canvas, int colour, const QString& text, bool centred,
                               const QRect& rect) const {
    canvas.fillRect(rect, Qt::black);
    QPoint start = CentredStart(rect, text.size(), GlyphPixels);
    if (!centred) start.setX(rect.x());
    DrawGlyphs(canvas, colour, FontText(text), start, GlyphPixels);
}

void PictureFont::DrawBigTitle(QPainter& canvas, const QString& text, const QRect& rect) const {
    constexpr int size = 48;
    DrawGlyphs(canvas, colour::Blue, FontText(text), CentredStart(rect, text.size(), size), size);
}

void PictureFont::DrawCentredText(QPainter& canvas, int colour, const QString& text,
                                  const QRect& rect) const {
    constexpr int size = 24;
    DrawGlyphs(canvas, colour, FontText(text), CentredStart(rect, text.size(), size), size);
}

void PictureFont::DrawTextAt(QPainter& canvas, int colour, const QString& text, QPoint at) const {
    DrawGlyphs(canvas, colour, FontText(text), at, 24);
}

void PictureFont::DrawGlyphs(QPainter& canvas, int colour, const QString& text, QPoint at,
                             int size) const {
    if (!Usable() || colour < 0 || colour >= FontColourCount) return;
    const QImage& glyphs = GlyphsOfSize(size);
    for (const QChar ch : text) {
        const GlyphCell cell = GlyphCellOf(ch);
        const QRect source(cell.Column * size, (colour * RowsPerBlock + cell.Row) * size, size,
                           size);
        canvas.drawImage(at, glyphs, source);
        at.rx() += size;
    }
}

const QImage& PictureFont::GlyphsOfSize(int size) const {
    if (size == 24) return glyphs24_;
    if (size == 48) return glyphs48_;
    return glyphs32_;
}

}  // namespace grubnik::presentation
