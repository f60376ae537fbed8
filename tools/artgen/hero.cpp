// The hero sheets: a small miner with a yellow helmet and lamp, drawn from a pose (view, limbs,
// eyes) so that standing, the four walk cycles, pushing and sinking share one figure.
#include "tools/artgen/extras.h"
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// Draws all hero sheets from one jointed figure. A sheet painter turns the frame number into a
// Pose, and DrawHero sends it to the front or side drawing, which builds the figure from limbs,
// body, head and face in back-to-front order. Walk cycles come from sine waves over eight frames,
// so they close without a jump. The left-facing pictures are the right-facing ones mirrored by the
// painter, set up before the hero is drawn.
constexpr double Pi = std::numbers::pi;

// There is no left view; callers mirror Right. Back is drawn by the same code as Front, without
// face, lamp and buttons.
enum class View { Front, Back, Right };

// The defaults are themselves a picture: PaintStandingHero draws an untouched Pose. Changing one
// alters that picture and each pose that leaves the field alone.
struct Pose {
    View view = View::Front;
    double bob = 0;               // body offset downwards
    // Read only by DrawSide; the front and back views ignore it.
    double lean = 0;              // degrees, positive leans forward (to the right)
    double legA = 0, legB = 0;    // front view: lift of left/right foot; side: swing angle
    double armA = 20, armB = 20;  // degrees from hanging down, outwards/forwards
    // A direction in which positive y looks down. HeroEye scales it by 0.6, so {1, 0} moves the
    // pupil 0.6 to the right.
    QPointF look{0, 0.2};         // pupils
    bool blink = false;
    bool shout = false;  // mouth wide open
};

const QColor Outline(30, 24, 30);
const QColor Skin(250, 204, 160);
const QColor Helmet(250, 200, 30);
const QColor Overall(46, 96, 200);
const QColor Shirt(210, 50, 40);
const QColor Boot(110, 62, 30);

void Limb(QPainter& p, QPointF from, double angleDeg, double length, const QColor& colour,
          double width, const QColor& end) {
    const double a = angleDeg * Pi / 180;
    // Sine goes to x and cosine to y, so 0 degrees hangs straight down and 90 points to the right.
    const QPointF to = from + QPointF(std::sin(a), std::cos(a)) * length;
    // The dark stroke is 1.6 wider than the coloured one drawn over it, which leaves an outline of
    // 0.8 on either side.
    p.setPen(QPen(Outline, width + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(end);
    p.drawEllipse(to, width * 0.75, width * 0.7);
}

void Head(QPainter& p, const Pose& pose, QPointF c) {
    p.setPen(QPen(Outline, 1.0));
    // From behind, the head is painted in the hair colour instead of skin.
    p.setBrush(pose.view == View::Back ? QColor(120, 70, 40) : Skin);
    p.drawEllipse(c, 5.2, 4.6);
    // helmet: dome with a brim and, seen from the front or side, the lamp
    QPainterPath dome;
    dome.moveTo(c.x() - 6.6, c.y() - 1.2);
    dome.cubicTo(c.x() - 6.6, c.y() - 8.5, c.x() + 6.6, c.y() - 8.5, c.x() + 6.6, c.y() - 1.2);
    dome.closeSubpath();
    p.setBrush(Helmet);
    p.drawPath(dome);
    p.setPen(QPen(Shade(Helmet, 1.5), 1.0));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // shine runs from 100 to 160 degrees, on the dome's upper left.
    p.drawArc(QRectF(c.x() - 4.5, c.y() - 7, 6, 6), 100 * 16, 60 * 16);
    if (pose.view == View::Back) return;
    const QPointF lamp = pose.view == View::Right ? c + QPointF(4.6, -3.6) : c + QPointF(0, -4.4);
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(QColor(255, 255, 210));
    p.drawEllipse(lamp, 1.8, 1.6);
}

void HeroEye(QPainter& p, QPointF at, const Pose& pose) {
    if (pose.blink) {
        p.setPen(QPen(Outline, 1.0));
        p.drawLine(at - QPointF(1.3, 0), at + QPointF(1.3, 0));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(at, 1.5, 1.9);
    p.setBrush(QColor(16, 16, 40));
    // Painted after the white so that the pupil lies on top.
    p.drawEllipse(at + pose.look * 0.6, 1.0, 1.1);
}

void Face(QPainter& p, const Pose& pose, QPointF c) {
    if (pose.view == View::Back) return;
    const bool side = pose.view == View::Right;
    // In profile only one eye shows, and nose and mouth move towards the right edge of the face.
    if (side) {
        HeroEye(p, c + QPointF(2.4, 0.2), pose);
    } else {
        HeroEye(p, c + QPointF(-2.1, 0.2), pose);
        HeroEye(p, c + QPointF(2.1, 0.2), pose);
    }
    p.setPen(QPen(Outline, 0.9));
    p.setBrush(Shade(Skin, 0.85));
    p.drawEllipse(side ? c + QPointF(5.0, 1.8) : c + QPointF(0, 2.2), 1.3, 1.0);  // nose
    const QPointF mouth = side ? c + QPointF(3.2, 3.5) : c + QPointF(0, 3.6);
    if (pose.shout) {
        p.setBrush(QColor(120, 20, 30));
        p.drawEllipse(mouth, 1.5, 1.2);
    } else {
        p.drawLine(mouth - QPointF(1.1, 0), mouth + QPointF(1.1, 0));
    }
}

void Body(QPainter& p, const Pose& pose, QPointF top) {
    const double w = pose.view == View::Right ? 7.5 : 10;
    const QRectF torso(top.x() - w / 2, top.y(), w, 6.5);
    p.setPen(QPen(Outline, 1.0));
    p.setBrush(Shirt);
    p.drawRoundedRect(torso, 2.5, 2.5);
    p.setBrush(Overall);
    // Starts 2.2 below the shoulders and is 4.3 high, so it ends level with the torso's 6.5 and
    // leaves a strip of shirt above.
    p.drawRoundedRect(QRectF(torso.left(), torso.top() + 2.2, torso.width(), 4.3), 1.5, 1.5);
    if (pose.view == View::Front) {
        p.setPen(QPen(QColor(255, 220, 90), 1.0));
        p.drawPoint(QPointF(top.x() - 2.5, top.y() + 3.2));
        p.drawPoint(QPointF(top.x() + 2.5, top.y() + 3.2));
    }
}

void DrawFront(QPainter& p, const Pose& pose) {
    const QPointF head(12, 7.5 + pose.bob);
    const QPointF chest(12, 12 + pose.bob);
    // The hip stays put and the leg gets shorter, which lifts the boot: a lift of 2.6 leaves 1.8
    // of the 4.4.
    Limb(p, QPointF(10, 18 + pose.bob), 0, 4.4 - pose.legA, Overall, 3.0, Boot);
    Limb(p, QPointF(14, 18 + pose.bob), 0, 4.4 - pose.legB, Overall, 3.0, Boot);
    Body(p, pose, chest);
    // The left arm's angle is negated because positive angles point right. Positive values in the
    // pose therefore spread both arms outwards.
    Limb(p, chest + QPointF(-4.6, 1.5), -pose.armA, 5.2, Shirt, 2.4, Skin);
    Limb(p, chest + QPointF(4.6, 1.5), pose.armB, 5.2, Shirt, 2.4, Skin);
    Head(p, pose, head);
    Face(p, pose, head);
}

void DrawSide(QPainter& p, const Pose& pose) {
    p.save();
    // Moves the turning point to (12, 22), near the feet, so the figure leans from the ground up.
    // Positive angles turn clockwise, which is forward for a hero facing right.
    p.translate(12, 22);
    p.rotate(pose.lean);
    p.translate(-12, -22);
    const QPointF head(12, 7.5 + pose.bob);
    const QPointF chest(12, 12 + pose.bob);
    Limb(p, chest + QPointF(-0.5, 1.5), -pose.armB, 5.0, Shade(Shirt, 0.75), 2.2,
         Shade(Skin, 0.85));
    // The far leg is painted before the body and in darker shades, so it reads as being behind the
    // near one.
    Limb(p, QPointF(11.5, 17.5 + pose.bob), pose.legB, 5.2, Shade(Overall, 0.55), 3.0,
         Shade(Boot, 0.7));
    Limb(p, QPointF(12.5, 17.5 + pose.bob), pose.legA, 5.2, Overall, 3.0, Boot);
    Body(p, pose, chest);
    Limb(p, chest + QPointF(0.5, 1.5), pose.armA, 5.0, Shirt, 2.4, Skin);
    Head(p, pose, head);
    Face(p, pose, head);
    // Takes the lean off again, so whatever the caller draws next is not tilted.
    p.restore();
}

void DrawHero(QPainter& p, const Pose& pose) {
    if (pose.view == View::Right) {
        DrawSide(p, pose);
    } else {
        DrawFront(p, pose);
    }
}

Pose WalkSide(int f) {
    const double t = 2 * Pi * f / 8;
    Pose pose;
    pose.view = View::Right;
    // The body drops twice per cycle, by up to 0.8 when the legs are furthest apart, and is back
    // up when they pass each other.
    pose.bob = std::abs(std::sin(t)) * 0.8;
    // The legs swing in opposition: at f = 2 they stand at 40 and -40 degrees, at f = 0 and f = 4
    // both hang straight.
    pose.legA = 40 * std::sin(t);
    pose.legB = -40 * std::sin(t);
    pose.armA = -30 * std::sin(t);
    pose.armB = 30 * std::sin(t);
    pose.look = {1, 0};
    return pose;
}

Pose WalkFrontBack(int f, View view) {
    const double t = 2 * Pi * f / 8;
    Pose pose;
    pose.view = view;
    pose.bob = std::abs(std::sin(t)) * 0.8;
    // Cutting off the negative half of the wave lifts one foot at a time: this one peaks at f = 2,
    // the other at f = 6.
    pose.legA = std::max(0.0, std::sin(t)) * 2.6;
    pose.legB = std::max(0.0, -std::sin(t)) * 2.6;
    // The arms swing around 20 degrees in opposition, 38 against 2 at f = 2, so neither crosses
    // the body.
    pose.armA = 20 + 18 * std::sin(t);
    pose.armB = 20 - 18 * std::sin(t);
    pose.look = {0, 0.6};
    return pose;
}

// Standing: blinks, looks left and right, taps a foot.
void DrawStanding(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        Pose pose;
        // Each test changes a single frame. Frames 0, 1 and 3 match none of them and show the same
        // resting picture.
        pose.blink = f == 2;
        if (f == 4) pose.look = {-1, 0.1};
        if (f == 5) pose.look = {1, 0.1};
        if (f == 7) pose.legB = 1.4;
        pose.armA = pose.armB = f == 6 ? 30 : 16;
        DrawHero(p, pose);
    });
}

void DrawWalkRight(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) { DrawHero(p, WalkSide(f)); });
}

void DrawWalkLeft(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Together the two calls map x to Cell - x. With the flip alone the figure would land left
        // of the cell.
        p.translate(Cell, 0);
        p.scale(-1, 1);
        DrawHero(p, WalkSide(f));
    });
}

void DrawWalkUp(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) { DrawHero(p, WalkFrontBack(f, View::Back)); });
}

void DrawWalkDown(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) { DrawHero(p, WalkFrontBack(f, View::Front)); });
}

// Pushing: 0 right, 1 up, 2 left, 3 down.
void DrawPushing(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        Pose pose;
        if (f == 0 || f == 2) {
            pose.view = View::Right;
            pose.lean = 14;
            pose.armA = pose.armB = 95;
            pose.legA = 24;
            pose.legB = -22;
            pose.look = {1, 0};
            // Left is the right-hand pose mirrored, and the flip has to be in place before
            // DrawHero runs below.
            if (f == 2) {
                p.translate(Cell, 0);
                p.scale(-1, 1);
            }
        } else {  // up: arms raised against the load; down: crouched, arms down and out
            pose.view = f == 1 ? View::Back : View::Front;
            // At 150 degrees an arm of 5.2 ends 2.6 outwards and about 4.5 above the shoulder; at
            // 40 it points down and out.
            pose.armA = pose.armB = f == 1 ? 150 : 40;
            pose.bob = f == 1 ? 0 : 1.2;
            pose.legA = 1.2;
            pose.look = {0, 0.8};
        }
        DrawHero(p, pose);
    });
}

// Sinking into acid: arms wave above the head, mouth wide open.
void DrawSinking(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // A full wave takes four frames, half the length of a walk cycle.
        const double t = 2 * Pi * f / 4;
        Pose pose;
        // The arms wave in turn: at f = 1 this one is at 175 degrees and the other at 125, at f =
        // 3 the reverse.
        pose.armA = 150 + 25 * std::sin(t);
        pose.armB = 150 - 25 * std::sin(t);
        pose.shout = true;
        pose.look = {0, -0.8};
        pose.bob = 0.6 * std::sin(t);
        DrawHero(p, pose);
        p.setPen(QPen(QColor(20, 90, 20), 0.7));
        p.setBrush(QColor(140, 240, 60));
        // The bubble climbs from y = 21 to 13.5 in four frames and starts again. The second one
        // runs two frames ahead, and both are drawn after the hero so they pass in front of him.
        p.drawEllipse(QPointF(5 + f % 3, 21 - (f % 4) * 2.5), 1.3, 1.3);
        p.drawEllipse(QPointF(19 - f % 2, 22 - ((f + 2) % 4) * 2.5), 1.1, 1.1);
    });
}

}  // namespace

// Uses fixed 24-unit coordinates, so the caller sets the scale beforehand. The painter's pen and
// brush are left changed.
void PaintStandingHero(QPainter& p) {
    DrawHero(p, Pose{});
}

// Take care with the endings: BM_GRUBNIK_D is the pushing sheet, while walking down is
// BM_GRUBNIK_U and walking up BM_GRUBNIK_O.
std::vector<SheetRecipe> HeroRecipes() {
    return {
        {"BM_GRUBNIK", DrawStanding},   {"BM_GRUBNIK_R", DrawWalkRight},
        {"BM_GRUBNIK_L", DrawWalkLeft}, {"BM_GRUBNIK_O", DrawWalkUp},
        {"BM_GRUBNIK_U", DrawWalkDown}, {"BM_GRUBNIK_D", DrawPushing},
        {"BM_GRUBNIK_S", DrawSinking},
    };
}

}  // namespace grubnik::tools
