// Shared ground of the art generator: canvases, randomness, colour helpers, colour-key finish.
#include "tools/artgen/art_core.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace grubnik::tools {

// Numbers outside 1..6 are clamped instead of rejected: 0 and negative values give yellow, 7 and
// above give lilac. The table counts from 0, so colour 4 reads index 3, blue.
QColor ColourNumber(int colour) {
    static constexpr std::array<QRgb, ColourCount> Colours = {
        qRgb(238, 206, 40),  // 1 yellow
        qRgb(60, 180, 70),   // 2 green
        qRgb(214, 52, 44),   // 3 red
        qRgb(50, 96, 220),   // 4 blue
        qRgb(240, 128, 30),  // 5 orange
        qRgb(168, 92, 210),  // 6 lilac
    };
    return QColor(Colours.at(static_cast<std::size_t>(std::clamp(colour, 1, ColourCount) - 1)));
}

// The salt is folded in after the name, multiplied by an odd constant, so one name with two
// different salts never gives the same hash. Salt 0 leaves the plain hash of the name.
std::uint64_t HashName(std::string_view name, int salt) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (char ch : name) {
        // Without the unsigned cast, bytes above 127 would be sign-extended where char is signed,
        // and the same name would hash differently between platforms.
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ULL;
    }
    h ^= static_cast<std::uint64_t>(salt) * 0x9E3779B97F4A7C15ULL;
    return h;
}

Rng::Rng(std::string_view name, int salt) : state(HashName(name, salt)) {}

// The state itself only counts up by a fixed odd step; the scrambling happens on the copy z.
// Changing any constant or shift changes every picture that draws random numbers.
std::uint64_t Rng::Next() {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Requires hi >= lo, since hi = lo - 1 would make the span 0 and the modulo undefined. Range(3, 6)
// has span 4 and returns 3, 4, 5 or 6.
int Rng::Range(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

double Rng::Unit() {
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result can
    // reach 0 but never 1.
    return static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

// Seeds a throwaway generator from the position, so a pixel's value depends only on seed, x and y
// and not on the order in which pixels are drawn.
double PixelHash(std::uint64_t seed, int x, int y) {
    Rng r(seed ^ (static_cast<std::uint64_t>(x) * 73856093ULL) ^
          (static_cast<std::uint64_t>(y) * 19349663ULL << 20));
    return r.Unit();
}

// Blends the hashes of the four surrounding lattice points. The period must be positive; the
// double modulo in wrap also brings negative points into range: with period 24, -1 becomes 23, and
// 24 becomes 0, so opposite edges share their values.
double TileNoise(std::uint64_t seed, double x, double y, int period) {
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    // floor, not a plain cast, keeps the fractions in 0..1 for negative positions: x = -0.25 gives
    // x0 = -1 and fx = 0.75.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    // Smoothstep flattens the slope at the lattice points, so no creases show where two cells
    // meet.
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const auto at = [&](int ix, int iy) { return PixelHash(seed, wrap(ix), wrap(iy)); };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

QColor Shade(const QColor& c, double factor) {
    const auto scale = [factor](int v) {
        // Up to 1 the channel is scaled towards black, above 1 it moves towards white: 100 at
        // factor 1.5 becomes 100 + 155 * 0.5, rounded to 178, and factor 2 gives white. Alpha is
        // left alone.
        const double out = factor <= 1 ? v * factor : v + (255 - v) * (factor - 1);
        return std::clamp(static_cast<int>(std::lround(out)), 0, 255);
    };
    return QColor(scale(c.red()), scale(c.green()), scale(c.blue()), c.alpha());
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto lerp = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor WithAlpha(const QColor& c, int alpha) {
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

SheetCanvas::SheetCanvas(int frames, int rows)
    : frames(frames), rows(rows), image(frames * Cell, rows * Cell, QImage::Format_ARGB32) {
    // A new QImage holds uninitialised memory, so it must be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
}

void PrepareSpritePainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void SheetCanvas::Paint(int frame, int row, const std::function<void(QPainter&)>& draw) {
    QPainter p(&image);
    PrepareSpritePainter(p);
    // The translation comes before the clip because the clip rectangle is given in local
    // coordinates. The painter lives for one call, so pens, transforms and clips set by draw don't
    // leak into the next frame.
    p.translate(frame * Cell, row * Cell);
    p.setClipRect(QRect(0, 0, Cell, Cell));
    draw(p);
}

void SheetCanvas::PaintAll(const std::function<void(QPainter&, int frame)>& draw) {
    for (int f = 0; f < frames; ++f) {
        Paint(f, 0, [&](QPainter& p) { draw(p, f); });
    }
}

void SheetCanvas::FillPixels(int frame, int row, const std::function<QColor(int x, int y)>& at) {
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            image.setPixelColor(frame * Cell + x, row * Cell + y, at(x, y));
        }
    }
}

void SheetCanvas::Put(int frame, int row, const QImage& tile) {
    QPainter p(&image);
    // Source mode replaces the frame's pixels, transparent ones included, instead of blending over
    // what was there. Nothing clips here, so the tile must not exceed one cell.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(frame * Cell, row * Cell, tile);
}

QImage SheetCanvas::FrameImage(int frame, int row) const {
    return image.copy(frame * Cell, row * Cell, Cell, Cell);
}

QImage FinishKeyed(const QImage& drawn) {
    // Unpremultiplied ARGB is needed so that the colour of a half-covered edge pixel is its true
    // colour and not one darkened by its alpha.
    const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb px = in[x];
            // The cut is hard: alpha 127 becomes the key, alpha 128 becomes fully opaque.
            if (qAlpha(px) < 128) {
                dst[x] = qRgb(0, 0, 0);
                continue;
            }
            // Opaque art never uses the key colour itself.
            const int r = std::max(qRed(px), 1);
            const int g = std::max(qGreen(px), 1);
            const int b = std::max(qBlue(px), 1);
            // The minimum of 1 applies to each channel separately, so pure green (0, 200, 0) is
            // saved as (1, 200, 1).
            dst[x] = qRgb(r, g, b);
        }
    }
    return out;
}

}  // namespace grubnik::tools
