// The three cutting machines seen from above, by direction: a tracked body with a spinning
// cutter at the front. 1 is the ice cutter, 2 the earth digger, 3 the heavy gravel layer.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// What sets the three machines apart; tracks, hatch, light and outline are the same for all of
// them.
struct MachineLook {
    QColor body;
    QColor cutter;
    bool hazardStripes;
};

constexpr double Pi = std::numbers::pi;

// Draws both tracks for a machine that faces right. The four links shift left as f grows, which
// reads as driving forward.
void DrawTracks(QPainter& p, int f) {
    for (double y : {3.0, 17.0}) {
        p.setPen(QPen(QColor(20, 20, 24), 0.8));
        p.setBrush(QColor(52, 52, 58));
        p.drawRoundedRect(QRectF(2, y, 15, 4.5), 2, 2);
        p.setPen(QPen(QColor(120, 120, 128), 1.0));
        for (int i = 0; i < 4; ++i) {
            // The links stand 4 units apart on a loop of 16 and move one unit a frame, so the
            // picture repeats after 4 frames. For i = 0 and f = 1 the remainder is 15 and x is
            // 16.25, just inside the track's end at 17. Adding 16 keeps the dividend from going
            // negative in frames up to 16, as fmod would then return a negative remainder.
            const double x = 3.5 + std::fmod(i * 4 - f * 1.0 + 16, 16.0) * 0.85;
            p.drawLine(QPointF(x, y + 0.8), QPointF(x, y + 3.7));
        }
    }
}

void DrawCutter(QPainter& p, int f, const QColor& colour) {
    const QPolygonF cone({QPointF(15, 6), QPointF(23.5, 12), QPointF(15, 18)});
    p.setPen(QPen(Shade(colour, 0.35), 1.0));
    p.setBrush(colour);
    p.drawPolygon(cone);
    p.setPen(QPen(Shade(colour, 1.6), 1.1));
    for (int i = 0; i < 3; ++i) {  // the spiral edge moves along the cone as it turns
        // The three edges are a third of the cone apart and advance an eighth a frame, so the
        // motion closes after 8 frames. With i = 2 and f = 4 the sum 1.17 wraps to 0.17, which
        // puts that edge back near the base at x = 16.7.
        const double phase = std::fmod(i / 3.0 + f / 8.0, 1.0);
        const double x = 15.5 + phase * 7;
        // Shrinks the edge from 6 at the cone's base to almost nothing at its tip, following the
        // cone's outline.
        const double half = 6 * (1 - phase * 0.95);
        p.drawLine(QPointF(x, 12 - half), QPointF(x + 1.6, 12 + half));
    }
}

// Paints from back to front: the body covers the inner edges of the tracks, and the cutter comes
// last because its base at x = 15 overlaps the body's end at 16.
void DrawMachine(QPainter& p, int f, const MachineLook& look) {
    DrawTracks(p, f);
    DrawBevelBox(p, QRectF(3, 6, 13, 12), look.body, 1.5);
    if (look.hazardStripes) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 20));
        for (int i = 0; i < 3; ++i) {
            // The stripes lean by 2 px and repeat every 4 px. Together they span x 3 to 15, which
            // keeps them within the body.
            p.drawPolygon(QPolygonF({QPointF(5 + i * 4, 8), QPointF(7 + i * 4, 8),
                                     QPointF(5 + i * 4, 16), QPointF(3 + i * 4, 16)}));
        }
    }
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(40, 40, 50));
    p.drawEllipse(QPointF(8, 12), 2.2, 2.2);  // hatch
    p.setBrush(QColor(255, 60, 40));
    // The light's width swings between 0.4 and 1.4 over 8 frames, so it narrows but does not go
    // out.
    p.drawEllipse(QPointF(8, 12), 0.9 + 0.5 * std::sin(f * Pi / 4), 0.9);  // blinking light
    DrawCutter(p, f, look.cutter);
}

template <int Kind>
void DrawFraese(SheetCanvas& c, Dir d) {
    static const std::array<MachineLook, 3> Looks = {{
        {QColor(140, 200, 230), QColor(220, 240, 255), false},
        {QColor(200, 120, 50), QColor(200, 200, 210), false},
        {QColor(90, 94, 104), QColor(230, 180, 40), true},
    }};
    c.PaintAll([d](QPainter& p, int f) {
        // All directions share one drawing with the cutter on the right, so the painter has to be
        // turned before DrawMachine paints.
        FaceDirection(p, d);
        DrawMachine(p, f, Looks.at(Kind));
    });
}

// Bakes machine and direction into a function that takes the canvas alone, the form the recipe
// table stores.
template <int Kind, Dir D>
void Recipe(SheetCanvas& c) {
    DrawFraese<Kind>(c, D);
}

}  // namespace

// Kind counts from 0 while the names count from 1. The suffixes O, R, U and L go with Up, Right,
// Down and Left.
std::vector<SheetRecipe> MachineRecipes() {
    return {
        {"BM_FRAESE1_O", Recipe<0, Dir::Up>},   {"BM_FRAESE1_R", Recipe<0, Dir::Right>},
        {"BM_FRAESE1_U", Recipe<0, Dir::Down>}, {"BM_FRAESE1_L", Recipe<0, Dir::Left>},
        {"BM_FRAESE2_O", Recipe<1, Dir::Up>},   {"BM_FRAESE2_R", Recipe<1, Dir::Right>},
        {"BM_FRAESE2_U", Recipe<1, Dir::Down>}, {"BM_FRAESE2_L", Recipe<1, Dir::Left>},
        {"BM_FRAESE3_O", Recipe<2, Dir::Up>},   {"BM_FRAESE3_R", Recipe<2, Dir::Right>},
        {"BM_FRAESE3_U", Recipe<2, Dir::Down>}, {"BM_FRAESE3_L", Recipe<2, Dir::Left>},
    };
}

}  // namespace grubnik::tools
