// The sound platform on SDL2_mixer, audio only: 22050 Hz, 16-bit stereo. A chunk per static
// buffer, a channel per buffer that plays (static buffers and their copies alike), pan and
// volume as the two speakers' gains.
#pragma once

#include <memory>
#include <string>

#include "presentation/sound_platform.h"

namespace grubnik::presentation {

// Opens the audio device; nothing (and the reason in `error`) when there is none.
[[nodiscard]] std::unique_ptr<SoundPlatform> OpenSdlSoundPlatform(std::string& error);

}  // namespace grubnik::presentation
