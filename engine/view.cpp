// View arithmetic in playfield pixels; the engine decides where the view is, the presentation
// layer shows it.
#include "engine/view.h"

#include "engine/world.h"

namespace grubnik {
namespace {

// The view position along one axis that centres `heroPixel`, for a level of `cells` cells.
std::int32_t CentredPosition(std::int32_t heroPixel, std::int32_t viewSize, std::int32_t cells) {
    const std::int32_t half = viewSize / 2;
    const std::int32_t levelPixels = cells * CellPixels;
    if (heroPixel < half) return 0;
    if (heroPixel > levelPixels - half - CellPixels) return levelPixels - viewSize - CellPixels;
    return heroPixel - half;
}

}  // namespace

void CentreView(World& world) {
    if (world.Hero == nullptr) return;
    world.ViewX = CentredPosition(world.Hero->PixelX, world.ViewWidth, world.Width);
    world.ViewY = CentredPosition(world.Hero->PixelY, world.ViewHeight, world.Height);
    // The sound listener follows the view once the engine has a sound side to tell.
}

}  // namespace grubnik
