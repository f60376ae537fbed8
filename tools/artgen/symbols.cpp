// Information-panel symbols: level, clock, grey gem, score dots and the tip bulbs 1..7.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// Level: three stacked plates.
void DrawEbene(SheetCanvas& c) {
    c.Paint(0, [](QPainter& p) {
        // Drawn from the bottom plate (y = 16) up to the top one (y = 6), so that each plate
        // overlaps the one below. The mix runs from the dark blue at i = 2 to the light blue at i
        // = 0.
        for (int i = 2; i >= 0; --i) {
            const double y = 6 + i * 5;
            const QColor colour = Mix(QColor(120, 180, 255), QColor(30, 70, 170), i / 2.0);
            p.setPen(QPen(QColor(10, 20, 60), 1.0));
            p.setBrush(colour);
            p.drawPolygon(QPolygonF(
                {QPointF(12, y - 4), QPointF(22, y + 1), QPointF(12, y + 6), QPointF(2, y + 1)}));
        }
    });
}

// Clock: a stopwatch showing time running.
void DrawZeit(SheetCanvas& c) {
    c.Paint(0, [](QPainter& p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.0));
        p.setBrush(QColor(190, 190, 200));
        p.drawRect(QRectF(10.5, 1, 3, 3));
        p.setBrush(QColor(220, 60, 40));
        // The case covers the foot of the button, and the smaller face drawn next leaves a red
        // ring 2.5 pixels wide.
        p.drawEllipse(QPointF(12, 13.5), 10, 10);
        p.setBrush(QColor(250, 250, 240));
        p.drawEllipse(QPointF(12, 13.5), 7.5, 7.5);
        p.setPen(QPen(QColor(30, 30, 30), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 13.5), QPointF(12, 8));
        p.drawLine(QPointF(12, 13.5), QPointF(16, 15.5));
    });
}

void DrawObjekte(SheetCanvas& c) {
    c.Paint(0, [](QPainter& p) {
        // DrawGemCut takes its colours from the caller, which gives the diamond's cut in grey
        // instead of a gem's own colours; glint 0 leaves out the sparkle.
        const GemLook grey{QColor(245, 245, 245), QColor(170, 170, 176), QColor(90, 90, 98),
                           QColor(40, 40, 46)};
        DrawGemCut(p, Gem::Diamant, grey, QRectF(1.5, 3, 21, 18), 0);
    });
}

// Score: a cluster of coloured dots.
void DrawPunkte(SheetCanvas& c) {
    c.Paint(0, [](QPainter& p) {
        // Spots and Colours are matched by index, so both need the same length and order.
        constexpr std::array<std::array<double, 2>, 5> Spots = {
            {{7, 7}, {17, 7}, {12, 12}, {7, 17}, {17, 17}}};
        constexpr std::array<QRgb, 5> Colours = {qRgb(230, 50, 50), qRgb(250, 210, 40),
                                                 qRgb(60, 200, 80), qRgb(60, 120, 240),
                                                 qRgb(190, 90, 230)};
        // Neighbouring corner dots are 10 apart and stay separate at a width of 8.4. The middle
        // dot is about 7.1 from each corner, so it overlaps the upper two and is overlapped by the
        // lower two.
        for (std::size_t i = 0; i < Spots.size(); ++i) {
            DrawSphere(p, QRectF(Spots[i][0] - 4.2, Spots[i][1] - 4.2, 8.4, 8.4),
                       QColor(Colours[i]));
        }
    });
}

// Tip bulbs: frame 2n-2 dark with the digit n, frame 2n-1 lit.
void DrawTipps(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const bool lit = f % 2 == 1;
        DrawLightBulb(p, QPointF(12, 9.5), 8, lit);
        // Two frames share a digit: f = 12 and 13 both give 7. The text box is centred on the bulb
        // at (12, 9.5), and light and dark swap between fill and outline so the digit stands out
        // in both states.
        DrawOutlinedText(p, QRectF(6, 4, 12, 11), QString::number(f / 2 + 1), 10,
                         lit ? QColor(120, 60, 0) : QColor(210, 210, 214),
                         lit ? QColor(255, 250, 200) : QColor(40, 40, 44), 1.2);
    });
}

}  // namespace

std::vector<SheetRecipe> SymbolRecipes() {
    return {
        {"BM_EBENE24", DrawEbene},   {"BM_ZEIT24", DrawZeit}, {"BM_OBJEKTE24", DrawObjekte},
        {"BM_PUNKTE24", DrawPunkte}, {"BM_TIPPS", DrawTipps},
    };
}

}  // namespace grubnik::tools
