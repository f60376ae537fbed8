// The hero Grubnik: the one element the player steers.
#pragma once

namespace grubnik {

struct World;

// Kills the hero; (x, y) is the cell where the killing happened, or (-1, -1).
void HeroDies(World& world, int x, int y);

}  // namespace grubnik
