// Shared ground of the art generator: sheet canvases, deterministic randomness, colour helpers
// and the colour-key finish that every picture passes through before it is saved.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string_view>

namespace grubnik::tools {

inline constexpr int Cell = 24;

// The six colour numbers of switches, doors and time switches (1 yellow .. 6 lilac).
inline constexpr int ColourCount = 6;
[[nodiscard]] QColor ColourNumber(int colour);

// Deterministic generator (SplitMix64): the same seed gives the same picture on every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    Rng(std::string_view name, int salt);
    std::uint64_t Next();
    [[nodiscard]] int Range(int lo, int hi);  // lo..hi inclusive
    [[nodiscard]] double Unit();              // 0 <= x < 1
    [[nodiscard]] double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state;
};

[[nodiscard]] std::uint64_t HashName(std::string_view name, int salt);

// Value noise that repeats every `period` pixels, so a tile's texture has no seam at its edge.
[[nodiscard]] double TileNoise(std::uint64_t seed, double x, double y, int period);
[[nodiscard]] double PixelHash(std::uint64_t seed, int x, int y);  // 0 <= h < 1

[[nodiscard]] QColor Shade(const QColor& c, double factor);  // <1 darker, >1 lighter
[[nodiscard]] QColor Mix(const QColor& a, const QColor& b, double t);
[[nodiscard]] QColor WithAlpha(const QColor& c, int alpha);

// A sheet picture: `frames` columns and `rows` rows of 24 x 24 frames, drawn on a transparent
// canvas. Finish() turns it into the colour-keyed form that is saved.
class SheetCanvas {
public:
    SheetCanvas(int frames, int rows);
    [[nodiscard]] int Frames() const { return frames; }
    [[nodiscard]] int Rows() const { return rows; }
    [[nodiscard]] QImage& Image() { return image; }
    [[nodiscard]] const QImage& Image() const { return image; }

    // Paints frame (frame, row) in local coordinates 0..24, clipped to the frame.
    void Paint(int frame, int row, const std::function<void(QPainter&)>& draw);
    void Paint(int frame, const std::function<void(QPainter&)>& draw) { Paint(frame, 0, draw); }
    // Paints every frame of row 0.
    void PaintAll(const std::function<void(QPainter&, int frame)>& draw);
    // Sets each pixel of a frame from a function of its local position.
    void FillPixels(int frame, int row, const std::function<QColor(int x, int y)>& colourAt);
    // Copies a 24 x 24 frame picture into frame (frame, row).
    void Put(int frame, int row, const QImage& tile);
    [[nodiscard]] QImage FrameImage(int frame, int row = 0) const;

private:
    int frames;
    int rows;
    QImage image;
};

// Colour-key finish: pixels at least half covered become opaque (never pure black: dark ones
// become 1,1,1), the rest become pure black (0,0,0), the key. Result is RGB32.
[[nodiscard]] QImage FinishKeyed(const QImage& drawn);

// Standard painter set-up for sprite drawing.
void PrepareSpritePainter(QPainter& p);

}  // namespace grubnik::tools
