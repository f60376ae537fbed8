// Effect sheets: the pick-up flash, the explosion, volcano and eruption, acid pools and the
// vanishing ball.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// Paints the effect sheets in a cell of 24 by 24 units. Each painter hands PaintAll a callback
// that works out one picture from its frame number alone, so movement and fading are formulas of f
// and nothing carries over from frame to frame. Where scatter is wanted, the callback builds its
// own Rng from a fixed name and a number. EffectRecipes ties the painters to the resource names.
constexpr double Pi = std::numbers::pi;

// Pick-up flash: a ring of sparkles widens and fades.
void DrawNehmen(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const double r = 3 + f * 2.4;
        // Reaches 1 at f = 4, where the glow's alpha is 255 * (1 - 1) = 0 and the sparkles have
        // shrunk from 3.2 to 1.4. A later frame would push the alpha below zero.
        const double fade = f / 4.0;
        QRadialGradient glow(QPointF(12, 12), r + 2);
        glow.setColorAt(0, WithAlpha(QColor(255, 255, 220), static_cast<int>(255 * (1 - fade))));
        glow.setColorAt(1, QColor(255, 255, 220, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(12, 12), r + 2, r + 2);
        for (int i = 0; i < 8; ++i) {
            // Eight sparkles stand 45 degrees apart, and the 0.3 radians per frame turn the whole
            // ring as it widens.
            const double a = i * Pi / 4 + f * 0.3;
            DrawSparkle(p, QPointF(12 + std::cos(a) * r, 12 + std::sin(a) * r), 3.2 - f * 0.45,
                        Mix(QColor(255, 255, 160), QColor(255, 160, 60), fade));
        }
    });
}

// Explosion: 0 a white-hot core, 1..2 the fireball fills the cell, 3..4 smoke and embers.
void DrawExplodieren(SheetCanvas& c) {
    // One entry per frame; at() throws if the sheet has more than five. The callback holds a
    // reference to this local, so it must not outlive this function.
    constexpr std::array<double, 5> Size = {6, 12, 14, 13, 11};
    c.PaintAll([&Size](QPainter& p, int f) {
        // The frame number is part of the seed, so the billows are scattered anew in each frame
        // instead of being followed from one to the next.
        Rng rng("explosion", f);
        const double size = Size.at(static_cast<std::size_t>(f));
        // Stays 0 through frame 2, then gives 0.5 at frame 3 and 1 at frame 4, sliding all three
        // gradient colours from fire to grey.
        const double smoke = std::max(0.0, (f - 2) / 2.0);
        for (int i = 0; i < 9; ++i) {  // billows
            const double a = rng.Between(0, 2 * Pi);
            const double d = rng.Between(0, size * 0.55);
            const QPointF at(12 + std::cos(a) * d, 12 + std::sin(a) * d);
            // At size 14 a billow can sit 7.7 from the middle with a radius of 9.8, so the
            // fireball can run past the cell's edge.
            const double r = rng.Between(size * 0.45, size * 0.7);
            QRadialGradient puff(at, r);
            puff.setColorAt(0, Mix(QColor(255, 250, 200), QColor(120, 110, 104), smoke));
            puff.setColorAt(0.6, Mix(QColor(255, 150, 30), QColor(80, 72, 70), smoke));
            puff.setColorAt(1, Mix(QColor(200, 40, 10), QColor(50, 46, 46), smoke));
            p.setPen(Qt::NoPen);
            p.setBrush(puff);
            p.drawEllipse(at, r, r);
        }
        for (int i = 0; i < 3 + f; ++i) {  // sparks and embers
            const QPointF at(rng.Between(2, 22), rng.Between(2, 22));
            p.setBrush(f < 3 ? QColor(255, 255, 220) : QColor(255, 120, 30));
            p.drawEllipse(at, 0.9, 0.9);
        }
    });
}

// Takes glow from 0 (dark red) to 1 (bright) and uses it for both the crater and the lava streaks.
// It leaves the streak pen set, so a caller that wants no outline must reset it.
void VolcanoCone(QPainter& p, double glow) {
    QPainterPath cone;
    cone.moveTo(0, 24);
    cone.lineTo(7, 6);
    cone.lineTo(17, 6);
    cone.lineTo(24, 24);
    cone.closeSubpath();
    QLinearGradient rock(0, 6, 24, 24);
    rock.setColorAt(0, QColor(130, 96, 80));
    rock.setColorAt(1, QColor(60, 40, 34));
    p.setPen(QPen(QColor(36, 24, 20), 1.0));
    p.setBrush(rock);
    p.drawPath(cone);
    p.setBrush(Mix(QColor(200, 40, 10), QColor(255, 220, 60), glow));
    p.drawEllipse(QRectF(7.5, 4, 9, 4));
    p.setPen(QPen(Mix(QColor(170, 40, 10), QColor(255, 140, 30), glow), 1.3));
    p.drawLine(QPointF(10, 8), QPointF(8, 16));
    p.drawLine(QPointF(14, 8), QPointF(16, 18));
}

// Volcano: the crater glows and a puff of smoke rises and drifts.
void DrawVulkan(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // One sine wave over eight frames: 0.5 at f = 0, 1 at f = 2 and 0 at f = 6, which keeps
        // glow inside the range Mix is given elsewhere.
        const double glow = 0.5 + 0.5 * std::sin(f * 2 * Pi / 8);
        VolcanoCone(p, glow);
        const double rise = f * 0.6;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 146, 150, 200));
        // The puff climbs only 0.18 per frame while it sways by up to 1.5 and grows wider, from
        // 2.2 to 3.25 at f = 7.
        p.drawEllipse(QPointF(12 + std::sin(f) * 1.5, 3 - rise * 0.3), 2.2 + f * 0.15, 1.8);
    });
}

// Eruption above a volcano: lava wells up (0..9), spurts (10..14) and gathers into a ball of
// fire (15..19) that becomes a fireball.
void DrawAusbruch(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        p.setPen(Qt::NoPen);
        if (f < 15) {
            // The cap first bites at f = 14, where 3 + 14 * 1.6 = 25.4 would overshoot the cell; f
            // = 13 still gives 23.8.
            const double height = std::min(24.0, 3 + f * 1.6);
            QLinearGradient lava(0, 24, 0, 24 - height);
            lava.setColorAt(0, QColor(255, 230, 80));
            lava.setColorAt(1, QColor(220, 50, 10));
            p.setBrush(lava);
            const double w = 6 + (f % 3);
            // The extra 2 units reach below the cell, so most of the bottom rounding is out of
            // sight and the column seems to come out of the crater.
            p.drawRoundedRect(QRectF(12 - w / 2, 24 - height, w, height + 2), 3, 3);
            // Integer division adds a drop every third frame: none up to f = 2, four from f = 12.
            for (int i = 0; i < f / 3; ++i) {
                const double a = i * 1.9 + f;
                p.setBrush(QColor(255, 160, 30));
                p.drawEllipse(QPointF(12 + std::cos(a) * 7, 24 - height + std::sin(a) * 3), 1.3,
                              1.3);
            }
            return;
        }
        // Counting from 14 makes the radius 5.2 in the first ball frame and 10 at f = 19.
        const double r = 4 + (f - 14) * 1.2;
        QRadialGradient ball(QPointF(11, 11), r);
        ball.setColorAt(0, QColor(255, 255, 200));
        ball.setColorAt(0.5, QColor(255, 190, 40));
        ball.setColorAt(1, QColor(230, 70, 10));
        p.setBrush(ball);
        // The centre climbs from y = 18 at f = 15 to the cell's middle, y = 12, at f = 19.
        p.drawEllipse(QPointF(12, 12 + (19 - f) * 1.5), r, r);
    });
}

// The numeric values go into the bubble seed in DrawAcid, so reordering the parts changes their
// bubble patterns.
enum class PoolPart { Left, Middle, Right };

// Acid pool piece: 0..4 bubbling, 5..7 a splash as something sinks in.
void DrawAcid(SheetCanvas& c, PoolPart part) {
    c.PaintAll([part](QPainter& p, int f) {
        const double surface = 9;
        QLinearGradient acid(0, surface, 0, 24);
        acid.setColorAt(0, QColor(170, 255, 60));
        acid.setColorAt(1, QColor(40, 140, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(acid);
        // The rectangle is 24 high although it starts near y = 9, so the bobbing surface never
        // opens a gap at the bottom.
        p.drawRect(QRectF(0, surface + 0.5 * std::sin(f * 1.3), 24, 24));
        p.setPen(QPen(QColor(220, 255, 150), 1.0));
        p.drawLine(QPointF(0, surface + 0.5 * std::sin(f * 1.3)),
                   QPointF(24, surface + 0.5 * std::sin(f * 1.3 + 1)));
        // Steps of 10 keep the three parts' seeds apart, as f % 5 adds at most 4. Splash frames
        // 5..7 reuse the seeds of frames 0..2.
        Rng rng("acid", f % 5 + static_cast<int>(part) * 10);
        p.setPen(QPen(QColor(30, 110, 20), 0.7));
        p.setBrush(QColor(200, 255, 120));
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QPointF(rng.Between(3, 21), rng.Between(12, 22)), 1.2 + f % 2 * 0.4, 1.2);
        }
        if (f >= 5) {  // splash drops
            for (int i = 0; i < 5; ++i) {
                // Spreads the drops at 198, 234, 270, 306 and 342 degrees. The sine is negative
                // there and y grows downwards, so they all fly up.
                const double a = Pi + (i + 0.5) * Pi / 5;
                const double d = 3 + (f - 4) * 2.5;
                p.drawEllipse(QPointF(12 + std::cos(a) * d, surface + std::sin(a) * d * 0.8), 1.5,
                              1.8);
            }
        }
        const QColor stone(110, 110, 118);  // the pool's rim at its two ends
        // Painted last so that the stone covers the acid, the surface line and bubbles that reach
        // under the rim.
        if (part == PoolPart::Left) DrawBevelBox(p, QRectF(0, 4, 4, 20), stone, 1);
        if (part == PoolPart::Right) DrawBevelBox(p, QRectF(20, 4, 4, 20), stone, 1);
    });
}

// The recipe table lists painters that take only the canvas, so these three wrappers fix the pool
// part.
void DrawSaeureL(SheetCanvas& c) {
    DrawAcid(c, PoolPart::Left);
}
void DrawSaeureM(SheetCanvas& c) {
    DrawAcid(c, PoolPart::Middle);
}
void DrawSaeureR(SheetCanvas& c) {
    DrawAcid(c, PoolPart::Right);
}

// Vanishing ball: 0..4 it shrinks into sparkles, 5..9 it dissolves into rising bubbles.
void DrawBallWeg(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Restarts the count at frame 5, so both halves of the animation run through steps 0..4.
        const int step = f % 5;
        // Gives 18, 14.4, 10.8, 7.2 and 3.6; the 5.0 keeps the division from truncating to 0.
        const double size = 18 * (1 - step / 5.0);
        if (f < 5) {
            if (size > 2)
                DrawRubberBall(p, QRectF(12 - size / 2, 12 - size / 2, size, size),
                               QColor(220, 50, 50));
            for (int i = 0; i < 4; ++i) {
                const double a = i * Pi / 2 + step * 0.4;
                DrawSparkle(
                    p,
                    QPointF(12 + std::cos(a) * (4 + step * 2), 12 + std::sin(a) * (4 + step * 2)),
                    2.5, QColor(255, 230, 230));
            }
            return;
        }
        Rng rng("bubbles", step);
        // One bubble fewer per step, from 8 down to 4, while the rest shrink to 0.52 of their
        // drawn radius.
        for (int i = 0; i < 8 - step; ++i) {
            const QPointF at(rng.Between(4, 20), rng.Between(4, 20) - step * 2);
            const double r = rng.Between(1.2, 3.0) * (1 - step * 0.12);
            p.setPen(QPen(QColor(150, 30, 30), 0.8));
            p.setBrush(QColor(240, 120, 120, 220));
            p.drawEllipse(at, r, r);
        }
    });
}

}  // namespace

// The table holds no frame counts, yet the painters assume them: DrawExplodieren needs at most
// five frames, for example.
std::vector<SheetRecipe> EffectRecipes() {
    return {
        {"BM_NEHMEN", DrawNehmen},    {"BM_EXPLODIEREN", DrawExplodieren},
        {"BM_VULKAN", DrawVulkan},    {"BM_AUSBRUCH", DrawAusbruch},
        {"BM_SAEURE_L", DrawSaeureL}, {"BM_SAEURE_M", DrawSaeureM},
        {"BM_SAEURE_R", DrawSaeureR}, {"BM_BALL_WEG", DrawBallWeg},
    };
}

}  // namespace grubnik::tools
