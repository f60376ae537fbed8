// Shaped wall pieces: arches, large curves and wall spikes. Each piece is a wall texture cut to
// an outline; the outline follows the surface along which falling things roll off.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

namespace grubnik::tools {

namespace {

// Builds three sheets of wall pieces from vector outlines given in pixels of a single cell, x to
// the right and y downwards. The draw functions make paths by adding, subtracting and mirroring
// ellipses and polygons, then pass them to FillShape, which lays a wall texture inside and draws a
// dark edge. Many outlines run past the cell on purpose, so that an edge shows only where the
// piece has a real surface. Spiked frames are painted in two layers, first the wall strip and then
// the metal. ArchRecipes hands the draw functions out by sheet name.
const QRectF CellRect(0, 0, Cell, Cell);

void FillShape(SheetCanvas& c, int frame, const QPainterPath& shape, WallKind kind, int variant) {
    const QImage texture = WallTile(kind, variant);
    c.Paint(frame, [&](QPainter& p) {
        // The fill is cut to the cell because ellipses such as the one centred at (24, 24) with
        // radius 24 reach far beyond it.
        const QPainterPath clipped = shape.intersected([] {
            QPainterPath cell;
            cell.addRect(CellRect);
            return cell;
        }());
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(texture));
        p.drawPath(clipped);
        // The edge colour comes from the texture's own middle pixel, so it suits each wall kind
        // without a colour table.
        p.setPen(QPen(Shade(texture.pixelColor(12, 12), 0.4), 1.2));
        p.setBrush(Qt::NoBrush);
        // Strokes the uncut shape: stroking the clipped one would also draw lines along the cell
        // border, visible as seams between neighbouring pieces.
        p.drawPath(shape);
    });
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath CellPath() {
    QPainterPath path;
    // Two pixels of margin keep the 1.2 wide pen outside the cell.
    path.addRect(CellRect.adjusted(-2, -2, 2, 2));  // edges of the cell are not outlined
    return path;
}

QPainterPath Mirror(const QPainterPath& path) {
    QTransform flip;
    // Points are scaled first and moved second, so x becomes Cell - x and an ellipse centred at x
    // = 24 ends up at 0. With the two calls swapped, the result would lie left of the cell.
    flip.translate(Cell, 0);
    flip.scale(-1, 1);
    return flip.map(path);
}

QPainterPath Dome() {
    QPainterPath path = Ellipse(12, 12, 12, 12);
    path.addRect(QRectF(0, 12, 24, 14));
    // Merges circle and rectangle into one outline. Left apart, their overlap would be a hole
    // under the path's default odd-even fill, and the inner edges would be stroked.
    return path.simplified();
}

// Frames of BM_BOGEN: 0/1 slopes to the left/right, 4 dome, 2/3/5 their fixed forms, 6..8
// arch supports, 9..11 fixed supports, 12 knob, 13..16 halves of a wide dome (alone or
// joined), 17 keystone, 18..21 halves of a wide arch opening.
void DrawBogen(SheetCanvas& c) {
    // Only the upper left quarter of this circle falls in the cell: a curve from (0, 24) up to
    // (24, 0).
    const QPainterPath slopeLeft = Ellipse(24, 24, 24, 24);
    const QPainterPath cellPath = CellPath();
    const QPainterPath supportLeft = cellPath.subtracted(Ellipse(26, 26, 15, 15));
    const QPainterPath supportMiddle = cellPath.subtracted(Ellipse(12, 26, 11, 13));
    const QPainterPath wideLeft = Ellipse(24, 26, 24, 22);
    const QPainterPath wideArchLeft = cellPath.subtracted(Ellipse(26, 26, 18, 15));
    FillShape(c, 0, slopeLeft, WallKind::Sandstone, 0);
    FillShape(c, 1, Mirror(slopeLeft), WallKind::Sandstone, 1);
    FillShape(c, 2, slopeLeft, WallKind::Steel, 0);
    FillShape(c, 3, Mirror(slopeLeft), WallKind::Steel, 1);
    FillShape(c, 4, Dome(), WallKind::Sandstone, 2);
    FillShape(c, 5, Dome(), WallKind::Steel, 2);
    FillShape(c, 6, supportLeft, WallKind::Sandstone, 3);
    FillShape(c, 7, supportMiddle, WallKind::Sandstone, 4);
    FillShape(c, 8, Mirror(supportLeft), WallKind::Sandstone, 5);
    FillShape(c, 9, supportLeft, WallKind::Steel, 3);
    FillShape(c, 10, supportMiddle, WallKind::Steel, 4);
    FillShape(c, 11, Mirror(supportLeft), WallKind::Steel, 5);
    FillShape(c, 12, Ellipse(12, 24, 11, 14), WallKind::Sandstone, 6);
    FillShape(c, 13, wideLeft.intersected(Ellipse(12, 24, 30, 24)), WallKind::Sandstone, 7);
    FillShape(c, 14, Mirror(wideLeft), WallKind::Sandstone, 8);
    FillShape(c, 15, wideLeft.united(Ellipse(48, 26, 24, 22)), WallKind::Sandstone, 9);
    FillShape(c, 16, Mirror(wideLeft.united(Ellipse(48, 26, 24, 22))), WallKind::Sandstone, 10);
    QPainterPath keystone;
    keystone.addPolygon(
        QPolygonF({QPointF(2, 0), QPointF(22, 0), QPointF(17, 24), QPointF(7, 24)}));
    // addPolygon leaves the path open; without closing it the last side, from (7, 24) to (2, 0),
    // would get no edge line.
    keystone.closeSubpath();
    FillShape(c, 17, keystone, WallKind::Sandstone, 11);
    FillShape(c, 18, wideArchLeft, WallKind::Sandstone, 12);
    FillShape(c, 19, Mirror(wideArchLeft), WallKind::Sandstone, 13);
    // The opening starts at x = 30 - 18 = 12 instead of 26 - 18 = 8, which leaves a pillar four
    // pixels thicker than in frames 18 and 19.
    FillShape(c, 20, cellPath.subtracted(Ellipse(30, 26, 18, 15)), WallKind::Sandstone, 14);
    FillShape(c, 21, Mirror(cellPath.subtracted(Ellipse(30, 26, 18, 15))), WallKind::Sandstone, 15);
}

// Large curves two cells high: convex ones (things roll over their top) and concave ones
// (things slide down into them). Frames 8..15 repeat 0..7 in blue stone.
void DrawBogen2(SheetCanvas& c) {
    const QPainterPath cellPath = CellPath();
    // Upper and lower cell show the same ellipse, its centre moved up by 24 for the lower one.
    // Both curves therefore meet at the seam at x = 24 - 24 * sqrt(0.75), about 3.2. Change the
    // two together; the concave pair works the same way with centres 0 and -24.
    const QPainterPath convexUpper = Ellipse(24, 48, 24, 48);
    const QPainterPath convexLower = Ellipse(24, 24, 24, 48);
    const QPainterPath concaveUpper = cellPath.subtracted(Ellipse(24, 0, 24, 48));
    const QPainterPath concaveLower = cellPath.subtracted(Ellipse(24, -24, 24, 48));
    for (int set = 0; set < 2; ++set) {
        const WallKind kind = set == 0 ? WallKind::Sandstone : WallKind::Block;
        const int base = set * 8;
        FillShape(c, base + 0, convexUpper, kind, base + 0);
        FillShape(c, base + 1, Mirror(convexUpper), kind, base + 1);
        FillShape(c, base + 2, convexLower, kind, base + 2);
        FillShape(c, base + 3, Mirror(convexLower), kind, base + 3);
        FillShape(c, base + 4, concaveUpper, kind, base + 4);
        FillShape(c, base + 5, Mirror(concaveUpper), kind, base + 5);
        FillShape(c, base + 6, concaveLower, kind, base + 6);
        FillShape(c, base + 7, Mirror(concaveLower), kind, base + 7);
    }
}

// Divides the width evenly, so three spikes are 8 pixels wide each. Upright ones stand on y = 14,
// the top of the strip from SpikeBase, and a height above 14 would leave the cell; a height of 13
// puts the tip at y = 1.
void AddSpikes(SheetCanvas& c, int frame, int count, double height, bool pointDown) {
    c.Paint(frame, [&](QPainter& p) {
        const double w = 24.0 / count;
        for (int i = 0; i < count; ++i) {
            const double x0 = i * w;
            const double baseY = pointDown ? 0 : 24 - 10;
            const double tipY = pointDown ? height : baseY - height;
            QLinearGradient metal(x0, 0, x0 + w, 0);
            metal.setColorAt(0, QColor(230, 236, 245));
            metal.setColorAt(1, QColor(90, 100, 115));
            p.setPen(QPen(QColor(40, 44, 54), 0.9));
            p.setBrush(metal);
            p.drawPolygon(QPolygonF({QPointF(x0 + 0.5, baseY), QPointF(x0 + w - 0.5, baseY),
                                     QPointF(x0 + w / 2, tipY)}));
        }
    });
}

// The strip is 10 pixels thick, a number AddSpikes repeats in its baseY.
void SpikeBase(SheetCanvas& c, int frame, WallKind kind, int variant, bool top) {
    QPainterPath base;
    base.addRect(top ? QRectF(0, 0, 24, 10) : QRectF(0, 14, 24, 10));
    FillShape(c, frame, base, kind, variant);
}

// Frames of BM_MAUERSPITZEN: 0 spike on bricks, 1 on steel, 2 a row of spikes, 3 hanging
// spikes, 4/5 half spikes, 6..9 slopes at 45 degrees, 10..13 the slopes in blue stone.
void DrawMauerspitzen(SheetCanvas& c) {
    SpikeBase(c, 0, WallKind::Brick, 50, false);
    AddSpikes(c, 0, 1, 13, false);
    SpikeBase(c, 1, WallKind::Steel, 5, false);
    AddSpikes(c, 1, 1, 13, false);
    SpikeBase(c, 2, WallKind::Brick, 51, false);
    AddSpikes(c, 2, 3, 10, false);
    SpikeBase(c, 3, WallKind::Brick, 52, true);
    // Hanging spikes start at y = 0, in front of the strip, so the strip must be painted first or
    // it would cover their upper 10 pixels. Of the 22 pixels, 12 show below it.
    AddSpikes(c, 3, 3, 22, true);
    SpikeBase(c, 4, WallKind::Brick, 53, false);
    AddSpikes(c, 4, 2, 11, false);
    SpikeBase(c, 5, WallKind::Steel, 6, false);
    AddSpikes(c, 5, 2, 11, false);
    QPainterPath slopeLeft;
    // Corners lie a pixel outside the cell to keep the bottom edge line out of the picture.
    slopeLeft.addPolygon(QPolygonF({QPointF(24, -1), QPointF(25, 25), QPointF(-1, 25)}));
    slopeLeft.closeSubpath();
    QPainterPath overhang;
    overhang.addPolygon(QPolygonF({QPointF(-1, -1), QPointF(25, -1), QPointF(-1, 25)}));
    overhang.closeSubpath();
    for (int set = 0; set < 2; ++set) {
        const WallKind kind = set == 0 ? WallKind::Brick : WallKind::Block;
        const int base = 6 + set * 4;
        // The variant follows the frame number, giving 66 to 69 for the brick slopes and 70 to 73
        // for the blue ones.
        FillShape(c, base + 0, slopeLeft, kind, 60 + base);
        FillShape(c, base + 1, Mirror(slopeLeft), kind, 61 + base);
        FillShape(c, base + 2, overhang, kind, 62 + base);
        FillShape(c, base + 3, Mirror(overhang), kind, 63 + base);
    }
}

}  // namespace

// The draw functions address frames up to 21, 15 and 13, so their sheets need at least 22, 16 and
// 14 frames.
std::vector<SheetRecipe> ArchRecipes() {
    return {
        {"BM_BOGEN", DrawBogen},
        {"BM_BOGEN2", DrawBogen2},
        {"BM_MAUERSPITZEN", DrawMauerspitzen},
    };
}

}  // namespace grubnik::tools
