// The hero Grubnik: the one element the player steers, its death, its dynamite and its light.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// The hero's mover: one tick of standing, walking, pushing, passing a door, sinking or leaving.
void HeroTick(World& world, TPFObject& hero);

// Held keys into ShiftHeld, CtrlHeld and PendingKey (which keeps its value with no arrow held).
void ReadKeys(World& world);

// What the hero does in the step that starts now, from PendingKey and the cell ahead.
[[nodiscard]] TRichtung HeroDecide(World& world, TPFObject& hero);

// Stops the hero's animation to push in direction `dir` (1..4); returns the pushing state 5..8.
[[nodiscard]] TRichtung PushMode(World& world, TPFObject& hero, TRichtung dir);

// Kills the hero; (x, y) is the cell where the killing happened, or (-1, -1).
void HeroDies(World& world, int x, int y);

// Lights a stick of dynamite in cell (x, y) when one is held and no fuse burns.
void LightDynamite(World& world, int x, int y);

// Light: every cell of the level takes its lit or its dark look.
void LightOn(World& world);
void LightOff(World& world);
// The oil lamp's lit 3x3 block follows the hero.
void LampMove(World& world, int oldX, int oldY, int newX, int newY);
// The paint roller rewrites the dark cells around (x, y) for good.
void PaintAround(World& world, int x, int y);

}  // namespace grubnik
