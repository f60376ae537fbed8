#include "presentation/sound_platform.h"

#include <algorithm>
#include <cmath>

namespace grubnik::presentation {
namespace {

constexpr std::int32_t Silent = -10000;

// Hundredths of a decibel (at most 0) to a linear factor; the floor is true silence.
float Attenuation(std::int32_t hundredths) {
    if (hundredths <= Silent) return 0.0F;
    return static_cast<float>(std::pow(10.0, std::min(hundredths, 0) / 2000.0));
}

}  // namespace

StereoGain GainsFor(std::int32_t volume, std::int32_t pan) {
    const float gain = Attenuation(volume);
    return {gain * Attenuation(pan > 0 ? -pan : 0), gain * Attenuation(pan < 0 ? pan : 0)};
}

}  // namespace grubnik::presentation
