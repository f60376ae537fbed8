// Ground that passes things through: acid pools and seesaws. Falling objects, creatures and drops
// call these; the per-tick routines of acid, seesaws and quicksand are registered in the tick.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Something sinks into the acid pool: it shows its swallowing picture once.
void SwallowInto(World& world, TPFObject& acid);

// Something rolls off the seesaw: it tips over to the other side.
void Tip(World& world, TPFObject& seesaw);

}  // namespace grubnik
