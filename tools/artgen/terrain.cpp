// Soft ground sheets: snow, earth, grass, gravel, quicksand, rock, mushrooms, icicles, hard ice,
// growing grass and the soft-edge masks drawn over terrain cells.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace grubnik::tools {

namespace {

// Fills each frame with its own variant of one terrain. The seed comes from the sheet name and the
// frame number, so changing the name passed in changes the pattern of the whole sheet.
void FillTerrainFrames(SheetCanvas& c, Terrain kind, std::string_view name) {
    for (int f = 0; f < c.Frames(); ++f) {
        const std::uint64_t seed = HashName(name, f);
        c.FillPixels(f, 0, [&](int x, int y) { return TerrainPixel(kind, seed, x, y); });
    }
}

void DrawSchnee(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Snow, "BM_SCHNEE");
}
void DrawKieselFest(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Gravel, "BM_KIESELFEST");
}
void DrawTreibsand(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Quicksand, "BM_TREIBSAND");
}
void DrawFelsen(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Rock, "BM_FELSEN");
}

void DrawErde(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Earth, "BM_ERDE");
    for (int f = 0; f < c.Frames(); f += 3) {  // a buried pebble in every third variant
        Rng rng("BM_ERDE pebble", f);
        c.Paint(f, [&](QPainter& p) {
            // The corner lies between 3 and 15 and the pebble is 6 x 5, so it ends by 21 across
            // and 20 down, clear of the cell's edges.
            const QRectF box(rng.Range(3, 15), rng.Range(3, 15), 6, 5);
            p.setPen(QPen(QColor(70, 50, 36), 0.8));
            p.setBrush(QColor(128, 110, 92));
            p.drawEllipse(box);
        });
    }
}

void DrawGras(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Grass, "BM_GRAS");
    // Frames 1, 4, 7 and so on get a flower. The step of 3 alternates odd and even frames, so the
    // petals alternate between yellow and white.
    for (int f = 1; f < c.Frames(); f += 3) {  // a few flowers
        Rng rng("BM_GRAS flower", f);
        c.Paint(f, [&](QPainter& p) {
            // Petals reach 2.7 pixels from the centre (1.5 + 1.2), so a centre between 5 and 19
            // keeps the flower inside the cell.
            const QPointF centre(rng.Range(5, 19), rng.Range(5, 19));
            p.setPen(Qt::NoPen);
            p.setBrush(f % 2 ? QColor(250, 240, 120) : QColor(250, 250, 250));
            for (const QPointF d :
                 {QPointF(-1.5, 0), QPointF(1.5, 0), QPointF(0, -1.5), QPointF(0, 1.5)}) {
                p.drawEllipse(centre + d, 1.2, 1.2);
            }
            p.setBrush(QColor(240, 150, 40));
            p.drawEllipse(centre, 1.0, 1.0);
        });
    }
}

void DrawPilz(SheetCanvas& c) {
    FillTerrainFrames(c, Terrain::Mushroom, "BM_PILZ");
    for (int f = 0; f < c.Frames(); ++f) {
        Rng rng("BM_PILZ caps", f);
        c.Paint(f, [&](QPainter& p) {
            // Two, three or four mushrooms, repeating every three frames.
            const int caps = 2 + f % 3;
            for (int i = 0; i < caps; ++i) {
                const double w = rng.Between(7, 11);
                const QPointF base(rng.Between(4, 20), rng.Between(10, 22));
                p.setPen(QPen(QColor(120, 100, 90), 0.8));
                p.setBrush(QColor(236, 222, 200));
                p.drawRect(QRectF(base.x() - 1.5, base.y() - 5, 3, 5));
                // The full ellipse is centred on the top of the stem, and the chord below keeps
                // its upper half. With w = 10 and a base at y = 20 the dome runs from 10.5 to 15
                // and the stem from 15 to 20.
                QRectF cap(base.x() - w / 2, base.y() - 5 - w * 0.45, w, w * 0.9);
                p.setPen(QPen(QColor(90, 20, 40), 0.9));
                p.setBrush(QColor(200, 50, 90));
                // Qt counts angles in sixteenths of a degree, hence 180 * 16 for a half turn.
                p.drawChord(cap, 0, 180 * 16);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 230, 240));
                p.drawEllipse(QPointF(base.x() - w * 0.18, base.y() - 5 - w * 0.22), 1.0, 1.0);
                p.drawEllipse(QPointF(base.x() + w * 0.2, base.y() - 5 - w * 0.12), 0.8, 0.8);
            }
        });
    }
}

void DrawZapfen(SheetCanvas& c) {
    for (int f = 0; f < c.Frames(); ++f) {
        const std::uint64_t seed = HashName("BM_ZAPFEN", f);
        c.FillPixels(f, 0, [&](int x, int y) {
            return Mix(TerrainPixel(Terrain::Snow, seed, x, y), QColor(150, 190, 230), 0.3);
        });
        Rng rng("BM_ZAPFEN icicles", f);
        c.Paint(f, [&](QPainter& p) {
            for (int i = 0; i < 4; ++i) {
                // Each icicle has its own slot 6 pixels wide and is shifted a little within it,
                // which spreads the four along the top edge without an even rhythm.
                const double x = 2 + i * 6 + rng.Between(-1, 2);
                const double len = rng.Between(9, 20);
                const QPolygonF spike({QPointF(x - 2.2, 0), QPointF(x + 2.2, 0), QPointF(x, len)});
                p.setPen(QPen(QColor(70, 120, 170), 0.8));
                p.setBrush(QColor(190, 230, 250));
                p.drawPolygon(spike);
                p.setPen(QPen(Qt::white, 0.8));
                // The highlight lies left of the middle and stops at 60% of the length, where the
                // spike is still wide enough to hold it.
                p.drawLine(QPointF(x - 1, 1), QPointF(x - 0.2, len * 0.6));
            }
        });
    }
}

void DrawHartEis(SheetCanvas& c) {
    for (int f = 0; f < c.Frames(); ++f) {
        const std::uint64_t seed = HashName("BM_HARTEIS", f);
        const double thaw = f < 10 ? 0.0 : (f - 9) / 9.0;  // frames 10..17 melt towards snow
        c.FillPixels(f, 0, [&](int x, int y) {
            const QColor ice = TerrainPixel(Terrain::HardIce, seed, x, y);
            const QColor snow = TerrainPixel(Terrain::Snow, seed, x, y);
            // Dividing by 3 gives each 3 x 3 patch one hash value, so the ice thaws in blotches
            // around the frame's average. The factor (thaw > 0) is 0 for frames 0..9 and leaves
            // them pure ice.
            const double local = thaw + 0.35 * (PixelHash(seed, x / 3, y / 3) - 0.5) * (thaw > 0);
            return Mix(ice, snow, local);
        });
    }
}

// Growing grass: rows come from the left, from above, from the right and from below.
void DrawGrasWachsen(SheetCanvas& c) {
    for (int row = 0; row < 4; ++row) {
        for (int f = 0; f < 8; ++f) {
            const std::uint64_t seed = HashName("BM_GRASWACHSEN", row * 8 + f);
            // Frame 0 reaches 3.2 pixels in. Frame 7 reaches 25.6, and even with the deepest notch
            // of 2.5 that is 23.1, past the last depth of 23, so the cell ends up fully grown.
            const double reach = (f + 1) * 3.2;
            c.FillPixels(f, row, [&](int x, int y) {
                // Distance of the pixel from the side the grass comes from, indexed by row;
                // `along` is the position along that same side.
                const std::array<int, 4> depthAndAlong = {x, y, Cell - 1 - x, Cell - 1 - y};
                const int depth = depthAndAlong.at(static_cast<std::size_t>(row));
                const int along = row % 2 == 0 ? y : x;
                const double jag =
                    2.5 * std::sin(along * 1.7 + f) + 1.5 * PixelHash(seed, along, 0);
                if (depth > reach + jag) return QColor(0, 0, 0, 0);
                return TerrainPixel(Terrain::Grass, seed, x, y);
            });
        }
    }
}

// A clump of pebbles: frame 0 falling, 1..4 settling into a flat heap, 5..10 rolling.
void DrawKieselFallen(SheetCanvas& c) {
    // One seed serves all frames, so the same pebbles are seen falling, settling and rolling.
    const std::uint64_t seed = HashName("BM_KIESELFALLEN", 0);
    for (int f = 0; f < c.Frames(); ++f) {
        // As spread goes from 0 to 1 the clump widens from 10.5 to 12, flattens from 10 to 8.5 and
        // sinks by 2. Its lower edge therefore stays near the same height, 22 against 22.5.
        const double spread = f >= 1 && f <= 4 ? f / 4.0 : 0.0;
        // Frames 5..10 turn by 60 degrees each, and frame 10 completes the circle, so the roll can
        // repeat.
        const double angle = f >= 5 ? (f - 4) * std::numbers::pi / 3 : 0.0;
        c.FillPixels(f, 0, [&](int x, int y) {
            const double dx = x + 0.5 - 12;
            const double dy = y + 0.5 - 12 - 2 * spread;
            const double rx = 10.5 + 1.5 * spread;
            const double ry = 10.0 - 1.5 * spread;
            const double bump = 0.8 * std::sin(std::atan2(dy, dx) * 5 + 1);
            // The bump gives the outline five shallow lobes: where it is +0.8 the edge of a 10.5
            // radius draws in to about 93%. The outline does not use `angle`, so rolling turns the
            // pebbles inside a fixed shape.
            if (std::hypot(dx / rx, dy / ry) * (rx + bump) > rx) return QColor(0, 0, 0, 0);
            const double ca = std::cos(angle);
            const double sa = std::sin(angle);
            // Adding 24 before the remainder keeps the index from going negative when the rotated
            // point falls left of or above the cell; it then wraps to the opposite side.
            const int u = static_cast<int>(std::floor(12 + dx * ca - dy * sa + 24)) % Cell;
            const int v = static_cast<int>(std::floor(12 + dx * sa + dy * ca + 24)) % Cell;
            return TerrainPixel(Terrain::Gravel, seed, u, v);
        });
    }
}

// Open sides (1 up, 2 right, 4 down, 8 left) of each edge code 3..17: the cells that do not
// join. Codes 0, 1 and 2 never occur, their frames stay transparent.
std::array<int, 18> OpenSidesByCode() {
    // Indexed by the sides that do join, with the same bit values. Bits 6 (right and down joined)
    // give code 3, whose open sides are ~6 & 15 = 9, up and left.
    constexpr std::array<int, 16> CodeByJoinedBits = {7,  14, 15, 9,  16, 12, 3, 6,
                                                      17, 11, 13, 10, 5,  8,  4, 0};
    std::array<int, 18> open{};
    for (int bits = 0; bits < 16; ++bits) {
        open.at(static_cast<std::size_t>(CodeByJoinedBits.at(static_cast<std::size_t>(bits)))) =
            ~bits & 15;
    }
    open[0] = 0;
    return open;
}

// Depth of the cut along an open side at position `along`: a gentle wave, or pebble bumps.
double EdgeDepth(bool pebbly, int side, double along) {
    if (pebbly) {
        // u runs from -3 to 3 within each 6-pixel pebble. The cut is 1.5 deep at its middle and
        // 4.5 between two pebbles. Adding 24 keeps fmod's argument positive for the seam probes at
        // -0.5, and since 24 is a multiple of 6 the pattern is unshifted.
        const double u = std::fmod(along + side * 2.0 + 24, 6.0) - 3;
        return 1.5 + 3 - std::sqrt(std::max(0.0, 9 - u * u));
    }
    // The seed depends on the side alone, so each edge code cuts a given side along the same wave.
    // 24 / 4 = 6 steps match the noise period, which makes the wave meet itself from cell to cell.
    const std::uint64_t seed = HashName("edge", side);
    return 2.0 + 2.2 * TileNoise(seed, along / 4.0, 0.5, 6);
}

// Tells whether a point is cut away, first by the open sides and then by the rounding of corners
// where two open sides meet. The arrays run up, down, right, left, so `bit` has to list 1, 4, 2, 8
// in that order.
bool EdgeCut(int open, bool pebbly, double px, double py) {
    const std::array<double, 4> depthAt = {py, Cell - py, Cell - px, px};  // up, down, right, left
    const std::array<double, 4> along = {px, px, py, py};
    const std::array<int, 4> bit = {1, 4, 2, 8};
    std::array<double, 4> depth{};
    for (std::size_t s = 0; s < 4; ++s) {
        // -99 lies below any distance tested, so a joined side cuts nothing.
        depth[s] = (open & bit[s]) ? EdgeDepth(pebbly, static_cast<int>(s), along[s]) : -99;
        if (depthAt[s] < depth[s]) return true;
    }
    constexpr double Radius = 7;
    const double top = depth[0], bottom = depth[1], right = depth[2], left = depth[3];
    // Beyond the circle's centre, towards the corner, points further than Radius are cut. With
    // both depths at 2 the centre is (9, 9): (2.5, 2.5) is 9.2 away and goes, (5.5, 5.5) is 4.9
    // away and stays.
    const auto corner = [&](bool both, double cx, double cy, bool beforeX, bool beforeY) {
        if (!both) return false;
        const bool inX = beforeX ? px < cx : px > cx;
        const bool inY = beforeY ? py < cy : py > cy;
        return inX && inY && std::hypot(px - cx, py - cy) > Radius;
    };
    return corner((open & 9) == 9, left + Radius, top + Radius, true, true) ||
           corner((open & 3) == 3, Cell - right - Radius, top + Radius, false, true) ||
           corner((open & 6) == 6, Cell - right - Radius, Cell - bottom - Radius, false, false) ||
           corner((open & 12) == 12, left + Radius, Cell - bottom - Radius, true, false);
}

// Frame = edge code: the cut-away parts are painted in the background's near-black; a one-pixel
// dithered seam softens the line.
void DrawEdgeMask(SheetCanvas& c, bool pebbly) {
    const std::array<int, 18> open = OpenSidesByCode();
    // Starting at 3 leaves the unused codes untouched. The bounds-checked lookup below throws if a
    // sheet has more than 18 frames.
    for (int code = 3; code < c.Frames(); ++code) {
        const int sides = open.at(static_cast<std::size_t>(code));
        c.FillPixels(code, 0, [&](int x, int y) {
            const bool cut = EdgeCut(sides, pebbly, x + 0.5, y + 0.5);
            // On every second pixel in a checkerboard, an uncut pixel with a cut neighbour is
            // painted too. Probes may fall just outside the cell, which EdgeCut accepts.
            const bool seam = !cut && (x + y) % 2 == 0 &&
                              (EdgeCut(sides, pebbly, x - 0.5, y + 0.5) ||
                               EdgeCut(sides, pebbly, x + 1.5, y + 0.5) ||
                               EdgeCut(sides, pebbly, x + 0.5, y - 0.5) ||
                               EdgeCut(sides, pebbly, x + 0.5, y + 1.5));
            // (1, 1, 1) rather than pure black, because pure black is the colour key and would
            // drop out.
            return cut || seam ? QColor(1, 1, 1) : QColor(0, 0, 0, 0);
        });
    }
}

// Frame = edge code: young blades of grass standing on the edge line of BM_RANDMASKE and
// reaching out over its cut-away part, so growing grass shows a ragged fringe. Blades stand
// every few pixels along the line, of random height; everything else stays transparent.
void DrawGrasMaske(SheetCanvas& c) {
    const std::array<int, 18> open = OpenSidesByCode();
    const std::uint64_t seed = HashName("BM_GRASMASKE", 0);
    for (int code = 3; code < c.Frames(); ++code) {
        const int sides = open.at(static_cast<std::size_t>(code));
        // Uses the same smooth edge as BM_RANDMASKE; a different `pebbly` value here would part
        // the blades from the line they stand on.
        const auto cut = [&](int x, int y) { return EdgeCut(sides, false, x + 0.5, y + 0.5); };
        c.FillPixels(code, 0, [&](int x, int y) {
            if (!cut(x, y)) return QColor(0, 0, 0, 0);
            // A blade grows from the uncut ground within its height, straight towards the edge.
            const int height = 1 + static_cast<int>(PixelHash(seed, (x + y) / 3, code) * 4);
            if ((x + y) % 3 == 2) return QColor(0, 0, 0, 0);
            // Searches outwards one step at a time, so k is the distance to the nearest ground.
            // Ground in the next cell does not count.
            for (int k = 1; k <= height; ++k) {
                for (auto [dx, dy] :
                     {std::pair{k, 0}, std::pair{-k, 0}, std::pair{0, k}, std::pair{0, -k}}) {
                    const int gx = x + dx, gy = y + dy;
                    if (gx < 0 || gy < 0 || gx >= Cell || gy >= Cell || cut(gx, gy)) continue;
                    // Brightest at the foot and darker towards the tip: for height 4, k = 1 gives
                    // 0.91 and a green of 172, k = 4 gives 0.64 and 121.
                    const double shade =
                        0.55 + 0.45 * (1.0 - static_cast<double>(k) / (height + 1));
                    return QColor(static_cast<int>(70 * shade), static_cast<int>(190 * shade),
                                  static_cast<int>(60 * shade));
                }
            }
            return QColor(0, 0, 0, 0);
        });
    }
}

void DrawRandMaske(SheetCanvas& c) {
    DrawEdgeMask(c, false);
}
void DrawRandMaskeK(SheetCanvas& c) {
    DrawEdgeMask(c, true);
}

}  // namespace

// Pairs each sheet name with its painter. Several painters also repeat their name as a random
// seed, so renaming a sheet here alone leaves its pattern unchanged.
std::vector<SheetRecipe> TerrainRecipes() {
    return {
        {"BM_RANDMASKE", DrawRandMaske},
        {"BM_RANDMASKEK", DrawRandMaskeK},
        {"BM_SCHNEE", DrawSchnee},
        {"BM_ERDE", DrawErde},
        {"BM_GRAS", DrawGras},
        {"BM_GRASWACHSEN", DrawGrasWachsen},
        {"BM_GRASMASKE", DrawGrasMaske},
        {"BM_TREIBSAND", DrawTreibsand},
        {"BM_KIESELFEST", DrawKieselFest},
        {"BM_KIESELFALLEN", DrawKieselFallen},
        {"BM_FELSEN", DrawFelsen},
        {"BM_PILZ", DrawPilz},
        {"BM_ZAPFEN", DrawZapfen},
        {"BM_HARTEIS", DrawHartEis},
    };
}

}  // namespace grubnik::tools
