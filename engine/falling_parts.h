// What the falling family's files share: the plain falling objects and how each of them lands.
// Not for other families; they use falling.h.
#pragma once

#include "engine/dispatch.h"
#include "engine/falling.h"
#include "engine/types.h"
#include "engine/world.h"

namespace grubnik {

// The columns of the landing rules: objects in one column land alike.
enum class Lander : std::uint8_t { DiamantRubin, Smaragd, Ball, Stein, Kiesel };
inline constexpr int LanderCount = 5;

// A plain falling object: its falling step and its landing column.
struct FallingKind {
    ElementCode Code = 0;
    FallRule Rule;
    Lander Column = Lander::Stein;
    bool SinksIntoWalls = true;  // gravel rests on walls and filters
};

// The end of a falling step: what the object does where it has arrived.
void Land(World& world, TPFObject& obj, const FallingKind& kind);

// Plays the hit sound `obj` has been keeping: it tells a gem from a ball and from the rest.
void PlayHitSound(World& world, TPFObject& obj);

// Gravel that has come to rest starts its landing animation when it cannot roll off.
void SettleGravel(World& world, TPFObject& gravel, const TPFObject& below);

// The object in the cell below, or nullptr on the level's last row: nothing leaves the level.
inline TPFObject* ObjectBelow(World& world, const TPFObject& obj) {
    return world.InLevel(obj.X, obj.Y + 1) ? &world.At(obj.X, obj.Y + 1) : nullptr;
}

// The side cell and the one below it are empty, and nothing is about to fall into them: an
// object at (x, y) on rounded ground can roll off to that side. Inline, as resting objects on
// rounded ground ask it at every visit. This form leaves out the check of rows y and y + 1, for
// callers that know both lie inside the level.
inline bool RollSideFreeInRows(const World& world, int x, int y, int side) {
    const int sx = x + side;
    if (sx < 0 || sx >= world.Width) return false;
    if (world.At(sx, y).Code != code::Leer || world.At(sx, y + 1).Code != code::Leer) return false;
    return y == 0 || !IsFalling(world.At(sx, y - 1));
}

inline bool RollSideFree(const World& world, int x, int y, int side) {
    return y >= 0 && y + 1 < world.Height && RollSideFreeInRows(world, x, y, side);
}

// Claims the cell (x, y) for `owner` with a placeholder; returns the claimed cell.
TPFObject* ClaimCell(World& world, ElementCode placeholder, int x, int y, TPFObject& owner);

void RegisterGravelHandlers(DispatchTables& tables);
void RegisterSparkleHandlers(DispatchTables& tables);

}  // namespace grubnik
