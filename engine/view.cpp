// View arithmetic in playfield pixels; the engine decides where the view is, the presentation
// layer shows it.
#include "engine/view.h"

#include "engine/world.h"

namespace grubnik {
namespace {

// The largest view position along one axis: the far border cell shows only half.
std::int32_t MaxPosition(std::int32_t viewSize, std::int32_t cells) {
    return cells * CellPixels - viewSize - CellPixels;
}

// A level that does not fill the view along an axis sits in the middle of the panel and never
// scrolls there; the edge rules would otherwise jump the view when the hero crosses the middle.
bool SmallAxis(std::int32_t viewSize, std::int32_t cells) {
    return MaxPosition(viewSize, cells) < 0;
}

std::int32_t SmallAxisPosition(std::int32_t viewSize, std::int32_t cells) {
    return MaxPosition(viewSize, cells) / 2;
}

// The view position along one axis that centres `heroPixel`, for a level of `cells` cells.
std::int32_t CentredPosition(std::int32_t heroPixel, std::int32_t viewSize, std::int32_t cells) {
    if (SmallAxis(viewSize, cells)) return SmallAxisPosition(viewSize, cells);
    const std::int32_t half = viewSize / 2;
    if (heroPixel < half) return 0;
    if (heroPixel > cells * CellPixels - half - CellPixels) return MaxPosition(viewSize, cells);
    return heroPixel - half;
}

void TellListener(World& world) {
    world.Sound->SetListenerView({world.ViewX, world.ViewY, world.ViewWidth, world.ViewHeight});
}

bool InMiddleHalf(std::int32_t pixel, std::int32_t view, std::int32_t viewSize) {
    const std::int32_t quarter = viewSize / 4;
    return pixel >= view + quarter && pixel < view + viewSize - quarter;
}

// The view position along one axis that brings `pixel` back to the middle half.
std::int32_t FollowedPosition(std::int32_t pixel, std::int32_t view, std::int32_t viewSize,
                              std::int32_t cells) {
    if (SmallAxis(viewSize, cells)) return SmallAxisPosition(viewSize, cells);
    const std::int32_t quarter = viewSize / 4;
    if (pixel < quarter) return 0;
    if (pixel > cells * CellPixels - quarter - CellPixels) return MaxPosition(viewSize, cells);
    if (pixel > view + viewSize - quarter) return pixel - (viewSize - quarter);
    if (pixel < view + quarter) return pixel - quarter;
    return view;
}

void FollowPoint(World& world, std::int32_t x, std::int32_t y) {
    if (InMiddleHalf(x, world.ViewX, world.ViewWidth) &&
        InMiddleHalf(y, world.ViewY, world.ViewHeight)) {
        return;
    }
    world.ViewX = FollowedPosition(x, world.ViewX, world.ViewWidth, world.Width);
    world.ViewY = FollowedPosition(y, world.ViewY, world.ViewHeight, world.Height);
    TellListener(world);
}

}  // namespace

void CentreView(World& world) {
    if (world.Hero != nullptr) {
        world.ViewX = CentredPosition(world.Hero->PixelX, world.ViewWidth, world.Width);
        world.ViewY = CentredPosition(world.Hero->PixelY, world.ViewHeight, world.Height);
    } else {
        if (SmallAxis(world.ViewWidth, world.Width))
            world.ViewX = SmallAxisPosition(world.ViewWidth, world.Width);
        if (SmallAxis(world.ViewHeight, world.Height))
            world.ViewY = SmallAxisPosition(world.ViewHeight, world.Height);
    }
    TellListener(world);
}

void FollowHero(World& world) {
    if (world.Hero != nullptr) FollowPoint(world, world.Hero->PixelX, world.Hero->PixelY);
}

void FocusCell(World& world, int x, int y) {
    FollowPoint(world, x * CellPixels, y * CellPixels);
}

}  // namespace grubnik
