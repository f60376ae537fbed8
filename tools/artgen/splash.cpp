// The launcher's splash picture and the application icon, composed from the game's own art.
#include "tools/artgen/extras.h"
#include "tools/artgen/shapes.h"

#include <QPainter>
#include <cmath>

namespace grubnik::tools {

namespace {

constexpr int SplashWidth = 548;
constexpr int SplashHeight = 308;
constexpr int StatusBand = 30;  // the launcher writes its status line here
constexpr int Scale = 2;

// Cuts one cell out of a sheet's top row and draws it enlarged, with `at` as its top left corner.
// A null sheet draws nothing, so the rest of the picture still comes out.
void DrawFrame(QPainter& p, const QImage& sheet, int frame, QPointF at, int scale) {
    if (sheet.isNull()) return;
    // ARGB32 gives the copy an alpha channel and one QRgb per pixel, which the row access below
    // relies on.
    QImage cell = sheet.copy(frame * Cell, 0, Cell, Cell).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < Cell; ++y) {  // the colour key: pure black stays out
        auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < Cell; ++x) {
            // The mask leaves alpha out of the test, so black goes transparent whatever its alpha,
            // while a near-black such as (1, 1, 1) is kept.
            if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
        }
    }
    p.drawImage(QRectF(at, QSizeF(Cell * scale, Cell * scale)), cell);
}

// Title lettering taken from the picture font's blue block.
void DrawTitle(QPainter& p, const QString& text, QPointF centre, int size) {
    const QImage font = MakeFontPicture().convertToFormat(QImage::Format_ARGB32);
    // Column and row of a character in the 32-pixel grid: 'G' is column 7 of row 2, 'R' is column
    // 2 of row 3. Anything else, such as a space or a small letter, takes cell (0, 0).
    const auto cellOf = [](QChar ch) -> QPoint {
        if (ch.isDigit()) return {ch.digitValue(), 1};
        if (ch >= 'A' && ch <= 'O') return {ch.unicode() - 'A' + 1, 2};
        if (ch >= 'P' && ch <= 'Z') return {ch.unicode() - 'P', 3};
        return {0, 0};
    };
    // Nine characters at size 48 span 432 pixels, so a centre at x = 274 starts the first one at
    // 58.
    const double left = centre.x() - text.size() * size / 2.0;
    for (int i = 0; i < text.size(); ++i) {
        const QPoint cell = cellOf(text[i]);
        QImage glyph = font.copy(cell.x() * 32, cell.y() * 32, 32, 32);
        for (int y = 0; y < 32; ++y) {
            auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
            for (int x = 0; x < 32; ++x) {
                if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
            }
        }
        p.drawImage(QRectF(left + i * size, centre.y() - size / 2.0, size, size), glyph);
    }
}

void DrawCave(QPainter& p, const SheetLookup& sheets) {
    QLinearGradient sky(0, 0, 0, SplashHeight);
    sky.setColorAt(0, QColor(14, 18, 40));
    sky.setColorAt(1, QColor(40, 30, 60));
    p.fillRect(QRect(0, 0, SplashWidth, SplashHeight), sky);
    Rng rng("splash stars", 0);
    for (int i = 0; i < 40; ++i) {
        DrawSparkle(p, QPointF(rng.Between(0, SplashWidth), rng.Between(0, 170)), rng.Between(1, 3),
                    QColor(200, 220, 255));
    }
    const QImage earth = sheets("BM_ERDE");
    const QImage wall = sheets("BM_MAUERN");
    // 308 - 30 - 48 = 230: the ground row ends at 278, exactly where the status band begins.
    const int groundY = SplashHeight - StatusBand - Cell * Scale;
    // Twelve tiles are needed for 548 pixels; the last starts at 528 and is clipped at the right
    // edge.
    for (int i = 0; i * Cell * Scale < SplashWidth; ++i) {
        DrawFrame(p, earth, i % 18, QPointF(i * Cell * Scale, groundY), Scale);
    }
    for (int row = 0; row < 3; ++row) {
        DrawFrame(p, wall, 4 + row, QPointF(0, groundY - (row + 1) * Cell * Scale), Scale);
        DrawFrame(p, wall, 7 + row,
                  QPointF(SplashWidth - Cell * Scale, groundY - (row + 1) * Cell * Scale), Scale);
    }
}

void DrawCast(QPainter& p, const SheetLookup& sheets) {
    // Two enlarged cells above the band, y = 182, so that 48-pixel figures stand on the ground at
    // 230.
    const double y = SplashHeight - StatusBand - 2 * Cell * Scale;
    DrawFrame(p, sheets("BM_GRUBNIK_R"), 2, QPointF(92, y), Scale);
    DrawFrame(p, sheets("BM_STEIN"), 0, QPointF(160, y), Scale);
    DrawFrame(p, sheets("BM_DIAMANT"), 2, QPointF(222, y), Scale);
    DrawFrame(p, sheets("BM_SMARAGD"), 0, QPointF(272, y), Scale);
    DrawFrame(p, sheets("BM_RUBIN"), 4, QPointF(322, y), Scale);
    DrawFrame(p, sheets("BM_KAEFER_L"), 1, QPointF(400, y), Scale);
    DrawFrame(p, sheets("BM_FLIEGER_L"), 0, QPointF(330, y - 70), Scale);
}

}  // namespace

// The layers go down from back to front. DrawCave has to come first because a new QImage holds
// undefined pixels and its sky covers the whole picture; the status band is painted last, over
// whatever lies there.
QImage MakeSplash(const SheetLookup& sheets) {
    QImage splash(SplashWidth, SplashHeight, QImage::Format_RGB32);
    QPainter p(&splash);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCave(p, sheets);
    DrawCast(p, sheets);
    DrawTitle(p, "GRUBNIK 3", QPointF(SplashWidth / 2.0, 62), 48);
    p.fillRect(QRect(0, SplashHeight - StatusBand, SplashWidth, StatusBand), QColor(8, 8, 14));
    p.setPen(QPen(QColor(90, 70, 140), 1));
    p.drawLine(0, SplashHeight - StatusBand, SplashWidth, SplashHeight - StatusBand);
    return splash;
}

QImage MakeIcon() {
    QImage icon(256, 256, QImage::Format_ARGB32);
    // Clears the undefined pixels of the new image, and keeps the area outside the rounded corners
    // transparent.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 256);
    back.setColorAt(0, QColor(40, 70, 160));
    back.setColorAt(1, QColor(16, 20, 60));
    p.setPen(QPen(QColor(10, 14, 40), 6));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(6, 6, 244, 244), 40, 40);
    DrawGem(p, Gem::Diamant, QRectF(132, 24, 104, 88), 2);
    p.save();
    // One art unit becomes 8.5 pixels, so a 24-unit cell covers x 20 to 224 and y 40 to 244,
    // overlapping the gem drawn before it.
    p.translate(20, 40);
    p.scale(8.5, 8.5);
    PaintStandingHero(p);
    p.restore();
    return icon;
}

}  // namespace grubnik::tools
