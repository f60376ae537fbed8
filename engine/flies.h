// Flies: a resting swarm that starts buzzing when something disturbs it.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Starts the swarm in `flies` when it rests (Timer < 0); a swarm already buzzing is not re-armed.
void StartFlies(World& world, TPFObject& flies);

}  // namespace grubnik
