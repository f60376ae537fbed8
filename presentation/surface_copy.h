// 1:1 rectangle copies between 32-bit pictures, the only way pixels reach the playfield picture.
// Both copies clip to the source and the target, so a frame outside its sheet draws nothing;
// source and target are always different pictures.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

namespace grubnik::presentation {

// The colour key of every sheet: pure black source pixels are left out of keyed copies.
inline constexpr QRgb ColourKey = 0x000000;

// Copies every pixel of `source` inside `sourceRect` to `target` with its top-left at `at`.
void CopyOpaque(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at);

// As CopyOpaque, but pixels whose colour (alpha ignored) equals `key` leave the target as it was.
void CopyKeyed(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at,
               QRgb key = ColourKey);

}  // namespace grubnik::presentation
