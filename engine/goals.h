// Level goals and score: what collected items count, points for creatures, the exits.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Applies the value of a collected item of this code to Needed and Score.
void CountCollected(World& world, ElementCode code);

// Points for a creature of this code killed by a falling stone.
void CountCreatureKilled(World& world, ElementCode code);

}  // namespace grubnik
