// Creature sheets seen from above: flyers and beetles by direction, the JamJam, the frog by
// octant, the swarm of flies and the fireball. Each is drawn facing right and turned.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;

// Body lit along its own back, so the light stays the same when the picture is mirrored or
// turned to face another way.
void DrawBackLitBody(QPainter& p, const QRectF& box, const QColor& light, const QColor& dark,
                     const QColor& outline) {
    QRadialGradient body(QPointF(box.left() + box.width() * 0.6, box.center().y()),
                         std::max(box.width(), box.height()) * 0.7);
    body.setColorAt(0, light);
    body.setColorAt(1, dark);
    p.setPen(QPen(outline, 0.9));
    p.setBrush(body);
    p.drawEllipse(box);
}

// Flyer facing right, a wasp seen from above: big-eyed head in front, striped abdomen with a
// sting behind, wings swept back; the wings beat by swinging out and back.
void DrawFlyer(QPainter& p, int f) {
    const double beat = std::array<double, 4>{1.0, 0.6, 0.15, 0.6}.at(static_cast<std::size_t>(f));
    p.setPen(QPen(QColor(60, 90, 140), 0.7));
    p.setBrush(QColor(205, 232, 255, 215));
    for (int side : {-1, 1}) {
        p.save();
        p.translate(12.5, 12);
        p.rotate(side * (180 - 25 - 50 * beat));
        p.drawEllipse(QRectF(0, -2.3, 10.5, 4.6));
        p.restore();
    }
    p.setPen(QPen(QColor(80, 30, 10), 0.8));
    p.setBrush(QColor(90, 40, 10));
    p.drawPolygon(QPolygonF({QPointF(0.8, 12), QPointF(4, 10.8), QPointF(4, 13.2)}));  // sting
    DrawBackLitBody(p, QRectF(2.5, 8.8, 10.5, 6.4), QColor(255, 225, 90), QColor(215, 110, 20),
                    QColor(90, 30, 10));
    p.setPen(QPen(QColor(60, 25, 10), 1.1));
    for (double x : {5.5, 8.3}) p.drawLine(QPointF(x, 9.3), QPointF(x, 14.7));
    DrawBackLitBody(p, QRectF(11.5, 9.5, 5, 5), QColor(230, 150, 50), QColor(150, 70, 15),
                    QColor(90, 30, 10));
    p.setPen(QPen(QColor(40, 20, 10), 0.8));
    p.drawLine(QPointF(20.5, 10), QPointF(23.5, 7.5));
    p.drawLine(QPointF(20.5, 14), QPointF(23.5, 16.5));
    DrawBackLitBody(p, QRectF(15.8, 8.6, 6.4, 6.8), QColor(120, 70, 30), QColor(50, 25, 10),
                    QColor(30, 12, 4));
    DrawEye(p, QPointF(19.2, 9.7), 2.3, QPointF(1, 0));
    DrawEye(p, QPointF(19.2, 14.3), 2.3, QPointF(1, 0));
}

// Beetle facing right: shell, a broad head with eyes and open pincers in front, six legs in an
// eight-step gait.
void DrawBeetle(QPainter& p, int f) {
    const double t = 2 * Pi * f / 8;
    p.setPen(QPen(QColor(150, 120, 180), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double x = 5.5 + i * 4.5;
        const double swing = 2.2 * std::sin(t + i * Pi * 2 / 3);
        p.drawLine(QPointF(x, 9), QPointF(x - 1.5 + swing, 2.5));
        p.drawLine(QPointF(x, 15), QPointF(x - 1.5 - swing, 21.5));
    }
    DrawBackLitBody(p, QRectF(1.5, 5, 15, 14), QColor(170, 120, 245), QColor(60, 20, 110),
                    QColor(30, 10, 50));
    p.setPen(QPen(QColor(30, 10, 50), 0.9));
    p.drawLine(QPointF(2, 12), QPointF(15.5, 12));
    p.setPen(QPen(QColor(235, 215, 150), 1.3, Qt::SolidLine, Qt::RoundCap));
    const double pinch = 0.8 * std::sin(t);
    p.drawArc(QRectF(17.5, 6.5 + pinch, 5, 6), 90 * 16, -120 * 16);
    p.drawArc(QRectF(17.5, 11.5 - pinch, 5, 6), -90 * 16, 120 * 16);
    p.setPen(QPen(QColor(20, 10, 30), 0.9));
    p.setBrush(QColor(70, 55, 90));
    p.drawEllipse(QRectF(13.5, 6.5, 7.5, 11));
    DrawEye(p, QPointF(18.2, 9.4), 2.0, QPointF(1, 0));
    DrawEye(p, QPointF(18.2, 14.6), 2.0, QPointF(1, 0));
}

// The picture drawn facing right, turned or mirrored as whole pixels, so that the left sheet is
// exactly the mirror of the right one and down the mirror of up.
QImage Turned(const QImage& right, Dir d) {
    const QImage up = right.transformed(QTransform().rotate(-90));
    switch (d) {
        case Dir::Right:
            return right;
        case Dir::Left:
            return right.mirrored(true, false);
        case Dir::Up:
            return up;
        case Dir::Down:
            return up.mirrored(false, true);
    }
    return right;
}

template <void (*Draw)(QPainter&, int), Dir D>
void Directional(SheetCanvas& c) {
    for (int f = 0; f < c.Frames(); ++f) {
        QImage right(Cell, Cell, QImage::Format_ARGB32);
        right.fill(Qt::transparent);
        {
            QPainter p(&right);
            PrepareSpritePainter(p);
            Draw(p, f);
        }
        c.Put(f, 0, Turned(right, D));
    }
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
