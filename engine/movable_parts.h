// What the movable-object files share: their registrations, reached through the family's one
// entry in the dispatch tables. Not for other families.
#pragma once

#include "engine/dispatch.h"
#include "engine/types.h"

namespace grubnik {

void RegisterGlassHandlers(DispatchTables& tables);

// The balloon's tick when it is not being pushed.
void BallonRise(World& world, TPFObject& ballon);

// Which way a balloon under `above` rises: 0 rolling left, 1 straight, 2 rolling right.
[[nodiscard]] int RiseDecision(World& world, const TPFObject& ballon, ElementCode above);

}  // namespace grubnik
