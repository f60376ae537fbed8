// The sound generator's recipe table: one synthesis function per sound resource.
#pragma once

#include "tools/sfxgen/synth.h"

#include <string_view>
#include <vector>

namespace grubnik::tools {

struct SoundRecipe {
    std::string_view name;
    Signal (*make)();
};

std::vector<SoundRecipe> GroundSounds();  // digging, landing, pushing, breaking
std::vector<SoundRecipe> EventSounds();   // doors, gates, time, exit, score, hero
std::vector<SoundRecipe> LoopSounds();    // seamless loops of walls, flies and creatures

// A one-shot's last step: fades at both ends and a common loudness.
[[nodiscard]] Signal Finish(Signal s, double peak = 0.8);

}  // namespace grubnik::tools
