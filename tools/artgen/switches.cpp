// Switch sheets: coloured lever switches, the time-switch digits, numbered coins, the light
// switch, the magic-wall switch and the keys.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

void Lever(QPainter& p, QPointF pivot, double angleDeg, const QColor& knob) {
    p.save();
    p.translate(pivot);
    p.rotate(angleDeg);
    p.setPen(QPen(QColor(30, 30, 34), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(0, -9));
    p.setPen(QPen(QColor(200, 204, 214), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(0, -9));
    p.setPen(QPen(Shade(knob, 0.4), 0.9));
    p.setBrush(knob);
    p.drawEllipse(QPointF(0, -9.5), 2.6, 2.6);
    p.restore();
    p.setPen(QPen(QColor(30, 30, 34), 0.9));
    p.setBrush(QColor(80, 80, 90));
    p.drawChord(QRectF(pivot.x() - 5, pivot.y() - 3.5, 10, 7), 0, 180 * 16);
}

// Coloured switch: the lever moves from the left (0, off) to the right (6, on).
template <int Colour>
void DrawSchalter(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const QColor colour = ColourNumber(Colour);
        DrawBevelBox(p, QRectF(0, 0, 24, 24), Shade(colour, 0.75), 2.5);
        Lever(p, QPointF(12, 19), -45 + f * 15, f == 6 ? QColor(90, 240, 90) : QColor(230, 60, 50));
    });
}

// Time-switch overlay, drawn keyed on the colour tile: a clock rim and the seconds (frame n
// shows n).
void DrawZeitsch(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        p.setPen(QPen(QColor(30, 30, 36), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
        for (int i = 0; i < 12; ++i) {
            const double a = i * std::numbers::pi / 6;
            const QPointF dir(std::cos(a), std::sin(a));
            p.drawLine(QPointF(12, 12) + dir * 8.5, QPointF(12, 12) + dir * 10);
        }
        DrawOutlinedText(p, QRectF(3, 4, 18, 16), QString::number(f), f < 10 ? 13 : 11,
                         QColor(255, 255, 255), QColor(20, 20, 24), 2.2);
    });
}

// Numbered coin overlay, drawn keyed on the colour tile: the corners are cut to the background
// so the tile becomes a round coin with a golden rim and its number. Frame 0 of the first
// sheet (number 0 never occurs) is the coin without a number.
void DrawCoinDigits(SheetCanvas& c, int tens) {
    c.PaintAll([tens](QPainter& p, int f) {
        QPainterPath corners;
        corners.addRect(QRectF(0, 0, 24, 24));
        QPainterPath coin;
        coin.addEllipse(QPointF(12, 12), 10.6, 10.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(1, 1, 1));
        p.drawPath(corners.subtracted(coin));
        p.setPen(QPen(QColor(250, 210, 60), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 9.6, 9.6);
        p.setPen(QPen(QColor(120, 80, 10), 0.8));
        p.drawEllipse(QPointF(12, 12), 10.6, 10.6);
        const int number = tens * 10 + f;
        if (number == 0) return;
        DrawOutlinedText(p, QRectF(4, 5, 16, 14), QString::number(number), number < 10 ? 12 : 10,
                         QColor(255, 245, 200), QColor(60, 40, 10), 2.0);
    });
}

void DrawBstTaler0(SheetCanvas& c) {
    DrawCoinDigits(c, 0);
}
void DrawBstTaler1(SheetCanvas& c) {
    DrawCoinDigits(c, 1);
}
void DrawBstTaler2(SheetCanvas& c) {
    DrawCoinDigits(c, 2);
}

// Light switch: 0 off (toggle down, dark bulb), 1 on (toggle up, lit bulb).
void DrawLichtschalter(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        p.drawImage(0, 0, WallTile(WallKind::Brick, 70));
        p.setPen(QPen(QColor(60, 60, 64), 0.9));
        p.setBrush(QColor(226, 222, 210));
        p.drawRoundedRect(QRectF(3, 9, 8, 12), 1.5, 1.5);
        p.setBrush(QColor(70, 70, 76));
        p.drawRect(QRectF(6, f ? 10.5 : 15.5, 2, 4));
        DrawLightBulb(p, QPointF(17, 8), 3.6, f == 1);
    });
}

// Magic-wall switch: 0 at rest, 1..4 working (rings of light); the lever points left or right.
void DrawMw3Schalter(SheetCanvas& c, bool right) {
    c.PaintAll([right](QPainter& p, int f) {
        DrawBevelBox(p, QRectF(0, 0, 24, 24), QColor(150, 110, 50), 2.5);
        if (f > 0) {
            p.setPen(QPen(QColor(255, 210, 90, 220), 1.3));
            p.setBrush(Qt::NoBrush);
            const double r = 3 + f * 2;
            p.drawEllipse(QPointF(12, 19), r, r * 0.7);
        }
        Lever(p, QPointF(12, 19), right ? 40 : -40,
              f > 0 ? QColor(255, 230, 90) : QColor(200, 150, 60));
    });
}

void DrawMw3SchalterL(SheetCanvas& c) {
    DrawMw3Schalter(c, false);
}
void DrawMw3SchalterR(SheetCanvas& c) {
    DrawMw3Schalter(c, true);
}

// Keys 0..5 yellow, green, red, blue, pink, purple; 6 the silver counted key.
void DrawKeys(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        p.save();
        p.translate(12, 12);
        p.rotate(-35);
        p.translate(-12, -12);
        DrawKey(p, QRectF(2, 7, 20, 10), KeyColour(f));
        p.restore();
        if (f == 6) DrawSparkle(p, QPointF(18, 6), 3.5, QColor(255, 255, 255));
    });
}

}  // namespace

std::vector<SheetRecipe> SwitchRecipes() {
    return {
        {"BM_SCHALTER_B", DrawSchalter<4>},
        {"BM_SCHALTER_G", DrawSchalter<2>},
        {"BM_SCHALTER_L", DrawSchalter<6>},
        {"BM_SCHALTER_O", DrawSchalter<5>},
        {"BM_SCHALTER_R", DrawSchalter<3>},
        {"BM_SCHALTER_Y", DrawSchalter<1>},
        {"BM_ZEITSCH", DrawZeitsch},
        {"BM_BSTTALER_0", DrawBstTaler0},
        {"BM_BSTTALER_1", DrawBstTaler1},
        {"BM_BSTTALER_2", DrawBstTaler2},
        {"BM_LICHTSCHALTER", DrawLichtschalter},
        {"BM_MW3SCHALTER_L", DrawMw3SchalterL},
        {"BM_MW3SCHALTER_R", DrawMw3SchalterR},
        {"BM_KEYS", DrawKeys},
    };
}

}  // namespace grubnik::tools
