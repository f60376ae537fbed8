// Creature sheets seen from above: flyers and beetles by direction, the JamJam, the frog by
// octant, the swarm of flies and the fireball. Each is drawn facing right and turned.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;

// Flyer facing right: a firefly with beating wings.
void DrawFlyer(QPainter& p, int f) {
    const double beat = std::array<double, 4>{1.0, 0.55, 0.2, 0.55}.at(static_cast<std::size_t>(f));
    const QColor wing(200, 230, 255, 230);
    p.setPen(QPen(QColor(60, 90, 140), 0.8));
    p.setBrush(wing);
    for (int side : {-1, 1}) {
        const double span = 3 + 7 * beat;
        p.drawEllipse(QRectF(7, 12 + side * (span / 2 + 1.5) - span / 2, 9, span));
    }
    DrawBody(p, QRectF(4, 8.5, 15, 7), QColor(255, 220, 90), QColor(220, 90, 20),
             QColor(90, 30, 10));
    p.setPen(QPen(QColor(110, 40, 10), 0.9));
    for (double x : {8.0, 10.5}) p.drawLine(QPointF(x, 9), QPointF(x, 15));
    DrawEye(p, QPointF(17, 9.8), 2.0, QPointF(1, 0));
    DrawEye(p, QPointF(17, 14.2), 2.0, QPointF(1, 0));
}

// Beetle facing right: shell, head with eyes and feelers, six legs in an eight-step gait.
void DrawBeetle(QPainter& p, int f) {
    const double t = 2 * Pi * f / 8;
    p.setPen(QPen(QColor(150, 120, 180), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double x = 7 + i * 4.5;
        const double swing = 2.2 * std::sin(t + i * Pi * 2 / 3);
        p.drawLine(QPointF(x, 9), QPointF(x + swing, 2.5));
        p.drawLine(QPointF(x, 15), QPointF(x - swing, 21.5));
    }
    DrawBody(p, QRectF(2.5, 5, 15, 14), QColor(160, 110, 240), QColor(60, 20, 110),
             QColor(30, 10, 50));
    p.setPen(QPen(QColor(30, 10, 50), 0.9));
    p.drawLine(QPointF(3, 12), QPointF(16.5, 12));
    p.setBrush(QColor(50, 40, 60));
    p.drawEllipse(QRectF(15, 7.5, 7, 9));
    p.setPen(QPen(QColor(150, 120, 180), 0.9));
    p.drawLine(QPointF(21, 9), QPointF(23.5, 6 + std::sin(t)));
    p.drawLine(QPointF(21, 15), QPointF(23.5, 18 - std::sin(t)));
    DrawEye(p, QPointF(19.5, 9.8), 1.8, QPointF(1, 0));
    DrawEye(p, QPointF(19.5, 14.2), 1.8, QPointF(1, 0));
}

template <void (*Draw)(QPainter&, int), Dir D>
void Directional(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        FaceDirection(p, D);
        Draw(p, f);
    });
}

// JamJam: a round muncher opening and closing its toothy mouth.
void DrawJamJam(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const double open =
            std::array<double, 4>{0.1, 0.5, 0.9, 0.5}.at(static_cast<std::size_t>(f));
        DrawBody(p, QRectF(2, 3, 20, 19), QColor(120, 230, 120), QColor(20, 110, 40),
                 QColor(10, 50, 20));
        const QRectF mouth(5, 13 - open * 3, 14, 2 + open * 7);
        p.setBrush(QColor(90, 10, 20));
        p.drawRoundedRect(mouth, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int i = 0; i < 4; ++i) {
            const double x = mouth.left() + 2 + i * 3;
            p.drawPolygon(QPolygonF({QPointF(x, mouth.top()), QPointF(x + 2.2, mouth.top()),
                                     QPointF(x + 1.1, mouth.top() + 2)}));
            p.drawPolygon(
                QPolygonF({QPointF(x + 1, mouth.bottom()), QPointF(x + 3.2, mouth.bottom()),
                           QPointF(x + 2.1, mouth.bottom() - 2)}));
        }
        DrawEye(p, QPointF(8.5, 8), 2.6, QPointF(0.3, -0.3));
        DrawEye(p, QPointF(15.5, 8), 2.6, QPointF(-0.3, -0.3));
    });
}

// Frog seen from above, frame = the octant it faces: 0 up, then anticlockwise in 45 degree steps.
void DrawFrosch(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        p.translate(12, 12);
        p.rotate(-90 - 45.0 * f);
        p.translate(-12, -12);
        p.setPen(QPen(QColor(20, 60, 10), 1.0));
        p.setBrush(QColor(70, 160, 40));
        for (int side : {-1, 1}) {  // folded hind legs and front feet
            p.drawEllipse(QRectF(3, 12 + side * 6 - 2.5, 8, 5));
            p.drawEllipse(QRectF(15, 12 + side * 5.5 - 1.5, 4, 3));
        }
        DrawBody(p, QRectF(5, 6, 16, 12), QColor(150, 220, 80), QColor(50, 130, 30),
                 QColor(20, 60, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 20));
        p.drawEllipse(QPointF(10, 10), 1.3, 1.3);
        p.drawEllipse(QPointF(8, 14), 1.0, 1.0);
        DrawEye(p, QPointF(18, 8.5), 2.2, QPointF(1, 0));
        DrawEye(p, QPointF(18, 15.5), 2.2, QPointF(1, 0));
    });
}

// Flies: frame 0 resting in a small cluster, 1..4 the buzzing swarm.
void DrawFliegen(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        Rng rng("flies", f);
        if (f == 0) {  // the little mound they sit on
            p.setPen(QPen(QColor(50, 36, 20), 0.8));
            p.setBrush(QColor(110, 80, 50));
            p.drawChord(QRectF(4, 18, 16, 10), 0, 180 * 16);
        }

        const double spread = f == 0 ? 3.0 : 9.0;
        for (int i = 0; i < 7; ++i) {
            const QPointF at(12 + rng.Between(-spread, spread),
                             (f == 0 ? 19 : 12) + rng.Between(-spread, spread) * 0.8);
            p.setPen(Qt::NoPen);
            if (f > 0) {
                p.setBrush(QColor(220, 230, 255, 220));
                p.drawEllipse(at + QPointF(-1.2, -1.2), 1.3, 0.9);
                p.drawEllipse(at + QPointF(1.2, -1.2), 1.3, 0.9);
            }
            p.setBrush(QColor(150, 165, 130));
            p.drawEllipse(at, 1.4, 1.2);
            p.setBrush(QColor(230, 60, 40));
            p.drawEllipse(at + QPointF(0.8, -0.3), 0.5, 0.5);
        }
    });
}

// Fireball: 0..19 a swirling flame, 20..31 burning out into smoke.
void DrawFeuerball(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const bool dying = f >= 20;
        const double fade = dying ? (f - 19) / 12.0 : 0.0;
        const double radius = 9.5 * (1 - 0.7 * fade);
        const double spin = f * Pi / 5;
        for (int i = 0; i < 7; ++i) {  // flame tongues
            const double a = spin + i * 2 * Pi / 7;
            const double len = radius * (1.15 + 0.25 * std::sin(f * 1.3 + i));
            const QPointF tip(12 + std::cos(a) * len, 12 + std::sin(a) * len);
            const QPointF l(12 + std::cos(a - 0.5) * radius * 0.7,
                            12 + std::sin(a - 0.5) * radius * 0.7);
            const QPointF r(12 + std::cos(a + 0.5) * radius * 0.7,
                            12 + std::sin(a + 0.5) * radius * 0.7);
            p.setPen(Qt::NoPen);
            p.setBrush(Mix(QColor(255, 90, 10), QColor(110, 100, 100), fade));
            p.drawPolygon(QPolygonF({l, tip, r}));
        }
        QRadialGradient core(QPointF(11, 11), radius);
        core.setColorAt(0, Mix(QColor(255, 255, 200), QColor(160, 150, 150), fade));
        core.setColorAt(0.5, Mix(QColor(255, 200, 40), QColor(120, 110, 110), fade));
        core.setColorAt(1, Mix(QColor(240, 80, 10), QColor(80, 76, 76), fade));
        p.setBrush(core);
        p.drawEllipse(QPointF(12, 12), radius * 0.85, radius * 0.85);
    });
}

}  // namespace

std::vector<SheetRecipe> CreatureRecipes() {
    return {
        {"BM_FLIEGER_O", Directional<DrawFlyer, Dir::Up>},
        {"BM_FLIEGER_R", Directional<DrawFlyer, Dir::Right>},
        {"BM_FLIEGER_U", Directional<DrawFlyer, Dir::Down>},
        {"BM_FLIEGER_L", Directional<DrawFlyer, Dir::Left>},
        {"BM_KAEFER_O", Directional<DrawBeetle, Dir::Up>},
        {"BM_KAEFER_R", Directional<DrawBeetle, Dir::Right>},
        {"BM_KAEFER_U", Directional<DrawBeetle, Dir::Down>},
        {"BM_KAEFER_L", Directional<DrawBeetle, Dir::Left>},
        {"BM_JAMJAM", DrawJamJam},
        {"BM_FROSCH", DrawFrosch},
        {"BM_FLIEGEN", DrawFliegen},
        {"BM_FEUERBALL", DrawFeuerball},
    };
}

}  // namespace grubnik::tools
