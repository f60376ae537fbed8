// The game's sound engine on the audio device, with the compiled-in recordings. Without a
// device the engine is made unavailable and the game runs on silently.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "presentation/sound_engine.h"

namespace grubnik::presentation {

// The bytes of the compiled-in recording `name` (a WAV_ resource name).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadSoundResource(std::string_view name);

// Opens the device and loads the bank; problems are told once each on stderr.
[[nodiscard]] std::unique_ptr<SoundEngine> CreateSoundEngine();

}  // namespace grubnik::presentation
