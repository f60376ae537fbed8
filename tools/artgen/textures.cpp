// Full-tile textures shared by several sheets: soft terrain with grain and the wall kinds.
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

// Computes the colours of 24 by 24 pixel tiles, one pixel at a time. Terrain goes through
// TerrainTile, which asks TerrainPixel for each pixel, and that hands over to one function per
// terrain kind. Walls go through WallTile, which prepares an image that PaintWallTile fills with
// one painter per wall kind. Nothing is kept between calls: variation comes from the seed or
// variant given to the hash and noise helpers. Most terrain kinds also mix in a seed common to the
// whole kind, so that different variants agree where they touch.
double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Distance to the nearest and second-nearest jittered grid point (wrapping every 24 pixels),
// with the index of the nearest and the seed its point came from: the base of pebble and crack
// patterns. Points of the outer ring come from `shared`, so neighbouring variants of one kind
// place the same pebbles and cracks along their common edge.
struct Voronoi {
    // Distances in pixels. Their difference falls towards 0 on the border between two stones,
    // which is how the callers find cracks and gaps.
    double nearest;
    double second;
    // Index of the wrapped grid cell, so a stone cut by the tile's edge has the same index on both
    // sides. Hash it together with idSeed, not with the tile's seed, or the two halves of a stone
    // on a joint could get different tints.
    int id;
    std::uint64_t idSeed;
};

// The grid must divide Cell for the pattern to wrap: 6 gives 4 by 4 cells, of which the inner 2 by
// 2 use the tile's own seed, and 8 gives 3 by 3 with only the middle one its own.
Voronoi VoronoiAt(std::uint64_t seed, std::uint64_t shared, int x, int y, int grid) {
    const int cells = Cell / grid;
    Voronoi v{1e9, 1e9, 0, seed};
    const int gx = x / grid;
    const int gy = y / grid;
    // For hash values from 0 to 1 a point stays between 0.2 and 0.8 of its cell, so the nearest
    // one is found in the pixel's cell or the eight around it.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = gx + dx;
            const int cy = gy + dy;
            // The remainder of a negative number is negative in C++, hence the second step: with 4
            // cells, -1 becomes 3.
            const int wx = (cx % cells + cells) % cells;
            const int wy = (cy % cells + cells) % cells;
            const bool rim = wx == 0 || wy == 0 || wx == cells - 1 || wy == cells - 1;
            const std::uint64_t from = rim ? shared : seed;
            // The hash takes the wrapped cell but the position the unwrapped one. With grid 6,
            // cell -1 uses the jitter of cell 3 and lands between -4.8 and -1.2, an exact copy of
            // that point one tile further left.
            const double px = cx * grid + grid * (0.2 + 0.6 * PixelHash(from, wx, wy));
            // The shifted seed makes the y jitter independent of x; with the same seed each point
            // would lie on its cell's diagonal.
            const double py = cy * grid + grid * (0.2 + 0.6 * PixelHash(from + 7, wx, wy));
            const double d = std::hypot(px - (x + 0.5), py - (y + 0.5));
            if (d < v.nearest) {
                // The old nearest distance has to move down before it is overwritten, or the
                // second distance would be lost.
                v.second = v.nearest;
                v.nearest = d;
                v.id = wy * cells + wx;
                v.idSeed = from;
            } else if (d < v.second) {
                v.second = d;
            }
        }
    }
    return v;
}

QColor Grain(const QColor& base, double shade, double grain, std::uint64_t seed, int x, int y) {
    const double g = (PixelHash(seed + 99, x, y) - 0.5) * grain;
    return Shade(base, std::max(0.05, shade + g));
}

// Weight of a tile's own texture at a pixel: none at the rim, full from a few pixels in. Near the
// rim every variant of a kind shares one texture, so joined cells meet without a seam.
double OwnWeight(int x, int y) {
    const double rim = std::min({x + 0.5, Cell - 0.5 - x, y + 0.5, Cell - 0.5 - y});
    // The outermost pixel has a rim distance of 0.5 and so weight 0; from x = 7 (distance 7.5) the
    // weight is 1. The polynomial below eases both ends, so that the blend shows no visible step.
    const double t = Clamp01((rim - 1) / 6);
    return t * t * (3 - 2 * t);
}

// Low-frequency noise (period one tile) of a variant, blended into the kind's shared noise at
// the rim.
double SeamlessNoise(std::uint64_t seed, std::uint64_t shared, double x, double y, double scale,
                     int x0, int y0) {
    // Noise cells per tile: scale 6 gives 4, scale 3 gives 8. A scale that does not divide Cell
    // would round here, and the noise would no longer repeat at the tile's edge.
    const int period = static_cast<int>(std::lround(Cell / scale));
    const double own = TileNoise(seed, x / scale, y / scale, period);
    const double common = TileNoise(shared, x / scale, y / scale, period);
    // The weight comes from the pixel (x0, y0), not from the sampled position, which a caller may
    // have shifted.
    return common + (own - common) * OwnWeight(x0, y0);
}

// Snow: wind-blown drifts lit from the top left (white crests, blue hollows) with glittering
// crystals, so that even a lone cell reads as snow rather than a pale square.
QColor SnowPixel(std::uint64_t seed, int x, int y) {
    const std::uint64_t shared = HashName("snow drifts", 0);
    // Samples at (u, v) but blends with the weight of the pixel itself, so the two samples
    // compared for the slope share one weight and the blend adds no false slope near the rim.
    const auto drift = [&](double u, double v) {
        return 0.7 * SeamlessNoise(seed, shared, u, v, 6.0, x, y) +
               0.3 * SeamlessNoise(seed + 1, shared + 1, u, v, 3.0, x, y);
    };
    const double n = drift(x, y);
    const double slope = n - drift(x - 1.5, y - 1.5);  // > 0: the surface faces the light
    const double h = PixelHash(seed, x, y);
    // Glitter and blue specks replace the computed colour and skip the grain. They come from the
    // tile's own seed even at the rim.
    if (h > 0.975) return QColor(255, 255, 255);
    if (h < 0.02) return QColor(150, 185, 235);
    const QColor hollow(176, 198, 232);
    const QColor crest(246, 250, 255);
    // A flat spot of medium height (slope 0, n 0.5) gives 0.55; a slope of 0.1 towards the light
    // gives 0.87, and from about 0.14 on the crest colour is reached in full.
    const double lit = Clamp01(0.55 + 3.2 * slope + 0.25 * (n - 0.5));
    return Grain(Mix(hollow, crest, lit), 1.0, 0.04, seed, x, y);
}

QColor EarthPixel(std::uint64_t seed, int x, int y) {
    const std::uint64_t shared = HashName("earth", 0);
    const double n = SeamlessNoise(seed, shared, x, y, 6.0, x, y);
    // The finer second layer needs its own seeds, both own and shared, to be independent of the
    // first.
    const double m = SeamlessNoise(seed + 3, shared + 3, x, y, 3.0, x, y);
    const double h = PixelHash(seed, x, y);
    if (h > 0.975) return QColor(168, 120, 74);
    if (h < 0.03) return QColor(70, 42, 22);
    return Grain(QColor(124, 80, 44), 0.78 + 0.22 * n + 0.12 * m, 0.14, seed, x, y);
}

QColor GrassPixel(std::uint64_t seed, int x, int y) {
    // Hashed with a fixed row, so a whole pixel column shares one value and reads as a blade.
    const double column = PixelHash(seed, x, 0);
    // With column 0.6 the offset is 4.2: row 0 gives phase 0.7, and row 2 wraps to about 0.03,
    // where a new tip begins. The shade then falls from the tip downwards as the phase grows.
    const double phase = std::fmod(y + column * 7, 6.0) / 6.0;  // blade tips every few rows
    const double n = SeamlessNoise(seed, HashName("grass", 0), x, y, 6.0, x, y);
    QColor c = Grain(QColor(62, 148, 46), 0.78 + 0.25 * n + 0.18 * (1 - phase), 0.12, seed, x, y);
    // Only columns above 0.55 get a bright tip, so that the tips do not form closed rows.
    if (phase < 0.17 && column > 0.55) c = QColor(150, 215, 90);
    return c;
}

QColor MushroomPixel(std::uint64_t seed, int x, int y) {
    const double n = SeamlessNoise(seed, HashName("mushroom", 0), x, y, 4.0, x, y);
    return Grain(QColor(96, 62, 92), 0.75 + 0.35 * n, 0.15, seed, x, y);
}

QColor QuicksandPixel(std::uint64_t seed, int x, int y) {
    const double n = SeamlessNoise(seed, HashName("quicksand", 0), x, y, 6.0, x, y);
    // A band repeats about every 5.7 rows and is bent by up to 2.5 rows of noise. The inner sine
    // has a period of 12 pixels, two waves per tile, so it continues across the left and right
    // edges.
    const double ripple =
        std::sin((y + 2.5 * n + 0.8 * std::sin(x * 2 * std::numbers::pi / 12)) * 1.1);
    const QColor base(206, 168, 92);
    if (ripple > 0.82) return Shade(base, 1.2);
    if (ripple < -0.85) return Shade(base, 0.72);
    return Grain(base, 0.9 + 0.1 * n, 0.08, seed, x, y);
}

QColor IcePixel(std::uint64_t seed, int x, int y) {
    const double n = SeamlessNoise(seed, HashName("ice", 0), x, y, 6.0, x, y);
    const double streak = std::fmod(x + y, 12.0);  // same in every variant: runs on across cells
    const Voronoi v = VoronoiAt(seed, HashName("ice", 1), x, y, 8);
    // The border is drawn only on the side of stones whose hash passes, which leaves the cracks
    // broken and uneven.
    if (v.second - v.nearest < 0.9 && PixelHash(v.idSeed, v.id, 3) > 0.4) {
        return QColor(90, 150, 190);
    }
    QColor c = Grain(QColor(150, 212, 238), 0.88 + 0.18 * n, 0.05, seed, x, y);
    // Covers the remainders 0 and 1, a stripe two pixels wide on every twelfth diagonal. Cell must
    // stay a multiple of 12 for it to run on.
    if (streak < 1.2) c = Shade(c, 1.35);
    return c;
}

QColor GravelPixel(std::uint64_t seed, int x, int y) {
    const Voronoi v = VoronoiAt(seed, HashName("gravel", 0), x, y, 6);
    const double edge = v.second - v.nearest;
    if (edge < 0.9) return QColor(58, 52, 46);
    const double tint = PixelHash(v.idSeed, v.id, 11);
    const QColor base = Mix(QColor(150, 140, 124), QColor(190, 170, 140), tint);
    // Falls from 1 at the pebble's point to 0 at 4.5 pixels, so the shade goes from 1.15 down to
    // 0.7 and the pebble looks round.
    const double light = Clamp01(1.0 - v.nearest / 4.5);
    return Grain(base, 0.7 + 0.45 * light, 0.08, seed, x, y);
}

QColor RockPixel(std::uint64_t seed, int x, int y) {
    const double n = TileNoise(seed, x / 4.0, y / 4.0, 6) + 0.3 * std::sin(y * 0.9);
    // With grid 12 all four cells count as rim, so a seed common to the kind would give each
    // variant the same stones. Passing the tile's own seed keeps them different.
    const Voronoi v = VoronoiAt(seed, seed, x, y, 12);
    const double edge = v.second - v.nearest;
    const QColor base = Mix(QColor(96, 84, 78), QColor(120, 104, 92), PixelHash(v.idSeed, v.id, 5));
    if (edge < 1.0) return QColor(44, 36, 32);
    // The strip next to a crack, with a difference from 1 to 2, is brightened so that the stone's
    // edge stands out.
    const double rim = edge < 2.0 ? 1.18 : 1.0;
    return Grain(base, (0.8 + 0.25 * n) * rim, 0.12, seed, x, y);
}

void PaintBricks(QImage& tile, int variant, const QColor& brick, const QColor& mortar,
                 int rowHeight, int brickWidth) {
    const std::uint64_t seed = HashName("brick", variant);
    for (int y = 0; y < Cell; ++y) {
        const int row = y / rowHeight;
        // Odd rows shift by half a brick, 6 pixels for a width of 12.
        const int offset = (row % 2) * brickWidth / 2;
        for (int x = 0; x < Cell; ++x) {
            const int bx = (x + offset) % brickWidth;
            const int by = y % rowHeight;
            // Leaves room for eight bricks per row before numbers collide. For width 12, row 1 and
            // x = 20 give 8 + 26 / 12 = 10.
            const int id = row * 8 + (x + offset) / brickWidth;
            // The last row and column of each brick are mortar, so a 12 by 6 brick shows 11 by 5
            // pixels of stone.
            if (by == rowHeight - 1 || bx == brickWidth - 1) {
                tile.setPixelColor(x, y, Grain(mortar, 1.0, 0.2, seed, x, y));
                continue;
            }
            double shade = 0.85 + 0.25 * PixelHash(seed, id, 1);
            // Lit from the top left. Where a lit and a dark edge meet, both factors apply and
            // nearly cancel out (1.28 * 0.78 is about 1).
            if (by == 0 || bx == 0) shade *= 1.28;
            if (by == rowHeight - 2 || bx == brickWidth - 2) shade *= 0.78;
            tile.setPixelColor(x, y, Grain(brick, shade, 0.12, seed, x, y));
        }
    }
}

void PaintSteel(QImage& tile, int variant) {
    const QColor base(118, 132, 150);
    // Shifts the diagonal sheen by up to 8 pixels, so that neighbouring plates do not look alike.
    const double sheen = PixelHash(HashName("steel", variant), 1, 1) * 8;
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            double shade = 0.92 + 0.1 * std::sin((x + y + sheen) * 0.35);
            if (x < 2 || y < 2) shade = 1.45;
            // Tested after the bright edge, so the shadow wins in the top right and bottom left
            // corners.
            if (x > Cell - 3 || y > Cell - 3) shade = 0.55;
            tile.setPixelColor(x, y, Grain(base, shade, 0.05, variant, x, y));
        }
    }
    // Opened only after the pixel loop, since the rivets and the seam lie on top of the plate.
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPointF c : {QPointF(5, 5), QPointF(19, 5), QPointF(5, 19), QPointF(19, 19)}) {
        p.setPen(QPen(QColor(50, 58, 70), 0.8));
        p.setBrush(QColor(180, 192, 205));
        p.drawEllipse(c, 1.7, 1.7);
    }
    if (variant % 3 == 1) {  // a welded seam on some plates
        p.setPen(QPen(QColor(86, 96, 110), 1));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
    }
}

void PaintGranite(QImage& tile, int variant) {
    const std::uint64_t seed = HashName("granite", variant);
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            double shade = 0.9;
            if (x < 2 || y < 2) shade = 1.4;
            if (x > Cell - 3 || y > Cell - 3) shade = 0.5;
            const double h = PixelHash(seed, x, y);
            const double gleam = std::abs(x - y) < 3 ? 1.12 : 1.0;  // a polished sheen
            QColor c = Grain(QColor(84, 82, 98), shade * gleam, 0.12, seed, x, y);
            // Replaces the finished colour, so crystals keep their brightness even on the dark
            // edge.
            if (h > 0.975) c = QColor(170, 165, 180);
            tile.setPixelColor(x, y, c);
        }
    }
}

void PaintBlock(QImage& tile, int variant) {
    // The kinds built on PaintBricks add 40, 80, 120 or 160 to the variant. Variants from 0 to 39
    // therefore never share a brick seed between two kinds.
    PaintBricks(tile, variant + 40, QColor(112, 124, 150), QColor(52, 56, 70), 12, 12);
}

void PaintSandstone(QImage& tile, int variant) {
    PaintBricks(tile, variant + 80, QColor(196, 148, 88), QColor(96, 70, 44), 8, 16);
}

void PaintMagic(QImage& tile, int variant) {
    PaintBricks(tile, variant + 120, QColor(92, 80, 150), QColor(36, 30, 64), 6, 12);
}

}  // namespace

QColor TerrainPixel(Terrain kind, std::uint64_t seed, int x, int y) {
    switch (kind) {
        case Terrain::Snow:
            return SnowPixel(seed, x, y);
        case Terrain::Earth:
            return EarthPixel(seed, x, y);
        case Terrain::Grass:
            return GrassPixel(seed, x, y);
        case Terrain::Mushroom:
            return MushroomPixel(seed, x, y);
        case Terrain::Quicksand:
            return QuicksandPixel(seed, x, y);
        case Terrain::HardIce:
            return IcePixel(seed, x, y);
        case Terrain::Gravel:
            return GravelPixel(seed, x, y);
        case Terrain::Rock:
            return RockPixel(seed, x, y);
    }
    // Reached only for a value outside the listed kinds. Without a default label the compiler can
    // still warn when a new kind has no case.
    return Qt::magenta;
}

QImage TerrainTile(Terrain kind, std::uint64_t seed) {
    QImage tile(Cell, Cell, QImage::Format_ARGB32);
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) tile.setPixelColor(x, y, TerrainPixel(kind, seed, x, y));
    }
    return tile;
}

// Draws into the caller's image, which must measure at least Cell by Cell. A kind without a case
// leaves it untouched.
void PaintWallTile(QImage& tile, WallKind kind, int variant) {
    switch (kind) {
        case WallKind::Brick:
            PaintBricks(tile, variant, QColor(160, 72, 50), QColor(74, 62, 58), 6, 12);
            break;
        case WallKind::Steel:
            PaintSteel(tile, variant);
            break;
        case WallKind::Granite:
            PaintGranite(tile, variant);
            break;
        case WallKind::Block:
            PaintBlock(tile, variant);
            break;
        case WallKind::Sandstone:
            PaintSandstone(tile, variant);
            break;
        case WallKind::Magic:
            PaintMagic(tile, variant);
            break;
        case WallKind::Growing:
            PaintBricks(tile, variant + 160, QColor(96, 138, 84), QColor(40, 58, 34), 8, 8);
            break;
    }
}

QImage WallTile(WallKind kind, int variant) {
    QImage tile(Cell, Cell, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before anything is painted.
    tile.fill(Qt::transparent);
    PaintWallTile(tile, kind, variant);
    return tile;
}

}  // namespace grubnik::tools
