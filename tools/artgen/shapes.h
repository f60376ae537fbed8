// Drawing primitives shared by every sheet family, so that gems, stones, walls, terrain and
// creatures keep one style (light from the top left, outlines a darker shade of the body).
#pragma once

#include "tools/artgen/art_core.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace grubnik::tools {

enum class Dir { Up, Right, Down, Left };
inline constexpr std::array<Dir, 4> AllDirs = {Dir::Up, Dir::Right, Dir::Down, Dir::Left};
// Sheet suffixes _O, _R, _U, _L in that order.
[[nodiscard]] double DirAngle(Dir d);  // degrees clockwise from "facing right"
[[nodiscard]] QPointF DirVector(Dir d);
// Rotates the painter about the frame centre so that art drawn facing right faces `d`.
void FaceDirection(QPainter& p, Dir d);

enum class Gem { Diamant, Smaragd, Rubin };
struct GemLook {
    QColor light, mid, dark, outline;
};
[[nodiscard]] GemLook GemColours(Gem gem);

// A faceted gem filling `box`; `glint` 0 none, 1..8 a sparkle at one of eight places.
void DrawGem(QPainter& p, Gem gem, const QRectF& box, int glint);
void DrawGemCut(QPainter& p, Gem cut, const GemLook& look, const QRectF& box, int glint);
void DrawSparkle(QPainter& p, QPointF centre, double radius, const QColor& colour);

void DrawBoulder(QPainter& p, const QRectF& box, std::uint64_t seed, const QColor& base);
void DrawSphere(QPainter& p, const QRectF& box, const QColor& base);
// A rubber ball with a white band around it.
void DrawRubberBall(QPainter& p, const QRectF& box, const QColor& base);
// A creature's round body: an ellipse lit from the top left, outlined.
void DrawBody(QPainter& p, const QRectF& box, const QColor& light, const QColor& dark,
              const QColor& outline);
// A shaded rectangle with light top-left and dark bottom-right edges.
void DrawBevelBox(QPainter& p, const QRectF& box, const QColor& base, double bevel);

enum class WallKind { Brick, Steel, Granite, Block, Sandstone, Magic, Growing };
// A full 24 x 24 wall tile of the given kind; `variant` picks cracks, chips and tints.
void PaintWallTile(QImage& tile, WallKind kind, int variant);
[[nodiscard]] QImage WallTile(WallKind kind, int variant);
// Frame `frame` of BM_MAUERN as drawn (before the colour-key finish), for pictures set in walls.
[[nodiscard]] QImage MauerTile(int frame);

enum class Terrain { Snow, Earth, Grass, Mushroom, Quicksand, HardIce, Gravel, Rock };
[[nodiscard]] QColor TerrainPixel(Terrain kind, std::uint64_t seed, int x, int y);
[[nodiscard]] QImage TerrainTile(Terrain kind, std::uint64_t seed);

// Eye with a pupil looking along `look` (unit vector); radius in pixels.
void DrawEye(QPainter& p, QPointF centre, double radius, QPointF look);

// Bold outlined text centred in `box` (DejaVu Sans Bold).
void DrawOutlinedText(QPainter& p, const QRectF& box, const QString& text, double pixelSize,
                      const QColor& fill, const QColor& outline, double outlineWidth = 2.0);
[[nodiscard]] QPainterPath TextPath(const QString& text, double pixelSize);

// A wooden crate filling `box`; with `window`, a dark round opening in the middle in which the
// content is drawn afterwards.
void DrawCrate(QPainter& p, const QRectF& box, bool window);

// Key colours 0..6: yellow, green, red, blue, pink, purple and the silver counted key.
[[nodiscard]] QColor KeyColour(int index);

// The near-black look of things in the dark (invisible walls, hidden gates).
[[nodiscard]] QColor DarkPixel(int x, int y);

// A light bulb of radius `r` with its screw base below; lit, it glows.
void DrawLightBulb(QPainter& p, QPointF centre, double r, bool lit);

// A small key shape (bow at the left, bit at the right) in `box`.
void DrawKey(QPainter& p, const QRectF& box, const QColor& colour);

}  // namespace grubnik::tools
