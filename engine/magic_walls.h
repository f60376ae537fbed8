// Magic walls 1 to 3, the magic wall 3 switch and the filter: when they work, and how the content
// an object left in them slides out into the cell below. Falling objects set the walls off through
// these calls; the falling step hands them their content.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;
struct DispatchTables;

// The wall and the run of cells of its kind on both sides of it start (again) working; a dormant
// cell starts its counted loop sound.
void ActivateChain(World& world, TPFObject& wall);

// The first object to land on a magic wall 1 sets every one of them off, once per level.
void SetOffMagicWall1(World& world);

void RegisterMagicWallHandlers(DispatchTables& tables);

}  // namespace grubnik
