// Object sheets: stones, bombs, dynamite, crates, ramps, mines, balls, balloons, nuts,
// pyramids, the lamp, the paint roller, drops, seesaws and the question mark.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;
const QColor StoneGrey(138, 130, 122);
// Shared by the whole ball and its torn pieces, so that they match.
const QColor BallRed(220, 50, 50);

// Stone: 0 at rest; 1..7 it turns a little as it sinks into quicksand; 8, 9 variants. The
// seeds pick rock shapes with a clear, irregular silhouette.
void DrawStein(SheetCanvas& c) {
    constexpr std::array<std::uint64_t, 3> ShapeSeeds = {110, 108, 109};
    c.PaintAll([&ShapeSeeds](QPainter& p, int f) {
        p.translate(12, 12);
        // Turns the stone about the tile's centre, hence the translations on both sides. It tips
        // to 12 degrees in frame 2, is upright in 4, reaches -12 in 6 and is still at about -8.5
        // in 7.
        p.rotate(f >= 1 && f <= 7 ? std::sin(f * Pi / 4) * 12 : 0);
        p.translate(-12, -12);
        // Frames 0..7 share the first seed, since a stone that sinks must keep its shape. Frames 8
        // and 9 take entries 1 and 2; a frame 10 would make at() throw.
        const auto shape = static_cast<std::size_t>(f <= 7 ? 0 : f - 7);
        DrawBoulder(p, QRectF(1.5, 2, 21, 20.5), ShapeSeeds.at(shape), StoneGrey);
    });
}

// The ball scales with the box, but cap and fuse have fixed sizes in pixels, so they look larger
// on the small bomb in the crate.
void DrawBomb(QPainter& p, const QRectF& box) {
    DrawSphere(p, box, QColor(56, 56, 66));
    // The cap sits right of the middle and a little below the top edge: for the loose bomb's box
    // this is about (15.8, 5.5), and the fuse then ends near (18.3, 1.5).
    const QPointF top(box.center().x() + box.width() * 0.2, box.top() + box.height() * 0.08);
    p.setPen(QPen(QColor(30, 30, 30), 0.8));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(top.x() - 2, top.y() - 1.5, 4, 3));
    p.setPen(QPen(QColor(160, 120, 70), 1.2));
    p.drawLine(top + QPointF(0, -1.5), top + QPointF(2.5, -4));
}

// Something set into a wall tile: the tile of BM_MAUERN with a dark socket holding the thing.
void InWall(SheetCanvas& c, int frame, int tile, const std::function<void(QPainter&)>& thing) {
    // The tile must be put down first, as socket and thing are painted over it. The socket reaches
    // from 2.5 to 21.5, which leaves a rim of the wall visible all round.
    c.Put(frame, 0, MauerTile(tile));
    c.Paint(frame, [&](QPainter& p) {
        p.setPen(QPen(QColor(20, 18, 16), 1.4));
        p.setBrush(QColor(40, 36, 34));
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        thing(p);
    });
}

// Bomb: 0 loose, 1 in a crate, 2 in a brick wall, 3..6 in the joined wall alone, joined to the
// right, joined to the left, joined both ways.
void DrawBombe(SheetCanvas& c) {
    c.Paint(0, [](QPainter& p) { DrawBomb(p, QRectF(2.5, 4, 19, 19)); });
    c.Paint(1, [](QPainter& p) {
        DrawCrate(p, QRectF(0.5, 0.5, 23, 23), true);
        DrawBomb(p, QRectF(6.5, 7, 11, 11));
    });
    // The order matters: entry i lands in frame 2 + i, so tile 4 fills frame 2 and tiles 18..21
    // fill frames 3..6. DrawBallSheet uses the same list from frame 10 on.
    constexpr std::array<int, 5> Tiles = {4, 18, 19, 20, 21};
    for (int i = 0; i < 5; ++i) {
        InWall(c, 2 + i, Tiles.at(static_cast<std::size_t>(i)),
               [](QPainter& p) { DrawBomb(p, QRectF(5, 5.5, 14, 14)); });
    }
}

// Dynamite: 0 a stick; 1..5 the fuse burns down with a spark.
void DrawDynamit(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // The rotation is for stick and fuse alone and is undone before the spark is drawn.
        p.save();
        p.translate(12, 12);
        p.rotate(-30);
        p.translate(-12, -12);
        QLinearGradient stick(0, 9, 0, 15);
        stick.setColorAt(0, QColor(250, 90, 70));
        stick.setColorAt(1, QColor(150, 20, 20));
        p.setPen(QPen(QColor(70, 10, 10), 1.0));
        p.setBrush(stick);
        p.drawRoundedRect(QRectF(3, 9, 15, 6), 1.5, 1.5);
        p.setPen(QPen(QColor(240, 220, 160), 1.0));
        p.drawLine(QPointF(7, 9.5), QPointF(7, 14.5));
        p.drawLine(QPointF(14, 9.5), QPointF(14, 14.5));
        // Shortens from 5 in frame 0 to about 0.8 in frame 5, so a stub is left for the spark to
        // sit on.
        const double fuse = 5 * (1 - f / 6.0);
        p.setPen(QPen(QColor(90, 80, 60), 1.1));
        const QPointF start(18, 12);
        // 0.8 and 0.6 form a direction of length 1, so the line is exactly `fuse` long.
        const QPointF end = start + QPointF(fuse * 0.8, -fuse * 0.6);
        p.drawLine(start, end);
        p.restore();
        if (f > 0) {
            // The painter is upright again here, so the fuse's tip is turned by hand, by the same
            // -30 degrees about (12, 12) as above; a change to one angle must be made in both
            // places. In frame 3 the tip lies at (8, -1.5) from the centre and ends up near (18.2,
            // 6.7).
            const double a = -30 * Pi / 180;
            const QPointF local(18 + fuse * 0.8 - 12, 12 - fuse * 0.6 - 12);
            const QPointF spark(12 + local.x() * std::cos(a) - local.y() * std::sin(a),
                                12 + local.x() * std::sin(a) + local.y() * std::cos(a));
            // The spark flickers between size 4 in odd frames and 2.5 in even ones.
            DrawSparkle(p, spark, 2.5 + (f % 2) * 1.5, QColor(255, 220, 60));
        }
    });
}

// Crate: 0 at rest, 1..7 shaken by a stone landing on it, 8 at rest.
void DrawKiste(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const bool shaking = f >= 1 && f <= 7;
        p.translate(12, 12);
        // The tilt changes side with each frame and dies away: about 3.6 degrees in frame 1, -3.1
        // in frame 2, 0.9 in frame 7.
        p.rotate(shaking ? (f % 2 ? 4 : -4) * (1 - f / 9.0) : 0);
        p.translate(-12, -12 + (shaking ? 0.6 * (f % 2) : 0));
        DrawCrate(p, QRectF(1, 1, 22, 22), false);
    });
}

// Ramps: 0 rises to the right (things roll off to the left), 1 rises to the left.
void DrawRampe(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Mirrors the drawing, x becoming Cell - x. The translation has to come before the
        // scaling, or the ramp would land outside the tile on the left.
        if (f == 1) {
            p.translate(Cell, 0);
            p.scale(-1, 1);
        }
        QLinearGradient wood(0, 24, 24, 0);
        wood.setColorAt(0, QColor(120, 78, 40));
        wood.setColorAt(1, QColor(200, 150, 90));
        p.setPen(QPen(QColor(60, 36, 16), 1.2));
        p.setBrush(wood);
        p.drawPolygon(QPolygonF({QPointF(0.5, 23.5), QPointF(23.5, 23.5), QPointF(23.5, 0.5)}));
        p.setPen(QPen(QColor(240, 200, 140), 1.0));
        p.drawLine(QPointF(3, 22), QPointF(22, 3));
    });
}

// Draws the eight spikes from the centre outwards, then the ball over their inner ends. The light
// has a fixed size and does not scale with the box.
void DrawMineBody(QPainter& p, const QRectF& box, bool lit) {
    const QPointF c = box.center();
    p.setPen(QPen(QColor(30, 30, 34), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const double a = i * Pi / 4;
        // The spikes reach 0.55 of the width, slightly past the box. In the 20 px box that is 11
        // px, of which about 4 show beyond the ball's radius of 7.
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * box.width() * 0.55);
    }
    DrawSphere(p,
               box.adjusted(box.width() * 0.15, box.height() * 0.15, -box.width() * 0.15,
                            -box.height() * 0.15),
               QColor(70, 80, 70));
    p.setPen(QPen(QColor(60, 10, 10), 0.8));
    p.setBrush(lit ? QColor(255, 60, 40) : QColor(110, 30, 30));
    p.drawEllipse(c, 1.8, 1.8);
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 180));
        p.drawEllipse(c + QPointF(-0.5, -0.5), 0.7, 0.7);
    }
}

// Mine: 0..3 its light blinks, 4..6 half buried in snow, earth and grass, 7..9 more blinks.
void DrawMine(SheetCanvas& c) {
    constexpr std::array<Terrain, 3> Grounds = {Terrain::Snow, Terrain::Earth, Terrain::Grass};
    // Loops by hand because the buried frames need their pixels filled before the painter is used,
    // unlike the others.
    for (int f = 0; f < c.Frames(); ++f) {
        if (f >= 4 && f <= 6) {
            const Terrain ground = Grounds.at(static_cast<std::size_t>(f - 4));
            // The seed comes from the sheet's name and the frame number alone, so it does not
            // change from one run to the next.
            const std::uint64_t seed = HashName("BM_MINE", f);
            c.FillPixels(f, 0, [&](int x, int y) { return TerrainPixel(ground, seed, x, y); });
            c.Paint(f, [](QPainter& p) {
                // The mine's box is centred on y = 13, so clipping there cuts off its lower half,
                // together with half of the light, and leaves the ground showing.
                p.setClipRect(QRectF(0, 0, 24, 13));
                DrawMineBody(p, QRectF(4, 5, 16, 16), true);
            });
            continue;
        }
        // Lit in every fourth frame: 3 and 7 here, as frames 4..6 were dealt with above.
        c.Paint(f, [f](QPainter& p) { DrawMineBody(p, QRectF(2, 2, 20, 20), f % 4 == 3); });
    }
}

// The ball: red rubber with a white band, unlike the faceted ruby.
void DrawBall(QPainter& p, const QRectF& box) {
    DrawRubberBall(p, box, BallRed);
}

// A ball tearing apart: `step` 1..8.
void BallBurst(QPainter& p, int step) {
    // Two phases: steps 1 and 2 flatten the whole ball, from step 3 on six pieces fly apart.
    // DrawBallSheet and DrawBallF pass their frames in as steps from 1.
    if (step <= 2) {
        const double squash = step * 2.0;
        // What is taken from the height is added to the top, so the lower edge stays at y = 21.
        // Step 2 gives a ball 26 wide and 14 high, which overhangs the tile by 1 px on either
        // side.
        DrawBall(p, QRectF(3 - squash, 3 + squash, 18 + 2 * squash, 18 - squash));
        return;
    }
    // The pieces are 2.2 px from the centre in step 3 and 13.2 px in step 8, where some have left
    // the tile.
    const double spread = (step - 2) * 2.2;
    for (int i = 0; i < 6; ++i) {
        const double a = i * Pi / 3 + 0.3;
        const QPointF at(12 + std::cos(a) * spread, 12 + std::sin(a) * spread);
        // Falls from 3.5 in step 3 to 1.0 in step 8. The lower limit would only take effect in
        // later steps.
        const double r = std::max(0.8, 3.5 - (step - 3) * 0.5);
        p.setPen(QPen(Shade(BallRed, 0.4), 0.8));
        p.setBrush(BallRed);
        // Qt counts pie angles in sixteenths of a degree. The second piece starts at about 77
        // degrees, so 1235 is passed, and 120 * 16 makes it a third of a disc.
        p.drawPie(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), static_cast<int>(a * 180 / Pi * 16),
                  120 * 16);
    }
}

// Ball: 0 whole, 1..8 bursting, 9 in a crate, 10 in a brick wall, 11..14 in the joined wall,
// 15..22 bursting on spikes.
void DrawBallSheet(SheetCanvas& c) {
    c.Paint(0, [](QPainter& p) { DrawBall(p, QRectF(3, 3, 18, 18)); });
    for (int f = 1; f <= 8; ++f) c.Paint(f, [f](QPainter& p) { BallBurst(p, f); });
    c.Paint(9, [](QPainter& p) {
        DrawCrate(p, QRectF(0.5, 0.5, 23, 23), true);
        DrawBall(p, QRectF(7, 7, 10, 10));
    });
    constexpr std::array<int, 5> Tiles = {4, 18, 19, 20, 21};
    for (int i = 0; i < 5; ++i) {
        InWall(c, 10 + i, Tiles.at(static_cast<std::size_t>(i)),
               [](QPainter& p) { DrawBall(p, QRectF(5, 5, 14, 14)); });
    }
    // The same burst as in frames 1..8, moved 3 px down; subtracting 14 turns 15..22 into the
    // steps 1..8.
    for (int f = 15; f <= 22; ++f) {
        c.Paint(f, [f](QPainter& p) {
            p.translate(0, 3);
            BallBurst(p, f - 14);
        });
    }
}

// Fixed ball on a mount: 0 whole, 1..8 bursting.
void DrawBallF(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        p.setPen(QPen(QColor(30, 30, 36), 1.0));
        p.setBrush(QColor(96, 96, 108));
        p.drawRoundedRect(QRectF(3, 18, 18, 5.5), 2, 2);
        // Comes after the mount so that only the ball is raised. Its lower edge is then at 17.5,
        // just above the mount's top at 18.
        p.translate(0, -2.5);
        if (f == 0) {
            DrawBall(p, QRectF(4, 4, 16, 16));
        } else {
            BallBurst(p, f);
        }
    });
}

// Balloon on its string, swaying a little.
void DrawBallon(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Takes the values 0, 1.2, 0, -1.2, so the sway closes after 4 frames.
        const double sway = std::sin(f * Pi / 2) * 1.2;
        p.setPen(QPen(QColor(220, 220, 220), 0.8));
        // The upper end follows the balloon, while the lower end swings the other way by half as
        // much.
        p.drawLine(QPointF(12 + sway, 17), QPointF(12 - sway * 0.5, 23.5));
        QRadialGradient skin(QPointF(9 + sway, 6), 12);
        skin.setColorAt(0, QColor(255, 200, 230));
        skin.setColorAt(0.4, QColor(240, 80, 170));
        skin.setColorAt(1, QColor(130, 20, 90));
        p.setPen(QPen(QColor(90, 10, 60), 1.0));
        p.setBrush(skin);
        p.drawEllipse(QRectF(4 + sway, 0.5, 16, 17));
        p.drawPolygon(
            QPolygonF({QPointF(11 + sway, 17), QPointF(13 + sway, 17), QPointF(12 + sway, 19)}));
    });
}

// Draws around the origin after moving it to the tile's centre, so that the nut turns on the spot.
// The shading turns along with it, because the brush follows the painter's transform.
void DrawNut(QPainter& p, double angle) {
    p.save();
    p.translate(12, 12);
    p.rotate(angle);
    QRadialGradient shell(QPointF(-3, -3), 12);
    shell.setColorAt(0, QColor(220, 170, 110));
    shell.setColorAt(1, QColor(110, 70, 30));
    p.setPen(QPen(QColor(60, 36, 16), 1.1));
    p.setBrush(shell);
    p.drawEllipse(QRectF(-8, -9, 16, 18));
    p.setPen(QPen(QColor(90, 56, 24), 0.9));
    p.drawLine(QPointF(0, -9), QPointF(0, 9));
    // Arcs are given in sixteenths of a degree, counter-clockwise from the right. Starting at 90
    // gives the left half of the oval; the next line starts at -90 for the right half.
    p.drawArc(QRectF(-5, -6, 4, 12), 90 * 16, 180 * 16);
    p.drawArc(QRectF(1, -6, 4, 12), -90 * 16, 180 * 16);
    p.restore();
}

// Nut: 0 at rest, 1..9 turned a little (as it rolls).
void DrawNuss(SheetCanvas& c) {
    // Steps of 36 degrees: ten frames make a full turn, so frame 9 at 324 degrees leads back into
    // frame 0.
    c.PaintAll([](QPainter& p, int f) { DrawNut(p, f * 36); });
}

// Cracking nut: the shell halves open and a diamond appears (1..7), 8 the diamond alone.
void DrawNussKnack(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        if (f == 0) {
            DrawNut(p, 0);
            return;
        }
        // Runs from 1/7 in frame 1 to fully open in frame 7.
        const double open = std::min(1.0, f / 7.0);
        // The diamond goes in before the shell halves, so they cover its edges until they have
        // moved aside. Frame 8 returns right after it and draws no shell.
        if (f >= 3) DrawGem(p, Gem::Diamant, QRectF(3, 4, 18, 16), f >= 6 ? 2 : 0);
        if (f == 8) return;
        for (int side : {-1, 1}) {
            p.save();
            // Each half moves outwards, sinks and tips over: in frame 7 by 6 px, 4 px and 40
            // degrees. `side` supplies the direction.
            p.translate(12 + side * open * 6, 12 + open * 4);
            p.rotate(side * open * 40);
            QRadialGradient shell(QPointF(-2, -2), 10);
            shell.setColorAt(0, QColor(220, 170, 110));
            shell.setColorAt(1, QColor(110, 70, 30));
            p.setPen(QPen(QColor(60, 36, 16), 1.1));
            p.setBrush(shell);
            // A chord closes the half oval with a straight line, which becomes the cracked edge.
            // Starting at 90 degrees gives the left half, at -90 the right.
            p.drawChord(QRectF(-8, -9, 16, 18), side < 0 ? 90 * 16 : -90 * 16, 180 * 16);
            p.restore();
        }
    });
}

void DrawPyramid(QPainter& p, const QColor& light, const QColor& dark, bool blink) {
    p.setPen(QPen(Shade(dark, 0.4), 1.0));
    p.setBrush(light);
    p.drawPolygon(QPolygonF({QPointF(12, 2), QPointF(2.5, 21), QPointF(12, 21)}));
    p.setBrush(dark);
    p.drawPolygon(QPolygonF({QPointF(12, 2), QPointF(12, 21), QPointF(21.5, 21)}));
    p.setPen(QPen(Shade(dark, 0.7), 0.7));
    for (double y : {8.0, 14.0}) {
        // Half the pyramid's width at height y, so that the courses end on its sides: from the
        // apex at y = 2 it grows to 9.5 over 19 px, giving 3 at y = 8 and 6 at y = 14.
        const double half = (y - 2) / 19 * 9.5;
        p.drawLine(QPointF(12 - half, y), QPointF(12 + half, y));
    }
    if (blink) DrawSparkle(p, QPointF(12, 3), 4.5, QColor(255, 255, 230));
}

// Pyramids: 0/1 the golden one (plain, blinking), 2/3 the blue one.
void DrawPyramide(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        if (f < 2) {
            DrawPyramid(p, QColor(250, 215, 90), QColor(190, 140, 30), f == 1);
        } else {
            DrawPyramid(p, QColor(130, 190, 255), QColor(50, 100, 200), f == 3);
        }
    });
}

// `flame` runs from 0 to 1 and sets both the size of the fire and how far it rises. The glass is
// translucent and painted before the fire, which therefore stays bright.
void DrawLamp(QPainter& p, double flame) {
    p.setPen(QPen(QColor(60, 40, 20), 0.9));
    p.setBrush(QColor(170, 120, 50));
    p.drawRoundedRect(QRectF(6, 17, 12, 5), 1.5, 1.5);
    p.setBrush(QColor(200, 230, 240, 200));
    p.drawEllipse(QRectF(7, 6, 10, 12));
    // The added 1 keeps the radius above zero when `flame` is 0; the ellipse below likewise keeps
    // a small ember.
    QRadialGradient fire(QPointF(12, 12), 4 * flame + 1);
    fire.setColorAt(0, QColor(255, 255, 200));
    fire.setColorAt(1, QColor(255, 140, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(fire);
    p.drawEllipse(QPointF(12, 13 - flame), 1.6 * flame + 0.6, 3 * flame + 0.8);
    p.setPen(QPen(QColor(60, 40, 20), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 1, 8, 8), 0, 180 * 16);
}

// Oil lamp: 0..7 the flame flickers; 8..15 it is crushed, glass breaks, the flame dies.
void DrawOellampe(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        if (f < 8) {
            // Stays between 0.5 and 1. A step of 2.1 radians is nearly a third of a circle, so the
            // flicker almost repeats after three frames.
            DrawLamp(p, 0.75 + 0.25 * std::sin(f * 2.1));
            return;
        }
        const int step = f - 8;
        // Moving down while shrinking keeps the foot nearly in place as the top sinks: in the last
        // frame, y = 22 maps to about 21.2.
        p.translate(0, step * 1.2);
        p.scale(1, 1 - step * 0.06);
        // Reaches 0 in frame 12; max keeps the later frames from passing a negative size.
        DrawLamp(p, std::max(0.0, 0.8 - step * 0.2));
        // Seeded with the step, so each frame scatters its shards anew. Their number equals the
        // step: none in frame 8, seven in frame 15. They are squashed with the lamp, as the
        // transform still applies.
        Rng rng("lamp shards", step);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 235, 245));
        for (int i = 0; i < step; ++i) {
            p.drawEllipse(QPointF(rng.Between(2, 22), rng.Between(4, 20)), 1.0, 0.8);
        }
    });
}

// Paint roller: 0 the tool (a blue roller on a bent handle), 1..8 squashed, splashing paint.
void DrawFarbrolle(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Reaches 0.72 in frame 8, where the tool is about 0.57 of its height. The move down makes
        // up for this and keeps the end of the handle near the floor, at about y = 21.7.
        const double squash = f * 0.09;
        p.translate(0, 12 * squash);
        p.scale(1, 1 - squash * 0.6);
        p.setPen(QPen(QColor(40, 40, 44), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF(
            {QPointF(20, 8), QPointF(22, 8), QPointF(22, 13), QPointF(12, 13), QPointF(12, 16)}));
        p.setPen(QPen(QColor(90, 50, 20), 1.0));
        p.setBrush(QColor(170, 100, 40));
        p.drawRoundedRect(QRectF(10.5, 15.5, 3, 7.5), 1.2, 1.2);
        QLinearGradient roller(0, 3, 0, 12);
        roller.setColorAt(0, QColor(140, 190, 255));
        roller.setColorAt(0.5, QColor(60, 120, 235));
        roller.setColorAt(1, QColor(30, 60, 150));
        p.setPen(QPen(QColor(20, 40, 100), 1.0));
        p.setBrush(roller);
        p.drawRoundedRect(QRectF(2, 3, 19, 8), 2.5, 2.5);
        p.setPen(QPen(QColor(200, 225, 255), 0.8));
        p.drawLine(QPointF(4, 5), QPointF(18, 5));
        // The tool at rest has no splashes.
        if (f == 0) return;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 240));
        // Seeded with the frame number, so the splashes differ between frames; frame f gets f of
        // them.
        Rng rng("paint", f);
        for (int i = 0; i < f; ++i) {
            p.drawEllipse(QPointF(rng.Between(1, 23), rng.Between(2, 22)), 1.5, 1.2);
        }
    });
}

// Mushroom drop: 0 the drop, 1 it splats, 2 a sprout, 3 a tiny mushroom.
void DrawTropfen(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const QColor drop(190, 80, 200);
        p.setPen(QPen(Shade(drop, 0.4), 0.9));
        p.setBrush(drop);
        if (f == 0) {
            QPainterPath tear;
            tear.moveTo(12, 4);
            // One curve down the right side and one back up the left, both ending at the pointed
            // top.
            tear.cubicTo(16, 11, 17, 14, 12, 18);
            tear.cubicTo(7, 14, 8, 11, 12, 4);
            p.drawPath(tear);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 200, 250));
            p.drawEllipse(QPointF(10.5, 13), 1.0, 1.5);
        } else if (f == 1) {
            p.drawEllipse(QRectF(4, 19, 16, 4.5));
            p.drawEllipse(QPointF(4, 17), 1.3, 1.3);
            p.drawEllipse(QPointF(20, 16), 1.1, 1.1);
        } else {
            p.drawEllipse(QRectF(6, 20, 12, 3.5));
            p.setBrush(QColor(236, 222, 200));
            // Both stems end at y = 21, inside the puddle; the mushroom's just starts 3 px higher
            // than the sprout's.
            p.drawRect(QRectF(11, f == 2 ? 16 : 13, 2, f == 2 ? 5 : 8));
            p.setBrush(QColor(200, 50, 90));
            const double w = f == 2 ? 5 : 9;
            // Half a turn from 0 keeps the upper half of the oval, a cap with a flat underside.
            // For the sprout that edge lies at y = 16, exactly where the stem begins.
            p.drawChord(QRectF(12 - w / 2, (f == 2 ? 14 : 9), w, w * 0.8), 0, 180 * 16);
        }
    });
}

// Seesaw `tilt` -1 (left end down) .. +1 (right end down).
void DrawSeesaw(QPainter& p, double tilt) {
    p.setPen(QPen(QColor(40, 40, 44), 1.0));
    p.setBrush(QColor(120, 120, 130));
    p.drawPolygon(QPolygonF({QPointF(12, 13), QPointF(7, 23.5), QPointF(17, 23.5)}));
    p.save();
    p.translate(12, 13);
    // Turns the board about the top of the support, by at most 24 degrees for tilts from -1 to 1.
    // With y pointing down a positive angle is clockwise, so a positive tilt lowers the right end.
    p.rotate(tilt * 24);
    p.setPen(QPen(QColor(60, 36, 16), 1.0));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(-12, -3, 24, 4), 1.5, 1.5);
    p.restore();
    p.setBrush(QColor(200, 60, 50));
    // Painted after the board, and outside its rotation, so that the pin covers the joint.
    p.drawEllipse(QPointF(12, 13), 1.6, 1.6);
}

// Seesaws tip over in 5 frames: the left one from "left end down" to "right end down" and
// the right one back.
void DrawWippeL(SheetCanvas& c) {
    // Gives the tilts -1, -0.5, 0, 0.5 and 1 for frames 0..4.
    c.PaintAll([](QPainter& p, int f) { DrawSeesaw(p, -1 + f / 2.0); });
}

void DrawWippeR(SheetCanvas& c) {
    // The same five tilts backwards, so frame f here equals frame 4 - f of the left seesaw.
    c.PaintAll([](QPainter& p, int f) { DrawSeesaw(p, 1 - f / 2.0); });
}

// Question mark in a bubble: 0..15 it bobs and glows; 16..25 continue the glow.
void DrawFragezeichen(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // One cycle takes 16 frames, so frame 16 looks like frame 0 and frame 25 like frame 9.
        const double phase = f * 2 * Pi / 16;
        const double bob = std::sin(phase) * 1.2;
        QRadialGradient bubble(QPointF(10, 9 + bob), 12);
        bubble.setColorAt(0, QColor(170, 210, 255));
        bubble.setColorAt(
            1, Mix(QColor(40, 80, 200), QColor(90, 140, 255), 0.5 + 0.5 * std::cos(phase)));
        p.setPen(QPen(QColor(20, 30, 90), 1.0));
        p.setBrush(bubble);
        p.drawEllipse(QPointF(12, 12 + bob), 10.5, 10.5);
        DrawOutlinedText(p, QRectF(2, 2 + bob, 20, 20), "?", 16, QColor(255, 240, 90),
                         QColor(90, 50, 0), 2.0);
    });
}

}  // namespace

// RenderAll finds these entries by name, so a name must match the sheet tables exactly. The frame
// count comes from there too, and the functions above rely on it for their frame ranges.
std::vector<SheetRecipe> ObjectRecipes() {
    return {
        {"BM_STEIN", DrawStein},         {"BM_BOMBE", DrawBombe},
        {"BM_DYNAMIT", DrawDynamit},     {"BM_KISTE", DrawKiste},
        {"BM_RAMPE", DrawRampe},         {"BM_MINE", DrawMine},
        {"BM_BALL", DrawBallSheet},      {"BM_BALL_F", DrawBallF},
        {"BM_BALLON", DrawBallon},       {"BM_NUSS", DrawNuss},
        {"BM_NUSSKNACK", DrawNussKnack}, {"BM_PYRAMIDE", DrawPyramide},
        {"BM_OELLAMPE", DrawOellampe},   {"BM_FARBROLLE", DrawFarbrolle},
        {"BM_TROPFEN", DrawTropfen},     {"BM_WIPPE_L", DrawWippeL},
        {"BM_WIPPE_R", DrawWippeR},      {"BM_FRAGEZCHN", DrawFragezeichen},
    };
}

}  // namespace grubnik::tools
