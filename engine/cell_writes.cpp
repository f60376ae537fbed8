// The cell writes: the only ways the engine changes a cell. Each one stores what the write
// concerns, looks after the hero and the claims, and ends in cell set-up.
#include "engine/cell_writes.h"

#include "engine/catalogue.h"
#include "engine/hero.h"
#include "engine/saturate.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// SetCell up to the set-up itself.
TPFObject& PrepareCell(World& world, ElementCode code, int x, int y, TPFObject* owner,
                       bool releaseClaims) {
    TPFObject& obj = world.At(x, y);
    if (!obj.Passive) world.Draw->ClearPicture(obj);
    obj.X = x;
    obj.Y = y;
    if (releaseClaims) {
        if (obj.ClaimA != nullptr) ReleaseClaim(world, obj.ClaimA);
        if (obj.ClaimB != nullptr) ReleaseClaim(world, obj.ClaimB);
    }
    obj.Code = code;
    if (code == code::Fragezeichen) obj.TextIndex = world.Info.CellParams[CellIndex(x, y)];
    obj.Owner = owner;
    return obj;
}

// A write over the hero's cell kills it, unless the hero is on its way through a gate.
void WriteCode(World& world, ElementCode code, int x, int y) {
    world.CodeAt(x, y) = code;
    if (world.Hero != &world.At(x, y)) return;
    if (world.TeleportTarget != nullptr) {
        world.Hero = nullptr;
    } else {
        HeroDies(world, x, y);
    }
}

}  // namespace

void SetCell(World& world, ElementCode code, int x, int y, TPFObject* owner, bool redraw) {
    SetUpCell(world, PrepareCell(world, code, x, y, owner, true), redraw);
}

void WriteCell(World& world, ElementCode code, int x, int y, TPFObject* owner, bool redraw) {
    WriteCode(world, code, x, y);
    SetCell(world, code, x, y, owner, redraw);
}

void WriteCellKeepFrame(World& world, ElementCode code, int x, int y, TPFObject* owner) {
    WriteCode(world, code, x, y);
    SetUpCellKeepFrame(world, PrepareCell(world, code, x, y, owner, true));
}

void ClearCell(World& world, int x, int y) {
    world.CodeAt(x, y) = code::Leer;
    world.GateGrid[CellIndex(x, y)] = nullptr;
    SetCell(world, code::Leer, x, y, nullptr, true);
    world.At(x, y).Gate = nullptr;
}

void ClearIfOwner(World& world, int x, int y, const TPFObject* owner) {
    if (world.At(x, y).Owner == owner) ClearCell(world, x, y);
}

void ReleaseClaim(World& world, TPFObject*& claim) {
    TPFObject* claimed = claim;
    claim = nullptr;
    if (claimed != nullptr) ClearCell(world, claimed->X, claimed->Y);
}

void SetCellWithGate(World& world, ElementCode code, int x, int y, TPFGate* gate,
                     bool releaseClaims, bool redraw) {
    TPFObject& obj = PrepareCell(world, code, x, y, nullptr, releaseClaims);
    // The gate kind decides how a teleporter gate is set up.
    obj.Gate = gate;
    if (code == code::LichtschalterAn) {
        world.LightTimer = Saturated(std::int64_t{world.Params.LichtZeit} * 50);
    }
    SetUpCell(world, obj, redraw);
}

}  // namespace grubnik
