// Pictures outside the sprite sheets: the picture font, the launcher splash and the icon.
#pragma once

#include <array>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string_view>

namespace grubnik::tools {

// Finished sheet pictures by resource name (empty image when unknown).
using SheetLookup = std::function<QImage(std::string_view)>;

// 512 x 640, 8-bit palette: five colour blocks (blue, green, yellow, orange, grey) of 4 x 16
// glyph cells of 32 x 32.
[[nodiscard]] QImage MakeFontPicture();
// 548 x 308 launcher splash with room for a status line at the bottom.
[[nodiscard]] QImage MakeSplash(const SheetLookup& sheets);
// The standing hero (frame 0 of BM_GRUBNIK) as vector art in 24-unit coordinates, for pictures
// that show him larger.
void PaintStandingHero(QPainter& p);

// 256 x 256 application icon.
[[nodiscard]] QImage MakeIcon();
// The sizes the icon is also written at (icons/icon-N.png); dist/CMakeLists.txt installs them.
inline constexpr std::array IconSizes{16, 24, 32, 48, 64, 128, 256};

}  // namespace grubnik::tools
