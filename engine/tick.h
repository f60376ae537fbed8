// One step of 20 ms of the playfield.
#pragma once

namespace grubnik {

struct World;

// Handles Escape and Return, advances the playfield-wide timers, lets every cell's element act
// (rows from the bottom, cells from the left) and opens the exit when nothing more is needed.
// The caller sets world.Input to the keys held now before each call.
void Tick(World& world);

}  // namespace grubnik
