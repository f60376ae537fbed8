// The simulator's view of an attempt: the playfield state as one JSON object, the same shape for
// every line it prints.
#pragma once

#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "tools/sim/sound_recorder.h"

namespace grubnik::tools {

// `tick` counts ticks since level start; `remainingSeconds` is the play loop's level clock;
// `sounds` are the requests made since the previous line.
nlohmann::ordered_json StateJson(const World& world, std::int64_t tick,
                                 std::int32_t remainingSeconds,
                                 std::span<const SoundRequest> sounds = {});

}  // namespace grubnik::tools
