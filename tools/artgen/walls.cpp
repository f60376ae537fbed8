// Wall sheets: the background and wall tiles, darkness, the growing wall, magic walls, the
// filter, colour tiles and posters.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// Draws the wall sheets frame by frame onto a SheetCanvas. Each Draw function usually puts a
// finished tile from WallTile into a frame first and then paints details over it; some fill pixels
// or paint a frame directly. WallRecipes pairs each sheet's name with its Draw function, while
// MauerTile runs one of them on a sheet of its own to return a single frame. The frame numbers are
// fixed positions in the sheet, so moving one changes which picture a number stands for.
void PutWall(SheetCanvas& c, int frame, WallKind kind, int variant) {
    c.Put(frame, 0, WallTile(kind, variant));
}

// Chips and cracks that make the brick variants differ.
void WearBrick(SheetCanvas& c, int frame, int variant) {
    // Seeded by the variant, so a variant keeps its wear from run to run. Chips and crack draw
    // from the same sequence: an extra draw before the crack would move it.
    Rng rng("brick wear", variant);
    c.Paint(frame, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Two to four chips, depending on the variant.
        for (int i = 0; i < 2 + variant % 3; ++i) {
            p.setBrush(QColor(96, 44, 34));
            p.drawRect(QRectF(rng.Range(1, 21), rng.Range(1, 21), 2, 1));
        }
        if (variant % 3 == 2) {
            p.setPen(QPen(QColor(60, 30, 26), 0.9));
            // For x from 6 to 18 the crack stays between columns 5 and 20, inside the tile.
            const double x = rng.Between(6, 18);
            p.drawPolyline(QPolygonF(
                {QPointF(x, 0), QPointF(x + 2, 5), QPointF(x - 1, 10), QPointF(x + 1, 14)}));
        }
    });
}

// A connecting wall piece: free ends (no neighbour) are rounded off.
void PutJoinedBlock(SheetCanvas& c, int frame, bool roundLeft, bool roundRight, int variant) {
    QImage tile = WallTile(WallKind::Block, variant);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QPainterPath keep;
    // On a joined side the shape reaches 10 pixels past the tile, more than the corner radius of
    // 7, so its rounded corners fall outside and that edge runs straight. Rounded only on the left
    // it spans 0 to 34, only on the right -10 to 24.
    keep.addRoundedRect(
        QRectF(roundLeft ? 0 : -10, 0, 24 + (roundLeft ? 0 : 10) + (roundRight ? 0 : 10), 24), 7,
        7);
    p.fillPath(keep, Qt::black);
    // Drawing on the tile has to be finished before the tile is handed to the sheet.
    p.end();
    c.Put(frame, 0, tile);
    // The outline follows the same shape. On the joined side its end lies outside the tile, so no
    // line separates the piece from its neighbour. Middle pieces get no outline at all.
    if (roundLeft || roundRight) {
        c.Paint(frame, [&](QPainter& q) {
            q.setPen(QPen(QColor(60, 66, 84), 1.2));
            q.setBrush(Qt::NoBrush);
            q.drawPath(keep);
        });
    }
}

void DrawMauern(SheetCanvas& c) {
    // Frame 0 stays transparent: it is the pure black background of every cell.
    PutWall(c, 1, WallKind::Brick, 20);
    PutWall(c, 2, WallKind::Brick, 21);
    PutWall(c, 3, WallKind::Granite, 0);
    for (int f = 4; f <= 10; ++f) {
        PutWall(c, f, WallKind::Brick, f - 4);
        WearBrick(c, f, f - 4);
    }
    // Variants 0 to 6; the welded seam of PaintSteel thus appears on frames 12 and 15.
    for (int f = 11; f <= 17; ++f) PutWall(c, f, WallKind::Steel, f - 11);
    // A single block, then the left end, the right end and seven middle pieces.
    PutJoinedBlock(c, 18, true, true, 0);
    PutJoinedBlock(c, 19, true, false, 1);
    PutJoinedBlock(c, 20, false, true, 2);
    for (int f = 21; f <= 27; ++f) PutJoinedBlock(c, f, false, false, f - 21);
}

// Frame 0 the dark look (nearly invisible), 1 and 2 the lit looks of the two kinds.
void DrawUnsichtbar(SheetCanvas& c) {
    c.FillPixels(0, 0, DarkPixel);
    // The same pictures as frames 11 and 24 of the wall sheet, so a lit wall looks like an
    // ordinary one.
    PutWall(c, 1, WallKind::Steel, 0);
    PutJoinedBlock(c, 2, false, false, 3);
}

// Row 0 the grown wall; rows 1..4 its growth to the right, downwards, to the left, upwards.
void DrawWachsmauer(SheetCanvas& c) {
    for (int f = 0; f < 8; ++f) c.Put(f, 0, WallTile(WallKind::Growing, f));
    for (int row = 1; row <= 4; ++row) {
        for (int f = 0; f < 8; ++f) {
            // Same variant as row 0 of this column, so the growing part shows the very bricks of
            // the grown wall. It is made once per frame, outside the function that runs for each
            // pixel.
            const QImage full = WallTile(WallKind::Growing, f);
            const double reach = (f + 1) * 3.0;
            c.FillPixels(f, row, [&](int x, int y) {
                // Distance from the edge where the growth starts, in the order of rows 1 to 4; the
                // index row - 1 below depends on this order.
                const std::array<int, 4> depth = {x, y, Cell - 1 - x, Cell - 1 - y};
                const int along = row % 2 == 1 ? y : x;
                // The bands of 8 pixels match the brick height of the growing wall. In frame 3 the
                // reach is 12: the first and third band show depths 0 to 13, the middle one 0 to
                // 10.
                const double rough = (along / 8) % 2 == 0 ? 1.5 : -1.5;  // staggered courses
                if (depth.at(static_cast<std::size_t>(row - 1)) > reach + rough) {
                    return QColor(0, 0, 0, 0);
                }
                return full.pixelColor(x, y);
            });
        }
    }
}

// Magic walls: coloured bricks with a band of light that runs along the frames.
void DrawMagicWall(SheetCanvas& c, const QColor& glow, int variantBase) {
    for (int f = 0; f < c.Frames(); ++f) {
        // One variant for all frames: the bricks stand still and only the light moves.
        QImage tile = WallTile(WallKind::Magic, variantBase);
        const QColor tint = Mix(QColor(80, 70, 140), glow, 0.35);
        for (int y = 0; y < Cell; ++y) {
            for (int x = 0; x < Cell; ++x) {
                const QColor px = tile.pixelColor(x, y);
                // Each frame advances the wave by a quarter turn, so the light repeats after four
                // frames. The band runs along the diagonals and moves towards the lower left.
                const double wave = 0.5 + 0.5 * std::sin((x - y) * 0.5 + f * std::numbers::pi / 2);
                QColor out = Mix(px, tint, 0.45);
                // Picks out the mortar: its base colour (36, 30, 64) has a lightness of 47, the
                // brick's (92, 80, 150) has 115. The joints pulse with the glow while the bricks
                // keep a steady tint. A change of these colours in PaintMagic needs a new look at
                // this limit.
                if (px.lightness() < 60) out = Mix(QColor(30, 20, 50), glow, wave * 0.9);
                tile.setPixelColor(x, y, out);
            }
        }
        c.Put(f, 0, tile);
        c.Paint(f, [&](QPainter& p) {
            // Frames 0 to 3 place the sparkle at x = 4, 9, 14 and 19, alternating between y = 5
            // and 17; a fifth frame would put it on the tile's edge.
            DrawSparkle(p, QPointF(4 + 5 * f, 5 + (f % 2) * 12), 3.0, Shade(glow, 1.4));
        });
    }
}

void DrawMagicWall1(SheetCanvas& c) {
    DrawMagicWall(c, QColor(120, 150, 255), 1);
}
void DrawMagicWall2(SheetCanvas& c) {
    DrawMagicWall(c, QColor(90, 230, 170), 2);
}
void DrawMagicWall3(SheetCanvas& c) {
    DrawMagicWall(c, QColor(255, 190, 70), 3);
}

// A sieve in a steel frame; the grains in the holes move down frame by frame.
void DrawFilter(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        DrawBevelBox(p, QRectF(0, 0, 24, 24), QColor(110, 118, 130), 2.5);
        p.setPen(Qt::NoPen);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const QRectF hole(4 + x * 4.2, 4 + y * 4.2, 3, 3);
                p.setBrush(QColor(24, 26, 36));
                p.drawRect(hole);
                // Fills four of the sixteen holes, one in each row and column; the pattern repeats
                // after four frames.
                if ((x + y + f) % 4 == 0) {
                    p.setBrush(QColor(230, 200, 120));
                    p.drawEllipse(hole.center() + QPointF(0, (f % 2) * 0.8 - 0.4), 1.1, 1.1);
                }
            }
        }
    });
}

// Six colour tiles: 1 yellow, 2 green, 3 red, 4 blue, 5 orange, 6 lilac.
void DrawFarben(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Colour numbers start at 1, frames at 0.
        const QColor base = ColourNumber(f + 1);
        DrawBevelBox(p, QRectF(0, 0, 24, 24), base, 2.5);
        QLinearGradient sheen(0, 0, 24, 24);
        sheen.setColorAt(0, WithAlpha(Qt::white, 60));
        sheen.setColorAt(1, WithAlpha(Qt::black, 40));
        // Inset by the bevel width of 2.5, so the sheen leaves the raised edge alone.
        p.fillRect(QRectF(2.5, 2.5, 19, 19), sheen);
    });
}

// Declared ahead because DrawPlakat uses it before its definition.
void DrawPosterMotif(QPainter& p, int motif);

// Posters on a wall: nine different motifs.
void DrawPlakat(SheetCanvas& c) {
    for (int f = 0; f < c.Frames(); ++f) {
        // Variants from 30 up give the posters brickwork that the wall sheet does not use.
        PutWall(c, f, WallKind::Brick, 30 + f);
        c.Paint(f, [&](QPainter& p) {
            p.setPen(QPen(QColor(120, 110, 90), 0.8));
            p.setBrush(QColor(236, 226, 196));
            p.drawRect(QRectF(3.5, 2.5, 17, 19));
            DrawPosterMotif(p, f);
        });
    }
}

void DrawPosterMotif(QPainter& p, int motif) {
    // Lies 1.5 pixels inside the poster's paper on all sides; the motifs shrink it further to suit
    // their shape.
    const QRectF inner(5, 4, 14, 16);
    // Higher frame numbers start over with the first motif.
    switch (motif % 9) {
        case 0:
            DrawGem(p, Gem::Diamant, inner.adjusted(1, 3, -1, -3), 0);
            break;
        case 1:
            DrawGem(p, Gem::Smaragd, inner.adjusted(2, 2, -2, -2), 0);
            break;
        case 2:
            DrawGem(p, Gem::Rubin, inner.adjusted(1, 2, -1, -2), 0);
            break;
        case 3:
            DrawBoulder(p, inner.adjusted(1, 2, -1, -2), 7, QColor(140, 130, 120));
            break;
        case 4:
            DrawOutlinedText(p, inner, "!", 14, QColor(220, 40, 30), QColor(90, 10, 10), 1.5);
            break;
        case 5:
            DrawOutlinedText(p, inner, "?", 14, QColor(40, 90, 220), QColor(10, 30, 90), 1.5);
            break;
        case 6:
            DrawKey(p, inner.adjusted(0, 4, 0, -4), ColourNumber(1));
            break;
        case 7:
            DrawSphere(p, inner.adjusted(2, 3, -2, -3), QColor(220, 60, 60));
            break;
        default:
            DrawOutlinedText(p, inner, "3", 14, QColor(40, 160, 60), QColor(10, 60, 20), 1.5);
            break;
    }
}

}  // namespace

// Draws the whole sheet to return one frame, so a caller that needs many should not call it in a
// loop. The 28 columns must cover the last frame DrawMauern fills, which is 27.
QImage MauerTile(int frame) {
    SheetCanvas sheet(28, 1);
    DrawMauern(sheet);
    return sheet.FrameImage(frame);
}

std::vector<SheetRecipe> WallRecipes() {
    return {
        {"BM_MAUERN", DrawMauern},         {"BM_UNSICHTBAR", DrawUnsichtbar},
        {"BM_WACHSMAUER", DrawWachsmauer}, {"BM_MAGICWALL1", DrawMagicWall1},
        {"BM_MAGICWALL2", DrawMagicWall2}, {"BM_MAGICWALL3", DrawMagicWall3},
        {"BM_FILTER", DrawFilter},         {"BM_FARBEN", DrawFarben},
        {"BM_PLAKAT", DrawPlakat},
    };
}

}  // namespace grubnik::tools
