// The only ways any part of the engine changes a cell. Every write ends in cell set-up.
#pragma once

#include "engine/types.h"

namespace grubnik {

struct World;

// Sets up the object at (x, y) with a new code without touching the code grid.
void SetCell(World& world, ElementCode code, int x, int y, TPFObject* owner, bool redraw);
// The normal write: code grid and object.
void WriteCell(World& world, ElementCode code, int x, int y, TPFObject* owner, bool redraw);
// As WriteCell with redraw, but the object keeps its animation frame.
void WriteCellKeepFrame(World& world, ElementCode code, int x, int y, TPFObject* owner);
void ClearCell(World& world, int x, int y);
void ClearIfOwner(World& world, int x, int y, const TPFObject* owner);
// Clears the cell claimed through `claim` and empties the reference.
void ReleaseClaim(World& world, TPFObject*& claim);
// Level start: as SetCell with the cell's gate record; claims released only when asked.
void SetCellWithGate(World& world, ElementCode code, int x, int y, TPFGate* gate,
                     bool releaseClaims, bool redraw);

}  // namespace grubnik
