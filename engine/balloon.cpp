// The balloon: rises one cell at a time, rolls up and sideways off rounded things above it, and
// bursts, presses switches or feeds the flies with what it rises into. Pushing is the movable
// family's shared push step.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/doors.h"
#include "engine/flies.h"
#include "engine/hero.h"
#include "engine/motion.h"
#include "engine/movable_parts.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Steps are timed in calls of BallonRise. A roll takes 15; the straight rise takes 12 of 2 pixels,
// 24 in all. The balloon changes cells one call before its step ends.
inline constexpr int RollTicks = 15;
inline constexpr int RollClaimTick = 1;
inline constexpr int RollMoveTick = 14;
inline constexpr int RiseTicks = 12;
inline constexpr int RiseMoveTick = 11;
inline constexpr int RisePixels = 2;

struct RiseCurve {
    std::array<std::int8_t, RollTicks> Dx, Dy;
};
// Pixel steps per tick for a roll, sideways and up. Curves 0 and 2 add up to 24 both ways; curve 1
// gives 24 across and 23 up, curve 3 the reverse.
constexpr std::array<RiseCurve, 4> RiseCurves = {{
    {{1, 2, 3, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {{0, 1, 4, 4, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 1}},
    {{1, 2, 1, 2, 2, 2, 1, 2, 1, 2, 2, 2, 1, 2, 1}, {1, 2, 2, 2, 1, 2, 1, 2, 2, 2, 1, 2, 1, 2, 1}},
    {{0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 1}, {0, 1, 4, 4, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0}},
}};

bool IsOneOf(ElementCode c, std::initializer_list<ElementCode> codes) {
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

bool IsRising(const TPFObject& obj) {
    return obj.Rises && obj.Dir == TRichtung::NachOben && obj.RollMode == TRollMode::Straight;
}

// Cells outside the level count as not free, so a balloon at the edge doesn't roll out.
bool IsLeer(const World& world, int x, int y) {
    return world.InLevel(x, y) && world.At(x, y).Code == code::Leer;
}

// The side cell and the one above it are free, and nothing rises into them from below.
bool SideFree(const World& world, const TPFObject& ballon, int side) {
    const int sx = ballon.X + side;
    if (!IsLeer(world, sx, ballon.Y) || !IsLeer(world, sx, ballon.Y - 1)) return false;
    return !world.InLevel(sx, ballon.Y + 1) || !IsRising(world.At(sx, ballon.Y + 1));
}

}  // namespace

// The results 0, 1 and 2 are cast straight to TRollMode by BallonRise, so both must keep the same
// numbering. A one-sided shape offers its own side alone: with that side blocked the answer is
// Straight, even if the other side is free.
int RiseDecision(World& world, const TPFObject& ballon, ElementCode above) {
    constexpr int Left = 0, Straight = 1, Right = 2;
    if (IsOneOf(above, {230, 233, 240, 631, 634, 639, 642, 647, 651})) {
        return SideFree(world, ballon, -1) ? Left : Straight;
    }
    if (IsOneOf(above, {231, 234, 241, 632, 633, 640, 641, 648, 652})) {
        return SideFree(world, ballon, 1) ? Right : Straight;
    }
    if (!IsOneOf(above, {code::Ballon, code::BogenC, code::BogenFestC, code::BogenI})) {
        return Straight;
    }
    const bool left = SideFree(world, ballon, -1), right = SideFree(world, ballon, 1);
    // A random number is drawn only when both sides are free.
    if (left && right) return world.Rng(2) == 0 ? Left : Right;
    if (left) return Left;
    return right ? Right : Straight;
}

namespace {

// Tick 1 claims the side cell (ClaimB) and the cell above it (ClaimA), so that nothing else takes
// them during the roll. Tick 14 releases the side cell and moves the balloon diagonally; tick 15
// ends the step with StepTick back at 0.
void RollUp(World& world, TPFObject& ballon) {
    const int side = ballon.RollMode == TRollMode::Left ? -1 : 1;
    const RiseCurve& curve = RiseCurves[std::min<std::size_t>(ballon.RollCurve, 3)];
    if (ballon.StepTick < 6 && world.InLevel(ballon.X, ballon.Y - 1)) {
        Redraw(world, world.At(ballon.X, ballon.Y - 1));
    }
    ballon.PixelX += side * curve.Dx[ballon.StepTick];
    ballon.PixelY -= curve.Dy[ballon.StepTick];
    const int tick = ballon.StepTick + 1;
    ballon.StepTick = tick == RollTicks ? 0 : tick;
    if (tick == RollClaimTick) {
        ballon.Transparent = true;
        WriteCell(world, code::Platz170, ballon.X + side, ballon.Y, &ballon, false);
        ballon.ClaimB = &world.At(ballon.X + side, ballon.Y);
        WriteCell(world, code::Platz170, ballon.X + side, ballon.Y - 1, &ballon, false);
        ballon.ClaimA = &world.At(ballon.X + side, ballon.Y - 1);
    } else if (tick == RollMoveTick) {
        // The claim is dropped before its cell is emptied, so the balloon doesn't keep a pointer
        // to a cell it has given up.
        ballon.ClaimB = nullptr;
        WriteCell(world, code::Leer, ballon.X + side, ballon.Y, nullptr, true);
        MoveObject(world, ballon, side, -1, nullptr, code::Leer);
        ballon.Transparent = false;
    } else if (tick == RollTicks) {
        // Curves 1 and 3 fall a pixel short: the balloon ends exactly on its cell.
        ballon.PixelX = ballon.X * CellPixels;
        ballon.PixelY = ballon.Y * CellPixels;
    }
}

void RiseStraight(World& world, TPFObject& ballon, ElementCode above) {
    ballon.PixelY -= RisePixels;
    const int tick = ballon.StepTick + 1;
    ballon.StepTick = tick == RiseTicks ? 0 : tick;
    if (tick == 1 && above == code::Leer) {
        WriteCell(world, code::Platz170, ballon.X, ballon.Y - 1, &ballon, false);
        ballon.ClaimA = &world.At(ballon.X, ballon.Y - 1);
    } else if (tick == RiseMoveTick) {
        MoveObject(world, ballon, 0, -1, nullptr, code::Leer);
    }
}

// The step is over: what the balloon has risen into.
void Arrive(World& world, TPFObject& ballon) {
    // Back to Straight, because BallonRise makes a new roll decision only in that mode.
    ballon.RollMode = TRollMode::Straight;
    if (!world.InLevel(ballon.X, ballon.Y - 1)) return;
    TPFObject& q = world.At(ballon.X, ballon.Y - 1);
    const ElementCode b = q.Code;
    if (IsOneOf(b, {code::Pilz, code::Mine, code::Tropfen})) {
        WriteCell(world, code::ExplosionZufall, ballon.X, ballon.Y, nullptr, true);
    } else if (b == code::Fliegen) {
        StartFlies(world, q);
    } else if (IsOneOf(
                   b, {code::Zapfen, code::Mauerspitze4, code::Mauerspitze5, code::Mauerspitze6})) {
        // It bursts on the point.
        world.Sound->PlayInPool(SoundId::WAV_PLATZEN2, ballon.PixelX, ballon.PixelY);
        WriteCell(world, code::Diamant, ballon.X, ballon.Y, nullptr, true);
    } else if (b == code::Zeitschalter) {
        StartTimeSwitch(world, q.Colour, q.Param);
        world.Sound->PlayAt(SoundId::WAV_ZEITSCH, q.PixelX, q.PixelY);
    } else if (b == code::Schalter && q.Timer == 0) {
        // A switch whose Timer is still running is not pressed again.
        PressSwitch(world, q.Colour);
    } else if (&q == world.Hero || IsOneOf(b, {code::Platz173, code::Platz174})) {
        if (Touches(world, q.X, q.Y)) HeroDies(world, q.X, q.Y);
    } else if (b == code::Platz177 && q.Owner != nullptr) {
        // A drop falling onto the balloon.
        ClearCell(world, q.Owner->X, q.Owner->Y);
        // The drop's own cell is cleared first, through q.Owner, because this write replaces the
        // placeholder that leads to it. The explosion takes the placeholder's cell and the balloon
        // keeps its own.
        WriteCell(world, code::ExplosionZufall, q.X, q.Y, nullptr, true);
    }
}

}  // namespace

// Advances the balloon by one tick. Above the level counts as Mauer, which RiseDecision answers
// with Straight, so the cell above is read for its RollCurve only when it exists.
void BallonRise(World& world, TPFObject& ballon) {
    const ElementCode above =
        world.InLevel(ballon.X, ballon.Y - 1) ? world.At(ballon.X, ballon.Y - 1).Code : code::Mauer;
    if (ballon.RollMode == TRollMode::Straight && ballon.StepTick == 0) {
        ballon.RollMode = static_cast<TRollMode>(RiseDecision(world, ballon, above));
        if (ballon.RollMode != TRollMode::Straight) {
            ballon.RollCurve = world.At(ballon.X, ballon.Y - 1).RollCurve;
        }
    }
    // Tested only before the first tick: from then on the cell above holds the balloon's own
    // Platz170 and would look blocked.
    if (ballon.StepTick < 1 && ballon.RollMode == TRollMode::Straight && above != code::Leer) {
        ballon.Dir = TRichtung::AufDerStelle;
        return;
    }
    ballon.Dir = TRichtung::NachOben;
    world.Draw->ClearPicture(ballon);
    if (ballon.RollMode == TRollMode::Straight) {
        RiseStraight(world, ballon, above);
    } else {
        RollUp(world, ballon);
    }
    Redraw(world, ballon);
    // StepTick is 0 here only after a finished step, since a blocked balloon has already returned.
    if (ballon.StepTick == 0) Arrive(world, ballon);
}

}  // namespace grubnik
