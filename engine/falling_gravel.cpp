// Gravel: resting gravel that starts to slide when the ground below gives way, and falling gravel
// that settles into resting gravel again.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

inline constexpr int Stay = 1;
inline constexpr std::uint8_t GravelTerrain = 7;

void RefreshTerrainEdges(World& world, int x, int y) {
    if (!world.InLevel(x, y)) return;
    TPFObject& cell = world.At(x, y);
    if (cell.Terrain != 0) world.Draw->RefreshEdges(cell, true);
}

// The neighbours whose soft edges meet a gravel cell that turned into or out of falling gravel.
void RefreshEdgesAround(World& world, int x, int y, std::array<Offset, 3> sides) {
    for (const Offset& side : sides) RefreshTerrainEdges(world, x + side.dx, y + side.dy);
}

// Gravel among gravel holds on a little longer before it slides.
bool GravelAround(const World& world, int x, int y) {
    constexpr std::array<Offset, 4> around = {Offset{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const Offset& o : around) {
        if (!world.InLevel(x + o.dx, y + o.dy)) continue;
        const TPFObject& n = world.At(x + o.dx, y + o.dy);
        if (n.JoinsTerrain || n.Terrain == GravelTerrain) return true;
    }
    return false;
}

void KieselAtRest(World& world, TPFObject& gravel) {
    if (!gravel.Passive) return;
    gravel.AnimPhase = (gravel.AnimPhase + 1) & 7;
    const bool eighthVisit = gravel.AnimPhase == 0;
    if (eighthVisit) world.Draw->RefreshEdges(gravel, false);
    if (gravel.Timer2 >= 0) {
        if (eighthVisit && --gravel.Timer2 <= 0) gravel.Passive = false;
        return;
    }
    // The visited gravel lies inside the level: only on the last row is there nothing below it.
    if (gravel.Y + 1 >= world.Height) return;
    const TPFObject& below = world.At(gravel.X, gravel.Y + 1);
    if (below.Code != code::Leer && RollDecision(world, below, {1, 20, 43, 50, 51}) == Stay) {
        return;
    }
    if (GravelAround(world, gravel.X, gravel.Y)) {
        gravel.Timer2 = 5 + world.Rng(10);
    } else {
        gravel.Passive = false;
    }
}

void KieselActive(World& world, TPFObject& gravel) {
    const TPFObject* below = ObjectBelow(world, gravel);
    if (below == nullptr) return;
    const int x = gravel.X, y = gravel.Y;
    constexpr std::array<Offset, 3> leftUpRight = {Offset{-1, 0}, {0, -1}, {1, 0}};
    if (below->Code == code::Leer) {
        WriteCell(world, code::KieselFallend, x, y, nullptr, true);
        gravel.ClaimA = ClaimCell(world, code::Platz191, x, y + 1, gravel);
        RefreshEdgesAround(world, x, y, leftUpRight);
        return;
    }
    const int roll = RollDecision(world, *below, {1, 20, 43, 50, 59});
    if (roll == Stay) {
        gravel.Timer2 = -1;
        gravel.Passive = true;
        return;
    }
    const std::uint8_t curve = below->RollCurve;
    WriteCell(world, code::KieselFallend, x, y, nullptr, true);
    gravel.RollMode = static_cast<TRollMode>(roll);
    gravel.RollCurve = curve;
    SetAnim(world, gravel, 5, 6, 0, 0, -1, 1);
    gravel.Transparent = true;
    const int side = roll < Stay ? -1 : 1;
    gravel.ClaimB = ClaimCell(world, code::Platz191, x + side, y, gravel);
    gravel.ClaimA = ClaimCell(world, code::Platz191, x + side, y + 1, gravel);
    RefreshEdgesAround(world, x, y, leftUpRight);
}

// The settling animation shows frames 1..4 once; when it would start over the gravel rests.
bool SettlingDone(const TPFObject& gravel) {
    return gravel.AnimFirst == 1 && gravel.Frame == 4 && gravel.AnimPhase == 0 &&
           gravel.AnimWait == 0;
}

void KieselFallendState(World& world, TPFObject& gravel) {
    if (!SettlingDone(gravel)) {
        AnimStep(world, gravel);
        return;
    }
    const int x = gravel.X, y = gravel.Y;
    WriteCell(world, code::Kiesel, x, y, nullptr, true);
    RefreshTerrainEdges(world, x, y);
    RefreshEdgesAround(world, x, y, {Offset{-1, 0}, {1, 0}, {0, 1}});
}

}  // namespace

void SettleGravel(World& world, TPFObject& gravel, const TPFObject& below) {
    if (gravel.AnimPhase >= 0) return;
    if (RollDecision(world, below) != Stay) return;
    SetAnim(world, gravel, 1, 4, 0, 0, 0, 2);
}

void RegisterGravelHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Kiesel}, KieselActive);
    On(tables.State, {code::Kiesel}, KieselAtRest);
    On(tables.State, {code::KieselFallend}, KieselFallendState);
}

}  // namespace grubnik
