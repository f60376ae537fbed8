// Explosions: the clouds, the blasts that destroy the eight cells around them, and chains.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Frees the cells a moving object has claimed (nothing when it is missing or stands still).
void ReleaseClaimsOf(World& world, TPFObject* obj);

// What the blast of explosion `by` (ExplosionGross, Explosion158, Explosion159 or
// ExplosionZufall) makes of the cell (x, y); `result` is what that blast turns cells into.
void Destroy(World& world, int x, int y, ElementCode result, ElementCode by);

}  // namespace grubnik
