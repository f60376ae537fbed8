// Mechanisms every element shares: the frame animation, redraws, moving an object from cell to
// cell, the touch test and the creatures' walking step.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Sets only the animation fields. A negative wait w means a random wait 0..(-w)-1; a negative
// phase is stored as 0.
void SetAnim(World& world, TPFObject& obj, int first, int count, int wait, int phase, int end,
             int delay);

// One step of the frame animation; redraws the object when it stands still.
void AnimStep(World& world, TPFObject& obj);

// Enters the object's position into its positional sound list, then draws it.
void Redraw(World& world, TPFObject& obj);

// Moves `obj` by (dx, dy): the objects of the two cells swap places, the old cell is written
// with `trailCode` and owned by `trailOwner`. Returns the object now lying in the old cell.
TPFObject& MoveObject(World& world, TPFObject& obj, int dx, int dy, TPFObject* trailOwner,
                      ElementCode trailCode);

// Whether the object in (x, y) touches the object being visited (world.Cur).
[[nodiscard]] bool Touches(const World& world, int x, int y);

// Picks a walking creature's next direction after each completed step.
using DirectionChooser = TRichtung (*)(World& world, TPFObject& creature);

// The walking step of Flieger, Kaefer and JamJam for the object being visited: `pixelsPerTick`
// pixels a tick, `ticksPerCell` ticks a cell, claiming the cell ahead with `placeholderCode`.
// A step that ends blocked chooses anew without moving.
void CreatureStep(World& world, TPFObject& obj, ElementCode placeholderCode, int pixelsPerTick,
                  int ticksPerCell, DirectionChooser chooseDirection);

// A real direction: right, up, left or down.
[[nodiscard]] constexpr bool IsMoving(TRichtung dir) {
    return dir >= TRichtung::NachRechts && dir <= TRichtung::NachUnten;
}
// Facing that way but stopped for the rest of the step (NachRechtsStelle..NachUntenStelle).
[[nodiscard]] constexpr bool IsBlocked(TRichtung dir) {
    return dir >= TRichtung::NachRechtsStelle && dir <= TRichtung::NachUntenStelle;
}
[[nodiscard]] constexpr TRichtung Blocked(TRichtung dir) {
    return static_cast<TRichtung>(static_cast<int>(dir) + 8);
}
// The real direction a moving or blocked value faces; AufDerStelle for anything else.
[[nodiscard]] constexpr TRichtung Facing(TRichtung dir) {
    if (IsMoving(dir)) return dir;
    return IsBlocked(dir) ? static_cast<TRichtung>(static_cast<int>(dir) - 8)
                          : TRichtung::AufDerStelle;
}

// The direction offsets of TRichtung 1..4 (right, up, left, down); (0, 0) for anything else.
struct Offset {
    int dx = 0, dy = 0;
};
Offset DirectionOffset(TRichtung dir);

}  // namespace grubnik
