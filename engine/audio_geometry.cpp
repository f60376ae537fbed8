// The audio geometry of the view, in integer arithmetic with truncating division throughout, so
// that pans move in steps of 100.
#include "engine/audio_geometry.h"

#include <algorithm>

namespace grubnik {
namespace {

// How far (in percent of `margin`) `pixel` lies outside [low, high]; 0 inside.
std::int32_t Overshoot(std::int32_t pixel, std::int32_t low, std::int32_t high,
                       std::int32_t margin) {
    if (margin <= 0) return 0;
    if (pixel < low) return (low - pixel) * 100 / margin;
    if (pixel > high) return (pixel - high) * 100 / margin;
    return 0;
}

}  // namespace

PanVolume PanVolumeAt(const ViewRect& view, std::int32_t x, std::int32_t y) {
    const std::int32_t m = view.Width / 3, h = m / 2;
    const std::int32_t centreLeft = view.Left + m, centreRight = view.Left + view.Width - m;
    const std::int32_t panLeft = view.Left - h, panRight = view.Left + view.Width + h;
    const std::int32_t top = view.Top - h, bottom = view.Top + view.Height + h;
    if (x <= panLeft - h || x >= panRight + h || y <= top - h || y >= bottom + h) return {};

    PanVolume result;
    const std::int32_t span = m + h;
    if (x < centreLeft) {
        result.Pan = x > panLeft ? (centreLeft - x) * 100 / span * -10000 / 100 : -10000;
    } else if (x > centreRight) {
        result.Pan = x > panRight ? 10000 : (x - centreRight) * 100 / span * 10000 / 100;
    }
    const std::int32_t e = Overshoot(x, view.Left, view.Left + view.Width, m);
    const std::int32_t g = Overshoot(y, view.Top, view.Top + view.Height, m);
    result.Volume = std::max(e, g) * -10000 / 100;
    return result;
}

}  // namespace grubnik
