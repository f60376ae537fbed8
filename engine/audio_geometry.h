// Where a sound at a playfield pixel sits in the stereo picture of the view: its pan and volume.
// Pure arithmetic over the view rectangle, so the engine can combine positions itself (the switch
// doors of a colour share one sound) and the sound engine can use the same numbers.
#pragma once

#include <cstdint>

namespace grubnik {

struct ViewRect {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// Hundredths of a decibel: Volume -10000 (silent) .. 0, Pan -10000 (left) .. 10000 (right).
struct PanVolume {
    std::int32_t Volume = -10000;
    std::int32_t Pan = 0;
};

[[nodiscard]] PanVolume PanVolumeAt(const ViewRect& view, std::int32_t x, std::int32_t y);

}  // namespace grubnik
