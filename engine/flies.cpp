// Mushrooms, drops and flies: the drip schedule, the drop's fall and landing, and the swarm.
#include "engine/flies.h"

#include <algorithm>
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/falling.h"
#include "engine/ground.h"
#include "engine/hero.h"
#include "engine/motion.h"
#include "engine/saturate.h"
#include "engine/sound.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// A cell step is 8 ticks of 3 pixels, 24 in all, so this value and DropTicksPerCell have to change
// together. StepTick runs 1, 2, up to 7 and then 0: the drop changes cells at tick 7, after 21
// pixels, and covers the last 3 at tick 0.
inline constexpr int DropPixelsPerTick = 3;
inline constexpr int DropClaimTick = 1;
inline constexpr int DropMoveTick = 7;
inline constexpr int DropTicksPerCell = 8;

template <std::size_t N>
bool Among(ElementCode c, const std::array<ElementCode, N>& codes) {
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

// Cells that make a mushroom a candidate for the drip.
constexpr std::array<ElementCode, 13> UsableNeighbours = {
    code::Leer,       code::Schnee,   code::Zapfen,  code::Erde, code::Kiesel,
    code::Gras,       code::Bombe,    code::Ballon,  code::Mine, code::Rubin,
    code::SchneeMine, code::ErdeMine, code::GrasMine};
// GrasWachsen takes a drop but is missing from UsableNeighbours, so growing grass alone does not
// make a mushroom a candidate.
constexpr std::array<ElementCode, 7> TakesDrop = {code::Leer,       code::Schnee, code::Zapfen,
                                                  code::Erde,       code::Kiesel, code::Gras,
                                                  code::GrasWachsen};
constexpr std::array<ElementCode, 6> BlownUpByDrop = {
    code::Bombe, code::Mine, code::Rubin, code::SchneeMine, code::ErdeMine, code::GrasMine};

bool UsableAt(World& world, int x, int y) {
    return world.InLevel(x, y) && Among(world.At(x, y).Code, UsableNeighbours);
}

bool HasUsableNeighbour(World& world, const TPFObject& pilz) {
    const int x = pilz.X, y = pilz.Y;
    return UsableAt(world, x, y + 1) || UsableAt(world, x - 1, y) || UsableAt(world, x + 1, y) ||
           UsableAt(world, x, y - 1);
}

// Mostly downwards, now and then sideways, rarely up.
Offset DripDirection(World& world) {
    // Of the 14 values, 0 to 2 go right, 3 to 9 down, 10 to 12 left and 13 up: weights 3, 7, 3 and
    // 1. The draw ignores which neighbour is usable, so a candidate's drip can still fail.
    const int r = world.Rng(14);
    if (r <= 2) return {1, 0};
    if (r <= 9) return {0, 1};
    if (r <= 12) return {-1, 0};
    return {0, -1};
}

// Returns whether the drip happened (a drop or an explosion).
bool Drip(World& world, const TPFObject& pilz) {
    const Offset d = DripDirection(world);
    const int x = pilz.X + d.dx, y = pilz.Y + d.dy;
    if (!world.InLevel(x, y)) return false;
    const ElementCode target = world.At(x, y).Code;
    if (Among(target, TakesDrop)) {
        WriteCell(world, code::Tropfen, x, y, nullptr, true);
        world.Sound->PlayVoice(VoiceKind::Drop, x * CellPixels, y * CellPixels);
    } else if (Among(target, BlownUpByDrop)) {
        WriteCell(world, code::ExplosionGross, x, y, nullptr, true);
    } else if (target == code::Ballon) {
        WriteCell(world, code::ExplosionZufall, x, y, nullptr, true);
    } else {
        return false;
    }
    return true;
}

void PilzTick(World& world, TPFObject& pilz) {
    bool newFrame = false;
    // The frame is drawn anew only at phase 7, which wraps to 0 below in the same tick, so the
    // refresh there picks up newFrame at once.
    if (pilz.AnimPhase == 7 && world.Rng(300) == 0) {
        pilz.Frame = world.Rng(10);
        newFrame = true;
    }
    pilz.AnimPhase = (pilz.AnimPhase + 1) & 7;
    if (pilz.AnimPhase == 0) world.Draw->RefreshEdges(pilz, newFrame);
    // The neighbours are looked at only while a drip is due. With PilzChosen at 3, two candidates
    // lower it to 2 and 1 and return; the third brings it to 0 and drips.
    if (world.PilzTimer != 0 || !HasUsableNeighbour(world, pilz)) return;
    // The due drip falls to the n-th candidate in scan order, counted across ticks.
    if (--world.PilzChosen > 0) return;
    // A failed drip leaves the timer at zero, so the drip stays due and is not lost for a whole
    // period.
    if (Drip(world, pilz)) world.PilzTimer = world.Params.PilzZeit;
}

bool HeroBelow(const World& world, const TPFObject& below) {
    if (&below == world.Hero) return true;
    // The null test matters when there is no hero: an ownerless placeholder would otherwise equal
    // a null world.Hero.
    return below.Placeholder && (below.Code == code::Platz173 || below.Code == code::Platz174) &&
           below.Owner != nullptr && below.Owner == world.Hero;
}

void LandDrop(World& world, TPFObject& drop) {
    drop.Dir = TRichtung::AufDerStelle;
    // The negative StepTick hands the drop over: TropfenMover ignores it from now on, and
    // TropfenState starts running the landing animation.
    drop.StepTick = -1;
    SetAnim(world, drop, 0, 4, 0, 0, -1, 4);
    world.Sound->PlayVoice(VoiceKind::Mushroom, drop.PixelX, drop.PixelY);
}

// At the start of a cell step: false when the drop does not move this tick.
bool StartDropStep(World& world, TPFObject& drop) {
    if (!world.InLevel(drop.X, drop.Y + 1)) {
        LandDrop(world, drop);
        return false;
    }
    TPFObject& below = world.At(drop.X, drop.Y + 1);
    // A falling object below counts as room, since it is moving out of the way.
    if (below.Code == code::Leer || below.Acid || IsFalling(below) || drop.Sinking) {
        drop.StepTick = DropClaimTick;
        if (below.Acid) drop.Sinking = drop.Transparent = true;
        return true;
    }
    // In this branch and the mine's, StepTick stays 0, so the drop hangs where it is and asks
    // again next tick.
    if (HeroBelow(world, below) && Touches(world, below.X, below.Y)) {
        HeroDies(world, below.X, below.Y);
    } else if (below.Code == code::Mine) {
        WriteCell(world, code::ExplosionGross, below.X, below.Y, nullptr, true);
    } else {
        LandDrop(world, drop);
    }
    return false;
}

void SinkIntoAcid(World& world, TPFObject& drop) {
    // For ticks 1 to 7 the drawn height shrinks as fast as the drop moves down. It never changes
    // cells while sinking; tick 0 removes it from the cell it started in.
    if (drop.StepTick != 0) {
        drop.DrawHeight -= DropPixelsPerTick;
        return;
    }
    // The position is copied first because the splash is played after the drop's cell has been
    // cleared.
    const int px = drop.PixelX, py = drop.PixelY;
    SwallowInto(world, world.At(drop.X, drop.Y + 1));
    ClearCell(world, drop.X, drop.Y);
    world.Sound->PlayVoice(VoiceKind::Splash, px, py);
}

void TropfenMover(World& world, TPFObject& drop) {
    if (drop.StepTick < 0) return;
    const bool cellBelowEmpty =
        world.InLevel(drop.X, drop.Y + 1) && world.At(drop.X, drop.Y + 1).Code == code::Leer;
    if (drop.StepTick != 0) {
        drop.StepTick = (drop.StepTick + 1) % DropTicksPerCell;
    } else if (!StartDropStep(world, drop)) {
        return;
    }
    world.Draw->ClearPicture(drop);
    drop.PixelY += DropPixelsPerTick;
    if (drop.Sinking) {
        SinkIntoAcid(world, drop);
        return;
    }
    // Only an empty cell is claimed. If something is still falling out of it, no placeholder is
    // written over that object.
    if (drop.StepTick == DropClaimTick && cellBelowEmpty) {
        WriteCell(world, code::Platz177, drop.X, drop.Y + 1, &drop, false);
        drop.ClaimA = &world.At(drop.X, drop.Y + 1);
    } else if (drop.StepTick == DropMoveTick) {
        // An object falling right above may have left its placeholder in the trail fields (see
        // ClaimBelow), so they are passed on for the cell being vacated.
        MoveObject(world, drop, 0, 1, drop.TrailOwner, static_cast<ElementCode>(drop.TrailCode));
        Redraw(world, drop);
    }
}

void TropfenState(World& world, TPFObject& drop) {
    if (drop.StepTick >= 0) {
        Redraw(world, drop);
        return;
    }
    AnimStep(world, drop);
    // The mushroom replaces the drop in its own cell once the animation has ended with a negative
    // phase.
    if (drop.AnimPhase < 0) WriteCell(world, code::Pilz, drop.X, drop.Y, nullptr, true);
}

void FliegenTick(World& world, TPFObject& flies) {
    if (flies.Timer < 0) return;
    // A Timer of 500 gives 500 animated ticks; the next one takes it to -1, the resting state, and
    // ends the swarm.
    if (--flies.Timer >= 0) {
        AnimStep(world, flies);
        return;
    }
    flies.AnimPhase = -1;
    flies.Frame = 0;
    world.Sound->LoopStop(LoopId::Flies, false);
    // Another swarm may have become the active one since; clearing the pointer regardless would
    // make frogs lose sight of it.
    if (world.FliesActive == &flies) world.FliesActive = nullptr;
    Redraw(world, flies);
}

}  // namespace

void StartFlies(World& world, TPFObject& flies) {
    if (flies.Timer >= 0) return;
    world.Sound->LoopStart(LoopId::Flies);
    SetAnim(world, flies, 1, 4, 0, 0, 0, 1);
    // The product is formed in 64 bits, so a large FliegenZeit cannot overflow before it is
    // narrowed to the timer.
    flies.Timer = Saturated(std::int64_t{world.Params.FliegenZeit} * 50);
    world.FliesActive = &flies;
}

void RegisterMushroomHandlers(DispatchTables& tables) {
    On(tables.State, {code::Pilz}, PilzTick);
    // The drop needs both tables: the mover carries the fall, the state handler the landing, and
    // the sign of StepTick decides which one acts.
    On(tables.Mover, {code::Tropfen}, TropfenMover);
    On(tables.State, {code::Tropfen}, TropfenState);
    On(tables.State, {code::Fliegen}, FliegenTick);
}

}  // namespace grubnik
