// Mushrooms, drops and flies: a mushroom now and then drips a drop that grows into a new mushroom;
// flies rest until something stirs them. The hero, falling objects and balloons stir the flies
// through StartFlies; the per-tick routines are registered in the tick's dispatch tables.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;
struct DispatchTables;

// Starts the swarm in `flies` when it rests (Timer < 0); a swarm already buzzing is not re-armed.
void StartFlies(World& world, TPFObject& flies);

void RegisterMushroomHandlers(DispatchTables& tables);

}  // namespace grubnik
