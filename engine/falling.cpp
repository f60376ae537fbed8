// Movers of the plain falling objects (Stein, Diamant, Smaragd, Rubin, Ball, falling gravel) and
// of the stone the hero pushes; the family's registration in the tick's dispatch tables.
#include <algorithm>
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling.h"
#include "engine/falling_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Placeholder, swallows quicksand, twinkles, product of magic wall 2, of magic walls 1 and 3.
constexpr std::array<FallingKind, 6> FallingKinds = {{
    {code::Diamant, {code::Platz172, false, true, 91, 82}, Lander::DiamantRubin},
    {code::Smaragd, {code::Platz184, false, true, 92, 62}, Lander::Smaragd},
    {code::Rubin, {code::Platz185, false, true, 82, 65}, Lander::DiamantRubin},
    {code::Ball, {code::Platz169, false, false, 61, 61}, Lander::Ball},
    {code::Stein, {code::Platz167, true, false, 83, 83}, Lander::Stein},
    {code::KieselFallend, {code::Platz191, false, false, 0, 0}, Lander::Kiesel, false},
}};

// Pixels per tick while the hero pushes a stone one cell sideways.
constexpr std::array<std::int8_t, 12> PushSteps = {0, 1, 0, 2, 1, 3, 2, 3, 3, 3, 3, 3};
inline constexpr int PushClaimTick = 1;
inline constexpr int PushMoveTick = 10;

constexpr bool IsWallOrFilter(ElementCode c) {
    return c == code::MagicWall1 || c == code::MagicWall2 || c == code::Filter ||
           c == code::MagicWall3;
}

bool IsQuicksand(ElementCode c) {
    return c == code::Treibsand1 || c == code::Treibsand3;
}

void RollCheck(World& world, TPFObject& obj, const TPFObject& below) {
    if (obj.RollMode != TRollMode::Straight || obj.StepTick != 0 || IsFalling(below)) return;
    // A ball rolls only while it is not bursting; the others not while crushing what is below.
    if (obj.Code == code::Ball ? obj.AnimPhase >= 0 : obj.Landed) return;
    const int roll = RollDecision(world, below);
    obj.RollMode = static_cast<TRollMode>(roll);
    if (obj.RollMode != TRollMode::Straight) obj.RollCurve = below.RollCurve;
}

// A working wall or filter below takes the object in rather than holding it.
bool FallsIntoWall(const World& world, const TPFObject& below) {
    if (below.Code == code::MagicWall1)
        return world.MagicWallState == 1 || world.MagicWallState == 2;
    return IsWallOrFilter(below.Code) && below.Timer > 0;
}

// Returns true when the object rests this tick.
bool RestCheck(World& world, TPFObject& obj, const TPFObject& below, const FallingKind& kind) {
    if (obj.StepTick > 0 || below.Code == code::Leer || obj.RollMode != TRollMode::Straight ||
        obj.Sinking) {
        return false;
    }
    if (obj.Landed && obj.Code != code::Ball) return false;
    if (kind.SinksIntoWalls && FallsIntoWall(world, below)) return false;
    if (IsFalling(below) && &below != world.Hero) return false;
    obj.Dir = TRichtung::AufDerStelle;
    if (obj.HitSound) PlayHitSound(world, obj);
    if (kind.Column == Lander::Kiesel) SettleGravel(world, obj, below);
    return true;
}

// Ground that holds what rests on it, whatever lies beside: not empty, not sloped, not a wall or
// filter to sink into. Rounded ground is told by the object below, not by its code. Every value
// a code can hold has an entry, so that the question needs no range check; codes beyond the
// catalogue are not steady.
static_assert(sizeof(ElementCode) == 2);
constexpr std::array<bool, 1u << 16> SteadyGround = [] {
    std::array<bool, 1u << 16> steady{};
    for (std::size_t c = 0; c <= MaxElementCode; ++c) {
        const auto code = static_cast<ElementCode>(c);
        steady[c] = code != code::Leer && Slopes[c] == 0 && !IsWallOrFilter(code);
    }
    return steady;
}();

// Most visits find the object at rest on such ground, or on rounded ground with no side to roll
// off to, where the roll and rest checks cannot but keep it resting; this asks the same in fewer
// steps. The object's row and the one below lie inside the level.
bool RestsOnSteadyGround(const World& world, const TPFObject& obj, const TPFObject& below) {
    return obj.StepTick == 0 && obj.RollMode == TRollMode::Straight && !obj.Sinking &&
           (!obj.Landed || obj.Code == code::Ball) && SteadyGround[below.Code] &&
           !IsFalling(below) &&
           (!below.Rounded || (!RollSideFreeInRows(world, obj.X, obj.Y, -1) &&
                               !RollSideFreeInRows(world, obj.X, obj.Y, 1)));
}

void StartStep(World& world, TPFObject& obj, const TPFObject& below, const FallingKind& kind) {
    obj.Dir = TRichtung::NachUnten;
    if (obj.StepTick != 0) return;
    const bool straight = obj.RollMode == TRollMode::Straight;
    if (straight && kind.SinksIntoWalls && IsWallOrFilter(below.Code)) {
        obj.Sinking = true;
        obj.Transparent = true;
        obj.SinkCode = below.Code;
    }
    // Quicksand has set its own slow pace.
    if (!(obj.Sinking && IsQuicksand(obj.SinkCode))) {
        obj.FallSpeed = IsFalling(below) && below.FallSpeed > 0 ? below.FallSpeed : 3;
        obj.StepTicks = CellPixels / obj.FallSpeed;
    }
    if (obj.HitSound && !straight) PlayHitSound(world, obj);
}

// The visit of an object that may roll, sink, fall or land: everything but the usual rest. Out
// of line, so that the usual rest does not pay for its register saving.
[[gnu::noinline]] void FallingMover(World& world, TPFObject& obj, const TPFObject* belowAtStart,
                                    const FallingKind& kind) {
    RollCheck(world, obj, *belowAtStart);
    if (RestCheck(world, obj, *belowAtStart, kind)) return;
    StartStep(world, obj, *belowAtStart, kind);
    FallStep(world, obj, kind.Rule);
    // Swallowed, or burst on the way: the cell holds something else now.
    if (obj.Code != kind.Code) return;
    if (obj.StepTick == 0) {
        Land(world, obj, kind);
        if (obj.Code != kind.Code) return;
    }
    Redraw(world, obj);
}

// Out of line for the same reason as the falling mover.
[[gnu::noinline]] void PushStep(World& world, TPFObject& stone) {
    const int side = stone.Dir == TRichtung::NachRechts ? 1 : -1;
    const int index = std::clamp<int>(stone.StepTick, 0, PushSteps.size() - 1);
    world.Draw->ClearPicture(stone);
    stone.PixelX += side * PushSteps[index];
    const int tick = index + 1;
    stone.StepTick = tick;
    if (tick == PushClaimTick) {
        stone.ClaimA = ClaimCell(world, code::Platz167, stone.X + side, stone.Y, stone);
    }
    if (tick == 3 || tick == 6 || tick == 8) {
        world.Sound->PlayAt(SoundId::WAV_SCHIEBEN, stone.PixelX, stone.PixelY);
    }
    // The cell it leaves is the one the pushing hero walks into.
    if (tick == PushMoveTick) MoveObject(world, stone, side, 0, world.Hero, code::Platz173);
    if (tick == static_cast<int>(PushSteps.size())) {
        stone.StepTick = 0;
        stone.Dir = TRichtung::AufDerStelle;
    }
    Redraw(world, stone);
}

// The usual visit finds the object at rest with no sound to play; it is answered here, free of
// calls, and everything else goes on to the full mover. Not for falling gravel, which has gravel
// to settle when it rests.
void PlainFallingMover(World& world, TPFObject& obj, const FallingKind& kind) {
    // The visited object lies inside the level: only on the last row is there nothing below it.
    if (obj.Y + 1 >= world.Height) return;
    const TPFObject& below = world.At(obj.X, obj.Y + 1);
    if (!obj.HitSound && RestsOnSteadyGround(world, obj, below)) {
        obj.Dir = TRichtung::AufDerStelle;
        return;
    }
    FallingMover(world, obj, &below, kind);
}

// The falling kind of every code, so that one mover serves the plain kinds: the scan then calls
// the same target for most of the objects it visits, which the processor predicts.
constexpr std::array<std::uint8_t, MaxElementCode + 1> KindOfCode = [] {
    std::array<std::uint8_t, MaxElementCode + 1> kinds{};
    for (std::size_t i = 0; i < FallingKinds.size(); ++i)
        kinds[FallingKinds[i].Code] = static_cast<std::uint8_t>(i);
    return kinds;
}();

// Falling gravel has no resting answer to try first: it always takes the full mover.
void KieselFallendMover(World& world, TPFObject& gravel) {
    if (gravel.Y + 1 >= world.Height) return;
    FallingMover(world, gravel, &world.At(gravel.X, gravel.Y + 1),
                 FallingKinds[KindOfCode[code::KieselFallend]]);
}

// Stein, Diamant, Smaragd, Rubin and Ball; only a stone is ever pushed.
void PlainKindMover(World& world, TPFObject& obj) {
    if (obj.Code == code::Stein &&
        (obj.Dir == TRichtung::NachRechts || obj.Dir == TRichtung::NachLinks)) {
        return PushStep(world, obj);
    }
    PlainFallingMover(world, obj, FallingKinds[KindOfCode[obj.Code]]);
}

}  // namespace

void RegisterFallingHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Stein, code::Diamant, code::Smaragd, code::Rubin, code::Ball},
       PlainKindMover);
    On(tables.Mover, {code::KieselFallend}, KieselFallendMover);
    RegisterGravelHandlers(tables);
    RegisterSparkleHandlers(tables);
}

}  // namespace grubnik
