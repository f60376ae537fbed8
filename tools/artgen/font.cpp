// The picture font: capital glyphs of DejaVu Sans Bold, shaded per colour block and stored as
// an 8-bit palette image (index 0 black) in the 5 x (4 x 16) cell layout the text code expects.
#include "tools/artgen/extras.h"
#include "tools/artgen/shapes.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <limits>

namespace grubnik::tools {

namespace {

constexpr int GlyphCell = 32;
constexpr int Columns = 16;
constexpr int Rows = 4;
constexpr int Blocks = 5;
constexpr int RampSize = 48;

// The characters row by row; the first cell stays blank.
const std::array<QString, Rows> GlyphRows = {
    QString::fromUtf8(" !\"#$%&'()*+,-./"),
    QString::fromUtf8("0123456789:;<=>?"),
    QString::fromUtf8("@ABCDEFGHIJKLMNO"),
    QString::fromUtf8("PQRSTUVWXYZ\u00c4\u00d6\u00dc\u00a9_"),
};

// Block colours: 0 blue, 1 green, 2 yellow, 3 orange, 4 grey.
QColor BlockColour(int block) {
    static constexpr std::array<QRgb, Blocks> Colours = {qRgb(70, 130, 255), qRgb(60, 210, 80),
                                                         qRgb(250, 220, 50), qRgb(255, 140, 30),
                                                         qRgb(160, 160, 168)};
    return QColor(Colours.at(static_cast<std::size_t>(block)));
}

// Each block's ramp runs from a deep shade of its colour through the colour to near white.
QColor RampColour(int block, int i) {
    const double t = static_cast<double>(i) / (RampSize - 1);
    const QColor base = BlockColour(block);
    return t < 0.7 ? Mix(Shade(base, 0.12), base, t / 0.7)
                   : Mix(base, QColor(255, 255, 240), (t - 0.7) / 0.6);
}

QVector<QRgb> Palette() {
    QVector<QRgb> table;
    table.push_back(qRgb(0, 0, 0));
    for (int b = 0; b < Blocks; ++b) {
        for (int i = 0; i < RampSize; ++i) table.push_back(RampColour(b, i).rgb());
    }
    return table;
}

// Umlauts get their dots placed by hand: the font's own dots would touch the letter once
// outlined at this size.
struct GlyphParts {
    QString base;
    bool dots;
};

GlyphParts Split(const QString& ch) {
    if (ch == QString::fromUtf8("\u00c4")) return {"A", true};
    if (ch == QString::fromUtf8("\u00d6")) return {"O", true};
    if (ch == QString::fromUtf8("\u00dc")) return {"U", true};
    return {ch, false};
}

void DrawGlyph(QPainter& p, const QString& ch, int block, QPointF cellOrigin) {
    const GlyphParts parts = Split(ch);
    QPainterPath glyph = TextPath(parts.base, 27);
    const QRectF bounds = glyph.boundingRect();
    const double baseline = cellOrigin.y() + 29;
    // Descending marks (the underscore) are lifted to stay inside their cell.
    const double lift =
        std::max(0.0, bounds.bottom() + baseline - (cellOrigin.y() + GlyphCell - 2));
    glyph.translate(cellOrigin.x() + GlyphCell / 2.0 - bounds.center().x(), baseline - lift);
    if (parts.dots) {
        const QRectF letter = glyph.boundingRect();
        for (double side : {-1.0, 1.0}) {
            glyph.addEllipse(
                QPointF(letter.center().x() + side * letter.width() * 0.24, letter.top() - 4.6),
                2.2, 2.2);
        }
    }
    const QColor base = BlockColour(block);
    QLinearGradient fill(0, cellOrigin.y() + 6, 0, cellOrigin.y() + 29);
    fill.setColorAt(0, Mix(base, QColor(255, 255, 240), 0.55));
    fill.setColorAt(0.45, base);
    fill.setColorAt(1, Shade(base, 0.55));
    p.setPen(QPen(Shade(base, 0.2), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(glyph);
}

// Nearest colour of the pixel's block ramp (or black).
uchar Quantize(QRgb px, int block, const QVector<QRgb>& palette) {
    if (qRed(px) + qGreen(px) + qBlue(px) < 24) return 0;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    const int first = 1 + block * RampSize;
    for (int i = first; i < first + RampSize; ++i) {
        const long dr = qRed(px) - qRed(palette[i]);
        const long dg = qGreen(px) - qGreen(palette[i]);
        const long db = qBlue(px) - qBlue(palette[i]);
        const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uchar>(best);
}

}  // namespace

QImage MakeFontPicture() {
    QImage rgb(GlyphCell * Columns, GlyphCell * Rows * Blocks, QImage::Format_RGB32);
    rgb.fill(Qt::black);
    {
        QPainter p(&rgb);
        p.setRenderHint(QPainter::Antialiasing);
        for (int b = 0; b < Blocks; ++b) {
            for (int row = 0; row < Rows; ++row) {
                for (int col = 0; col < Columns; ++col) {
                    if (row == 0 && col == 0) continue;
                    const QPointF origin(col * GlyphCell, (b * Rows + row) * GlyphCell);
                    p.save();
                    p.setClipRect(QRectF(origin, QSizeF(GlyphCell, GlyphCell)));
                    DrawGlyph(p, GlyphRows.at(static_cast<std::size_t>(row)).mid(col, 1), b,
                              origin);
                    p.restore();
                }
            }
        }
    }
    const QVector<QRgb> palette = Palette();
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const int block = y / (GlyphCell * Rows);
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) out[x] = Quantize(in[x], block, palette);
    }
    return indexed;
}

}  // namespace grubnik::tools
