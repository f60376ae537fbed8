// Explosions: the clouds, the blasts that destroy the eight cells around them, and chains.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Frees the cells a moving object has claimed (nothing when it is missing or stands still).
void ReleaseClaimsOf(World& world, TPFObject* obj);

}  // namespace grubnik
