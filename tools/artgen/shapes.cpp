// Drawing primitives shared by every sheet family: gems, sparkles, stones, spheres, eyes, text.
#include "tools/artgen/shapes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace grubnik::tools {

namespace {

// Paints shared motifs with QPainter, sized by a box, radius or pixel size from the caller. A gem
// goes from a palette and a cut through facet shading to an optional sparkle. A boulder passes one
// random generator through outline, planes and grit, so the order of the draws shapes the result.
// Text becomes a path first, then is centred, stroked and filled. The exported drawing functions
// leave their last pen and brush on the painter, and FaceDirection leaves its transform, so a
// caller that needs the old state must save it.
constexpr double Pi = std::numbers::pi;

// Brightness of a facet whose outward direction is `angle` (radians, screen coordinates),
// lit from the top left.
double FacetLight(double angle) {
    // Screen y grows downwards, so -135 degrees points up and left. A facet facing that way gets
    // 1, the opposite one 0; one facing straight up gets about 0.85 and one facing right about
    // 0.15.
    const double lightAngle = -3 * Pi / 4;
    return 0.5 + 0.5 * std::cos(angle - lightAngle);
}

QColor FacetColour(const GemLook& look, double light) {
    // Two ramps meet at the mid colour: light 0.5 ends the first with factor 1 and starts the
    // second with factor 0, so there is no jump. Light 0.78 gives factor 0.56 on the second ramp.
    return light < 0.5 ? Mix(look.dark, look.mid, light * 2)
                       : Mix(look.mid, look.light, light * 2 - 1);
}

QPointF At(const QRectF& box, double u, double v) {
    return {box.left() + u * box.width(), box.top() + v * box.height()};
}

void FillPolygon(QPainter& p, const QPolygonF& poly, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(poly);
}

void OutlinePolygon(QPainter& p, const QPolygonF& poly, const QColor& colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
}

void DrawDiamantCut(QPainter& p, const GemLook& look, const QRectF& b) {
    const QPointF t1 = At(b, 0.22, 0.06), t2 = At(b, 0.40, 0.06), t3 = At(b, 0.60, 0.06),
                  t4 = At(b, 0.78, 0.06);
    const QPointF g0 = At(b, 0.0, 0.36), g1 = At(b, 0.25, 0.36), g2 = At(b, 0.5, 0.36),
                  g3 = At(b, 0.75, 0.36), g4 = At(b, 1.0, 0.36);
    const QPointF bottom = At(b, 0.5, 1.0);
    struct Facet {
        QPolygonF poly;
        double light;
    };
    // Brightness is set by hand here instead of through FacetLight. The triangles share their
    // corner points, so moving one point keeps neighbouring facets closed; the outline below uses
    // the same points and must keep following the rim.
    const std::vector<Facet> facets = {
        {QPolygonF({g0, t1, g1}), 0.78},     {QPolygonF({t1, t2, g1}), 0.95},
        {QPolygonF({t2, g1, g2}), 0.70},     {QPolygonF({t2, t3, g2}), 1.0},
        {QPolygonF({t3, g2, g3}), 0.55},     {QPolygonF({t3, t4, g3}), 0.62},
        {QPolygonF({t4, g4, g3}), 0.40},     {QPolygonF({g0, g1, bottom}), 0.58},
        {QPolygonF({g1, g2, bottom}), 0.75}, {QPolygonF({g2, g3, bottom}), 0.35},
        {QPolygonF({g3, g4, bottom}), 0.18},
    };
    for (const auto& f : facets) FillPolygon(p, f.poly, FacetColour(look, f.light));
    p.setPen(QPen(WithAlpha(look.light, 150), 0.6));
    p.drawLine(g0, g4);
    OutlinePolygon(p, QPolygonF({t1, t4, g4, bottom, g0}), look.outline, 1.3);
}

QPolygonF Octagon(const QRectF& b, double cut) {
    const double cx = cut * b.width();
    const double cy = cut * b.height();
    // Corners run clockwise from the left end of the top edge. DrawSmaragdCut pairs corners of two
    // octagons by index, so the order matters, and cut must stay below 0.5 or opposite corners
    // cross.
    return QPolygonF({QPointF(b.left() + cx, b.top()), QPointF(b.right() - cx, b.top()),
                      QPointF(b.right(), b.top() + cy), QPointF(b.right(), b.bottom() - cy),
                      QPointF(b.right() - cx, b.bottom()), QPointF(b.left() + cx, b.bottom()),
                      QPointF(b.left(), b.bottom() - cy), QPointF(b.left(), b.top() + cy)});
}

// Step cut: an outer octagon, facets stepping in to a flat table.
void DrawSmaragdCut(QPainter& p, const GemLook& look, const QRectF& b) {
    const QPolygonF outer = Octagon(b, 0.26);
    const QRectF tableBox =
        b.adjusted(b.width() * 0.27, b.height() * 0.22, -b.width() * 0.27, -b.height() * 0.22);
    const QPolygonF table = Octagon(tableBox, 0.26);
    const QPointF centre = b.center();
    for (int i = 0; i < 8; ++i) {
        // Side i of the outer octagon and side i of the table form one four-cornered facet, and %
        // 8 closes the ring at i = 7. Side 0 is the top edge, so its middle lies straight above
        // the centre and its light is about 0.85.
        const QPolygonF facet({outer[i], outer[(i + 1) % 8], table[(i + 1) % 8], table[i]});
        const QPointF mid = (outer[i] + outer[(i + 1) % 8]) / 2 - centre;
        FillPolygon(p, facet, FacetColour(look, FacetLight(std::atan2(mid.y(), mid.x()))));
    }
    QLinearGradient tableShade(tableBox.topLeft(), tableBox.bottomRight());
    tableShade.setColorAt(0, Mix(look.mid, look.light, 0.55));
    tableShade.setColorAt(1, Mix(look.mid, look.dark, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(tableShade);
    p.drawPolygon(table);
    OutlinePolygon(p, table, WithAlpha(look.light, 170), 0.7);
    OutlinePolygon(p, outer, look.outline, 1.3);
}

QPolygonF Hexagon(const QRectF& b) {
    return QPolygonF({At(b, 0.5, 0.0), At(b, 1.0, 0.25), At(b, 1.0, 0.75), At(b, 0.5, 1.0),
                      At(b, 0.0, 0.75), At(b, 0.0, 0.25)});
}

// Hexagonal brilliant, pointed at top and bottom: girdle facets and star facets around a table,
// lit like the other cuts so the three gems read as one family.
void DrawRubinCut(QPainter& p, const GemLook& look, const QRectF& b) {
    const QPolygonF outer = Hexagon(b);
    const QRectF tableBox =
        b.adjusted(b.width() * 0.25, b.height() * 0.25, -b.width() * 0.25, -b.height() * 0.25);
    const QPolygonF table = Hexagon(tableBox);
    const QPointF centre = b.center();
    // The direction from the gem's centre stands in for the way a facet faces, which gives it the
    // angle FacetLight expects.
    const auto lightTowards = [&centre](QPointF at) {
        const QPointF d = at - centre;
        return FacetLight(std::atan2(d.y(), d.x()));
    };
    for (int i = 0; i < 6; ++i) {
        const QPointF& a = outer[i];
        const QPointF& next = outer[(i + 1) % 6];
        const QPointF& ta = table[i];
        const QPointF& tb = table[(i + 1) % 6];
        // The middle of the rim edge splits each side into three triangles, two on the rim and one
        // standing on the table edge, which together fill the gap between the hexagons.
        const QPointF edgeMid = (a + next) / 2;
        FillPolygon(p, QPolygonF({a, edgeMid, ta}),
                    FacetColour(look, lightTowards((a + edgeMid) / 2)));
        FillPolygon(p, QPolygonF({edgeMid, next, tb}),
                    FacetColour(look, lightTowards((next + edgeMid) / 2)));
        // The inner triangle's light is squeezed from 0..1 into 0.25..0.85, so it stays distinct
        // from the two rim triangles beside it and never reaches either end of the palette.
        FillPolygon(p, QPolygonF({ta, tb, edgeMid}),
                    FacetColour(look, lightTowards(edgeMid) * 0.6 + 0.25));
    }
    QLinearGradient tableShade(tableBox.topLeft(), tableBox.bottomRight());
    tableShade.setColorAt(0, Mix(look.mid, look.light, 0.4));
    tableShade.setColorAt(1, Mix(look.mid, look.dark, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(tableShade);
    p.drawPolygon(table);
    OutlinePolygon(p, table, WithAlpha(look.light, 170), 0.7);
    OutlinePolygon(p, outer, look.outline, 1.3);
}

// Places where a glint may appear, relative to the gem box.
constexpr std::array<std::array<double, 3>, 8> GlintSpots = {{
    {0.30, 0.22, 0.30},
    {0.30, 0.22, 0.48},
    {0.70, 0.30, 0.34},
    {0.70, 0.30, 0.50},
    {0.45, 0.50, 0.40},
    {0.25, 0.40, 0.30},
    {0.62, 0.18, 0.46},
    {0.50, 0.62, 0.32},
}};

}  // namespace

double DirAngle(Dir d) {
    switch (d) {
        case Dir::Up:
            return -90;
        case Dir::Right:
            return 0;
        case Dir::Down:
            return 90;
        case Dir::Left:
            return 180;
    }
    return 0;
}

QPointF DirVector(Dir d) {
    const double a = DirAngle(d) * Pi / 180;
    // Rounding removes the tiny remainder that cos and sin leave at right angles, so Up gives
    // exactly (0, -1).
    return {std::round(std::cos(a)), std::round(std::sin(a))};
}

void FaceDirection(QPainter& p, Dir d) {
    // Drawn points pass through these calls from last to first: the cell centre moves to the
    // origin, turns, and moves back. Art must therefore be drawn facing right, the direction with
    // angle 0.
    p.translate(Cell / 2.0, Cell / 2.0);
    p.rotate(DirAngle(d));
    p.translate(-Cell / 2.0, -Cell / 2.0);
}

GemLook GemColours(Gem gem) {
    switch (gem) {
        case Gem::Diamant:
            return {QColor(240, 252, 255), QColor(140, 210, 240), QColor(50, 110, 175),
                    QColor(20, 50, 100)};
        case Gem::Smaragd:
            return {QColor(190, 255, 180), QColor(40, 195, 75), QColor(8, 100, 40),
                    QColor(4, 48, 20)};
        case Gem::Rubin:
            return {QColor(255, 190, 190), QColor(225, 35, 55), QColor(120, 8, 28),
                    QColor(60, 4, 14)};
    }
    return {};
}

void DrawSparkle(QPainter& p, QPointF c, double r, const QColor& colour) {
    QPainterPath star;
    // The inner corners sit at 0.22 r on both axes, which pinches the star into four thin rays.
    // For r = 10 they lie 2.2 out, and the white core of radius 2.42 covers the middle.
    const double w = r * 0.22;
    star.moveTo(c.x(), c.y() - r);
    star.lineTo(c.x() + w, c.y() - w);
    star.lineTo(c.x() + r, c.y());
    star.lineTo(c.x() + w, c.y() + w);
    star.lineTo(c.x(), c.y() + r);
    star.lineTo(c.x() - w, c.y() + w);
    star.lineTo(c.x() - r, c.y());
    star.lineTo(c.x() - w, c.y() - w);
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
    p.setBrush(Qt::white);
    p.drawEllipse(c, w * 1.1, w * 1.1);
}

void DrawGem(QPainter& p, Gem gem, const QRectF& box, int glint) {
    // Uses the gem's own palette; DrawGemCut takes the palette separately, so a cut can also be
    // drawn in other colours.
    DrawGemCut(p, gem, GemColours(gem), box, glint);
}

void DrawGemCut(QPainter& p, Gem cut, const GemLook& look, const QRectF& box, int glint) {
    switch (cut) {
        case Gem::Diamant:
            DrawDiamantCut(p, look, box);
            break;
        case Gem::Smaragd:
            DrawSmaragdCut(p, look, box);
            break;
        case Gem::Rubin:
            DrawRubinCut(p, look, box);
            break;
    }
    // Glint counts from 1, and 0 or any number outside 1..8 draws no sparkle. Glint 2 reads entry
    // 1, so a box 20 wide gets a radius of 0.48 * 20 = 9.6.
    if (glint >= 1 && glint <= 8) {
        const auto& spot = GlintSpots.at(static_cast<std::size_t>(glint - 1));
        const double r = spot[2] * box.width();
        DrawSparkle(p, At(box, spot[0], spot[1]), r, QColor(255, 255, 235));
    }
}

namespace {

// An angular outline on a flat base: a round one reads as a coin, not a rock.
QPolygonF RockOutline(const QRectF& box, Rng& rng) {
    constexpr int Points = 7;
    const QPointF c = box.center();
    QPolygonF outline;
    for (int i = 0; i < Points; ++i) {
        // Corners are about 0.90 radians apart and shift by at most 0.3 each, so neighbours keep a
        // gap of about 0.3 and never swap. DrawBoulder relies on this clockwise order for its
        // corner numbers.
        const double a = 2 * Pi * (i + 0.5) / Points + rng.Between(-0.3, 0.3);
        const double r = rng.Between(0.78, 1.0);
        QPointF at(c.x() + std::cos(a) * box.width() / 2 * r,
                   c.y() + std::sin(a) * box.height() / 2 * r);
        // Corners 1 and 2 pass this test whatever the jitter, and corner 0 only when it is shifted
        // far enough down, so the rock has at least two corners near the bottom of the box.
        if (std::sin(a) > 0.35) at.setY(box.bottom() - rng.Between(0, 1.2));  // rests flat
        outline << at;
    }
    return outline;
}

void DrawRockGrit(QPainter& p, const QPolygonF& outline, const QRectF& box, Rng& rng,
                  const QColor& base) {
    p.save();
    QPainterPath clip;
    clip.addPolygon(outline);
    // Intersecting keeps any clip the caller has already set, and the restore at the end removes
    // the rock's own clip again.
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        p.setBrush(Shade(base, i % 2 ? 0.55 : 1.3));
        p.drawRect(QRectF(At(box, rng.Between(0.1, 0.9), rng.Between(0.1, 0.9)), QSizeF(1, 1)));
    }
    p.setPen(QPen(Shade(base, 0.4), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {  // cracks running in from the rim
        const QPointF from = outline[static_cast<qsizetype>(rng.Range(0, 6))];
        // The bend lies 30 to 45 percent of the way to the centre, plus a small jitter, and the
        // end adds another 15 to 30 percent, so before jitter a crack stops at 75 percent at most.
        const QPointF mid = from + (box.center() - from) * rng.Between(0.3, 0.45) +
                            QPointF(rng.Between(-1.5, 1.5), rng.Between(-1.5, 1.5));
        const QPointF end = mid + (box.center() - from) * rng.Between(0.15, 0.3);
        p.drawPolyline(QPolygonF({from, mid, end}));
    }
    p.restore();
}

}  // namespace

// A rough rock: a few broad planes (light top, shaded flanks, dark underside) meeting at
// ridges, with grit and cracks.
void DrawBoulder(QPainter& p, const QRectF& box, std::uint64_t seed, const QColor& base) {
    Rng rng(seed);
    QPolygonF points = RockOutline(box, rng);  // 0..6 clockwise from the lower right
    points << At(box, rng.Between(0.26, 0.36), rng.Between(0.4, 0.5))     // 7 left ridge
           << At(box, rng.Between(0.58, 0.7), rng.Between(0.32, 0.42))    // 8 right ridge
           << At(box, rng.Between(0.48, 0.58), rng.Between(0.66, 0.76));  // 9 front
    struct Plane {
        std::array<int, 5> corners;
        int count;
        double shade;
    };
    // Corners 0 to 6 are the outline and 7 to 9 the inner points; zeros past count are padding.
    // Each inner edge belongs to two planes, for example 7-8 to top and front, and each outline
    // edge to one, so the planes cover the rock without holes. A changed corner has to change in
    // both planes.
    constexpr std::array<Plane, 5> Planes = {{
        {{4, 5, 6, 8, 7}, 5, 1.4},   // top, in the light
        {{6, 0, 8, 0, 0}, 3, 0.85},  // right flank
        {{2, 3, 4, 7, 9}, 5, 0.95},  // left flank
        {{7, 8, 0, 9, 0}, 4, 1.08},  // front
        {{0, 1, 2, 9, 0}, 4, 0.55},  // underside
    }};
    for (const Plane& plane : Planes) {
        QPolygonF poly;
        for (int i = 0; i < plane.count; ++i) {
            poly << points[plane.corners.at(static_cast<std::size_t>(i))];
        }
        const QColor colour = Shade(base, plane.shade + rng.Between(-0.04, 0.04));
        // The pen in the plane's colour closes the hairline gaps between planes.
        p.setPen(QPen(colour, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        p.drawPolygon(poly);
    }
    // Only the first seven points form the rim; the three inner ones would pull the clip and the
    // outline into the rock.
    const QPolygonF outline = points.mid(0, 7);
    DrawRockGrit(p, outline, box, rng, base);
    OutlinePolygon(p, outline, Shade(base, 0.3), 1.2);
}

void DrawSphere(QPainter& p, const QRectF& box, const QColor& base) {
    // The gradient starts up and left of the middle, which puts the bright side where the gems
    // have theirs, and the small white ellipse sits close to the same spot.
    QRadialGradient body(At(box, 0.36, 0.32), box.width() * 0.72);
    body.setColorAt(0, Shade(base, 1.5));
    body.setColorAt(0.5, base);
    body.setColorAt(1, Shade(base, 0.4));
    p.setPen(QPen(Shade(base, 0.3), 1.2));
    p.setBrush(body);
    p.drawEllipse(box);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(At(box, 0.32, 0.28), box.width() * 0.1, box.height() * 0.08);
}

void DrawRubberBall(QPainter& p, const QRectF& box, const QColor& base) {
    DrawSphere(p, box, base);
    p.save();
    QPainterPath ball;
    // The inset of 0.6 is half the sphere's 1.2 pen, so the band stops at the inner side of the
    // rim.
    ball.addEllipse(box.adjusted(0.6, 0.6, -0.6, -0.6));
    p.setClipPath(ball, Qt::IntersectClip);
    p.translate(box.center());
    p.rotate(-25);
    const double w = box.width();
    const double h = box.height();
    p.setPen(QPen(QColor(245, 240, 230), h * 0.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this runs from 30 to 150 degrees. The
    // ellipse is twice as wide as the ball, which leaves only a gentle curve in view, and the
    // arc's ends at about 0.87 w from the centre are cut off by the clip.
    p.drawArc(QRectF(-w, -h * 0.12, 2 * w, 1.6 * h), 30 * 16, 120 * 16);  // a band round the middle
    p.restore();
    p.setPen(QPen(Shade(base, 0.3), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box);
}

void DrawBody(QPainter& p, const QRectF& box, const QColor& light, const QColor& dark,
              const QColor& outline) {
    // The radius follows the longer side, so a stretched box still shades across its whole length.
    QRadialGradient body(At(box, 0.35, 0.3), std::max(box.width(), box.height()) * 0.8);
    body.setColorAt(0, light);
    body.setColorAt(1, dark);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(body);
    p.drawEllipse(box);
}

void DrawBevelBox(QPainter& p, const QRectF& box, const QColor& base, double bevel) {
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(base, 1.35));
    // Light and dark triangles meet on the diagonal from top right to bottom left; the inset
    // rectangle then hides all but a frame of width bevel. The bevel must stay below half the
    // shorter side for the face to remain.
    p.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomLeft()}));
    p.setBrush(Shade(base, 0.6));
    p.drawPolygon(QPolygonF({box.topRight(), box.bottomRight(), box.bottomLeft()}));
    p.setBrush(base);
    p.drawRect(box.adjusted(bevel, bevel, -bevel, -bevel));
}

void DrawEye(QPainter& p, QPointF centre, double radius, QPointF look) {
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 30));
    // For a look vector of length 1 the pupil moves 0.45 of the radius and is 0.55 wide from its
    // centre, so it just touches the rim: with radius 4, 1.8 + 2.2 = 4. A longer vector pushes it
    // outside.
    const QPointF pupil = centre + look * (radius * 0.45);
    p.drawEllipse(pupil, radius * 0.55, radius * 0.55);
    p.setBrush(Qt::white);
    p.drawEllipse(pupil + QPointF(-radius * 0.2, -radius * 0.22), radius * 0.18, radius * 0.18);
}

QPainterPath TextPath(const QString& text, double pixelSize) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Qt takes whole pixel sizes above 0 here, so 12.4 becomes 12 and a size below 0.5 would round
    // to an invalid 0.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

void DrawOutlinedText(QPainter& p, const QRectF& box, const QString& text, double pixelSize,
                      const QColor& fill, const QColor& outline, double outlineWidth) {
    QPainterPath path = TextPath(text, pixelSize);
    const QRectF bounds = path.boundingRect();
    // Centres the ink itself rather than the font's line box, since the path is built around a
    // baseline at y = 0.
    path.translate(box.center() - bounds.center());
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The stroke comes before the fill, which then covers its inner half: a width of 3 shows about
    // 1.5 pixels around the letters and leaves their strokes at full thickness.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

QColor KeyColour(int index) {
    static constexpr std::array<QRgb, 7> Colours = {
        qRgb(245, 210, 30),  qRgb(50, 190, 70),  qRgb(220, 45, 40),   qRgb(50, 100, 235),
        qRgb(250, 120, 190), qRgb(140, 60, 205), qRgb(200, 206, 216),
    };
    // Indexes outside the table take the nearest end, so -1 gives the first colour and 9 the last.
    return QColor(Colours.at(static_cast<std::size_t>(std::clamp(index, 0, 6))));
}

QColor DarkPixel(int x, int y) {
    // Neither colour is pure black, so a keyed Blit, which drops only 0, 0, 0, keeps these pixels.
    return PixelHash(HashName("dark", 0), x, y) > 0.96 ? QColor(14, 14, 22) : QColor(1, 1, 1);
}

void DrawCrate(QPainter& p, const QRectF& box, bool window) {
    const QColor wood(170, 116, 62);
    DrawBevelBox(p, box, Shade(wood, 0.8), 2.0);
    const QRectF inner = box.adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {  // planks
        // Each plank is 0.8 shorter than its third of the height, so the darker box behind shows
        // through as a seam.
        const QRectF plank(inner.left(), inner.top() + i * inner.height() / 3, inner.width(),
                           inner.height() / 3 - 0.8);
        p.setBrush(Shade(wood, 0.95 + 0.08 * (i % 2)));
        p.drawRect(plank);
    }
    p.setPen(QPen(Shade(wood, 0.55), 2.0));
    p.drawLine(inner.topLeft(), inner.bottomRight());
    p.setPen(QPen(Shade(wood, 0.35), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    for (const QPointF corner :
         {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 70, 76));
        p.drawEllipse(corner, 1.1, 1.1);
    }
    // The window is drawn last so that it covers the diagonal brace and the planks.
    if (window) {
        p.setPen(QPen(Shade(wood, 0.35), 1.2));
        p.setBrush(QColor(28, 22, 18));
        p.drawEllipse(box.center(), box.width() * 0.33, box.height() * 0.33);
    }
}

void DrawLightBulb(QPainter& p, QPointF centre, double r, bool lit) {
    if (lit) {
        // The glow lies under the bulb and fades to alpha 0 exactly at the radius of its ellipse,
        // so it has no visible edge.
        QRadialGradient glow(centre, r * 1.6);
        glow.setColorAt(0, QColor(255, 250, 190, 230));
        glow.setColorAt(1, QColor(255, 220, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, r * 1.6, r * 1.6);
    }
    p.setPen(QPen(QColor(40, 40, 40), 0.9));
    p.setBrush(lit ? QColor(255, 238, 115) : QColor(90, 92, 100));
    p.drawEllipse(centre, r, r * 1.04);
    // The base starts at 0.9 r, above the glass's lower end at 1.04 r, so the two overlap without
    // a gap; for r = 10 it spans 9 to 15.2 below the centre.
    const QRectF base(centre.x() - r * 0.45, centre.y() + r * 0.9, r * 0.9, r * 0.62);
    p.setBrush(QColor(160, 160, 168));
    p.drawRect(base);
    p.setPen(QPen(QColor(90, 90, 96), 0.8));
    p.drawLine(QPointF(base.left(), base.center().y()), QPointF(base.right(), base.center().y()));
}

void DrawKey(QPainter& p, const QRectF& box, const QColor& colour) {
    const QColor outline = Shade(colour, 0.35);
    const double h = box.height();
    const QRectF bow(box.left(), box.center().y() - h * 0.3, h * 0.6, h * 0.6);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(colour);
    QPainterPath key;
    key.addEllipse(bow);
    // The shaft starts one pixel inside the bow so the shapes overlap. The box must be wider than
    // 0.6 of its height, or no room is left for the shaft.
    key.addRect(QRectF(bow.right() - 1, box.center().y() - h * 0.09, box.right() - bow.right() + 1,
                       h * 0.18));
    key.addRect(QRectF(box.right() - h * 0.22, box.center().y(), h * 0.12, h * 0.28));
    key.addRect(QRectF(box.right() - h * 0.48, box.center().y(), h * 0.12, h * 0.2));
    // Winding fill keeps the overlaps solid, and simplified() merges the parts into one shape, so
    // the pen draws no lines where shaft, teeth and bow meet.
    key.setFillRule(Qt::WindingFill);
    p.drawPath(key.simplified());
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(colour, 0.25));
    p.drawEllipse(bow.center(), h * 0.11, h * 0.11);
    p.setPen(QPen(Shade(colour, 1.6), 1.0));
    p.drawArc(bow.adjusted(1.5, 1.5, -1.5, -1.5), 90 * 16, 80 * 16);
}

}  // namespace grubnik::tools
