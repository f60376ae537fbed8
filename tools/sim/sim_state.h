// The simulator's view of an attempt: the playfield state as one JSON object, the same shape for
// every line it prints.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/world.h"

namespace grubnik::tools {

// `tick` counts ticks since level start; `remainingSeconds` is the play loop's level clock.
nlohmann::ordered_json StateJson(const World& world, std::int64_t tick,
                                 std::int32_t remainingSeconds);

}  // namespace grubnik::tools
