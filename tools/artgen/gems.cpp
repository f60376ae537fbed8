// Gem sheets: loose, fixed, crated and walled-in gems with their sparkles, gems hidden in
// ground, and the glass block with its shattering and crushing.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// Paints the gem and glass sheets. The loose, fixed, crated and walled-in painters share one
// scheme: draw the setting first, then lay DrawGem over it in a box scaled to fit, passing the
// frame number on so that the sparkles match across the variants. Hidden gems fill the ground
// pixel by pixel before the tip is painted, and the three glass sheets share one block painter.
// Small wrappers bind a gem to each painter so that GemRecipes can list them by resource name.
QRectF GemBox(Gem gem, double scale) {
    const QPointF centre(12, 12);
    // The diamond is wider than tall and the other two are taller than wide. The last branch
    // catches every other value, so a new gem kind would get the ruby's box unless it is added
    // here.
    const QSizeF size = gem == Gem::Diamant   ? QSizeF(21, 18)
                        : gem == Gem::Smaragd ? QSizeF(16, 20)
                                              : QSizeF(18, 21);
    // Scaling keeps the box centred: the diamond at 0.55 is 11.55 by 9.9, so it starts at x =
    // 6.225 and y = 7.05.
    const QSizeF s = size * scale;
    return QRectF(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height());
}

// Frame 0 rests; 1..2 and 3..4 are the two sparkles (a glint that flares up); 5..8 twinkle
// while the gem falls.
void DrawLooseGem(SheetCanvas& c, Gem gem) {
    c.PaintAll([gem](QPainter& p, int f) { DrawGem(p, gem, GemBox(gem, 1.0), f); });
}

// Fixed gem: set in a dark iron mount on a small stone foot.
void DrawFixedGem(SheetCanvas& c, Gem gem) {
    c.PaintAll([gem](QPainter& p, int f) {
        p.setPen(QPen(QColor(30, 30, 36), 1.0));
        p.setBrush(QColor(96, 96, 108));
        p.drawRoundedRect(QRectF(3, 18, 18, 5.5), 2, 2);
        p.setBrush(QColor(70, 72, 84));
        p.drawPolygon(
            QPolygonF({QPointF(6, 18), QPointF(18, 18), QPointF(15, 14), QPointF(9, 14)}));
        // Raised by 3 so that the foot stays visible while the gem still sits in the mount, whose
        // top is at y = 14. The emerald, 15.6 tall here, ends at y = 16.8.
        DrawGem(p, gem, GemBox(gem, 0.78).translated(0, -3), f);
    });
}

void DrawCratedGem(SheetCanvas& c, Gem gem) {
    c.PaintAll([gem](QPainter& p, int f) {
        DrawCrate(p, QRectF(0.5, 0.5, 23, 23), true);
        // At 0.55 the longest gem side is 11.55, about half the crate, which leaves the boards
        // visible around it.
        DrawGem(p, gem, GemBox(gem, 0.55), f);
    });
}

// Gem in a wall: black (the key) wherever the wall tile below must show.
void DrawGemMask(SheetCanvas& c, Gem gem) {
    c.PaintAll([gem](QPainter& p, int f) {
        p.setPen(QPen(QColor(20, 18, 16), 1.6));
        // Dark but not black: black is the key, so a black disc would let the wall show through
        // behind the gem.
        p.setBrush(QColor(40, 36, 34));
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        DrawGem(p, gem, GemBox(gem, 0.72), f);
    });
}

// Gems hidden in ground: snow 0..3, earth 4..7, grass 8..11; a shiny tip peeks out.
void DrawVerstObjekte(SheetCanvas& c) {
    // Order must match the frame groups: f / 4 turns 0..3 into 0, 4..7 into 1 and 8..11 into 2. A
    // thirteenth frame would make at() throw.
    constexpr std::array<Terrain, 3> Grounds = {Terrain::Snow, Terrain::Earth, Terrain::Grass};
    for (int f = 0; f < c.Frames(); ++f) {
        const Terrain ground = Grounds.at(static_cast<std::size_t>(f / 4));
        // Includes the frame, so the four pictures of one ground get separate seeds.
        const std::uint64_t seed = HashName("BM_VERSTOBJEKTE", f);
        // Must come before Paint, or the ground would overwrite the gem.
        c.FillPixels(f, 0, [&](int x, int y) { return TerrainPixel(ground, seed, x, y); });
        Rng rng("hidden", f);
        c.Paint(f, [&](QPainter& p) {
            const QPointF at(rng.Between(8, 16), rng.Between(9, 15));
            const GemLook look{QColor(255, 255, 250), QColor(200, 215, 230), QColor(120, 135, 160),
                               QColor(60, 66, 80)};
            // Confines the shift and rotation to the gem. The sparkle below uses cell coordinates
            // again and stays upright.
            p.save();
            p.translate(at);
            p.rotate(rng.Between(-30, 30));
            DrawGemCut(p, Gem::Diamant, look, QRectF(-5, -4, 10, 8), 0);
            p.restore();
            DrawSparkle(p, at + QPointF(3, -3), 3.2, QColor(255, 250, 200));
        });
    }
}

// Places all highlights relative to the box, so DrawGlasPress can pass a flattened one and keep
// the same look.
void DrawGlassBlock(QPainter& p, const QRectF& box) {
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0, QColor(200, 240, 255));
    body.setColorAt(0.5, QColor(110, 190, 225));
    body.setColorAt(1, QColor(50, 110, 160));
    p.setPen(QPen(QColor(30, 70, 110), 1.2));
    p.setBrush(body);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QPen(QColor(235, 250, 255), 1.2));
    // An 18 by 18 box leaves 12 by 12 inside, so the top highlight is 8 long and the left one 7.
    const QRectF inner = box.adjusted(3, 3, -3, -3);
    p.drawLine(inner.topLeft(), inner.topRight() - QPointF(4, 0));
    p.drawLine(inner.topLeft(), inner.bottomLeft() - QPointF(0, 5));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.drawLine(QPointF(inner.left() + 3, inner.bottom() - 2),
               QPointF(inner.right() - 2, inner.top() + 3));
}

void DrawGlas(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const QRectF box(3, 3, 18, 18);
        DrawGlassBlock(p, box);
        // Each row holds x, y and sparkle size. The first two pairs keep their spot and grow from
        // 3.5 to 6, which makes the glint flare up; the last four are single twinkles.
        constexpr std::array<std::array<double, 3>, 8> Glints = {{
            {7, 7, 3.5},
            {7, 7, 6},
            {17, 9, 3.5},
            {17, 9, 6},
            {12, 12, 4.5},
            {7, 15, 4},
            {16, 6, 5},
            {12, 17, 4},
        }};
        // Frame 0 shows the plain block, so frame f uses row f - 1 and the sheet can have nine
        // frames at most.
        if (f > 0) {
            const auto& g = Glints.at(static_cast<std::size_t>(f - 1));
            DrawSparkle(p, QPointF(g[0], g[1]), g[2], QColor(255, 255, 240));
        }
    });
}

// Shards fly apart and fade (frame 0 the whole block).
void DrawGlasKlirr(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        if (f == 0) {
            DrawGlassBlock(p, QRectF(3, 3, 18, 18));
            return;
        }
        // The seed is the same for every frame, so shard i gets the same direction, start and size
        // each time and appears to fly on. A random draw that depended on f would break these
        // paths.
        Rng rng("shards", 0);
        const double spread = f * 1.6;
        for (int i = 0; i < 10; ++i) {
            const double a = rng.Between(0, 2 * std::numbers::pi);
            const double r = rng.Between(2, 8) + spread;
            // Besides the outward flight, every shard sinks by 0.6 per frame, as if falling.
            const QPointF at(12 + std::cos(a) * r, 12 + std::sin(a) * r + f * 0.6);
            // Shards shrink as they fly but never below 1: one that starts at 2.5 would be 0.75 at
            // f = 5 and is held at 1.
            const double s = std::max(1.0, rng.Between(2.5, 4.5) - f * 0.35);
            p.setPen(QPen(QColor(30, 70, 110), 0.7));
            p.setBrush(i % 2 ? QColor(170, 225, 250) : QColor(110, 190, 225));
            p.drawPolygon(QPolygonF({at, at + QPointF(s, s * 0.4), at + QPointF(s * 0.3, s)}));
        }
    });
}

// The block is pressed flat and cracks.
void DrawGlasPress(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const double h = 18 - f * 2.1;
        const double w = 18 + f * 0.8;
        // The top is derived from the height, so the lower edge stays at y = 21 while the block
        // sinks. At f = 4 it is 9.6 high and 21.2 wide.
        const QRectF box(12 - w / 2, 21 - h, w, h);
        DrawGlassBlock(p, box);
        p.setPen(QPen(QColor(240, 250, 255), 0.9));
        for (int i = 0; i < f; ++i) {
            // Frame f has f cracks that split the width evenly, at one third and two thirds for f
            // = 2. They lean left and right in turn.
            const double x = box.left() + (i + 1) * box.width() / (f + 1);
            p.drawLine(QPointF(x, box.top() + 1), QPointF(x + (i % 2 ? 2 : -2), box.bottom() - 1));
        }
    });
}

// These twelve wrappers each fix one gem, because the recipe table lists painters that take only
// the canvas.
void DrawDiamant(SheetCanvas& c) {
    DrawLooseGem(c, Gem::Diamant);
}
void DrawSmaragd(SheetCanvas& c) {
    DrawLooseGem(c, Gem::Smaragd);
}
void DrawRubin(SheetCanvas& c) {
    DrawLooseGem(c, Gem::Rubin);
}
void DrawDiamantF(SheetCanvas& c) {
    DrawFixedGem(c, Gem::Diamant);
}
void DrawSmaragdF(SheetCanvas& c) {
    DrawFixedGem(c, Gem::Smaragd);
}
void DrawRubinF(SheetCanvas& c) {
    DrawFixedGem(c, Gem::Rubin);
}
void DrawDiamantK(SheetCanvas& c) {
    DrawCratedGem(c, Gem::Diamant);
}
void DrawSmaragdK(SheetCanvas& c) {
    DrawCratedGem(c, Gem::Smaragd);
}
void DrawRubinK(SheetCanvas& c) {
    DrawCratedGem(c, Gem::Rubin);
}
void DrawDiamantM(SheetCanvas& c) {
    DrawGemMask(c, Gem::Diamant);
}
void DrawSmaragdM(SheetCanvas& c) {
    DrawGemMask(c, Gem::Smaragd);
}
void DrawRubinM(SheetCanvas& c) {
    DrawGemMask(c, Gem::Rubin);
}

}  // namespace

// Frame counts are not given here, but DrawVerstObjekte relies on at most twelve frames and
// DrawGlas on nine.
std::vector<SheetRecipe> GemRecipes() {
    return {
        {"BM_DIAMANT", DrawDiamant},
        {"BM_SMARAGD", DrawSmaragd},
        {"BM_RUBIN", DrawRubin},
        {"BM_DIAMANT_F", DrawDiamantF},
        {"BM_SMARAGD_F", DrawSmaragdF},
        {"BM_RUBIN_F", DrawRubinF},
        {"BM_DIAMANT_K", DrawDiamantK},
        {"BM_SMARAGD_K", DrawSmaragdK},
        {"BM_RUBIN_K", DrawRubinK},
        {"BM_DIAMANT_M", DrawDiamantM},
        {"BM_SMARAGD_M", DrawSmaragdM},
        {"BM_RUBIN_M", DrawRubinM},
        {"BM_VERSTOBJEKTE", DrawVerstObjekte},
        {"BM_GLAS", DrawGlas},
        {"BM_GLAS_KLIRR", DrawGlasKlirr},
        {"BM_GLAS_PRESS", DrawGlasPress},
    };
}

}  // namespace grubnik::tools
