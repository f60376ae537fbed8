// Movable objects: the push step of bombs, nuts, balloons, crates and ramps; bombs and mines that
// fall and explode where they land; nuts that fall and crack; the crate shake and the cracking nut.
#include <algorithm>
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/falling.h"
#include "engine/flies.h"
#include "engine/ground.h"
#include "engine/hero.h"
#include "engine/magic_walls.h"
#include "engine/motion.h"
#include "engine/movable_parts.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Moves the objects that can be pushed, dropped or sunk, one tick per handler call. A push under
// way goes through PushStep; otherwise bombs, mines and nuts look at the object below, then rest
// or take a FallStep, and a landing function reacts once a step is complete. Crates with content
// sink into acid or walls, and balloons rise. StepTick, Dir, Sinking and RollMode carry the state
// from tick to tick, and the falling movers stop as soon as the object's code has changed under
// them.
constexpr std::array<std::int8_t, 12> PushSteps = {0, 1, 0, 2, 1, 3, 2, 3, 3, 3, 3, 3};
// The object changes cells on tick 10, when the steps so far add up to 18 of 24 pixels; the last
// two ticks only slide the remaining 6.
inline constexpr int PushMoveTick = 10;

bool IsOneOf(ElementCode c, std::initializer_list<ElementCode> codes) {
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

TPFObject* Below(World& world, const TPFObject& obj) {
    return world.InLevel(obj.X, obj.Y + 1) ? &world.At(obj.X, obj.Y + 1) : nullptr;
}

bool FallingNotHero(const World& world, const TPFObject& q) {
    return IsFalling(q) && &q != world.Hero;
}

// Downward movement counts as a push only while Falls is clear, so falling and sinking objects are
// not handed to PushStep.
bool IsPushed(const TPFObject& obj) {
    return IsMoving(obj.Dir) && !(obj.Dir == TRichtung::NachUnten && obj.Falls) && !obj.Sinking;
}

void PushStep(World& world, TPFObject& obj, ElementCode placeholder) {
    const Offset o = DirectionOffset(obj.Dir);
    const int index = std::clamp<int>(obj.StepTick, 0, PushSteps.size() - 1);
    world.Draw->ClearPicture(obj);
    obj.PixelX += o.dx * PushSteps[index];
    obj.PixelY += o.dy * PushSteps[index];
    const int tick = index + 1;
    obj.StepTick = tick;
    if (tick == 1) {
        // The target is not checked here for bounds or for being free, so whoever sets Dir must
        // have made sure of both. The placeholder holds the cell for obj until the move on tick
        // 10.
        WriteCell(world, placeholder, obj.X + o.dx, obj.Y + o.dy, &obj, false);
        obj.ClaimA = &world.At(obj.X + o.dx, obj.Y + o.dy);
    }
    if (tick == 3 || tick == 6 || tick == 8) {
        world.Sound->PlayAt(SoundId::WAV_SCHIEBEN, obj.PixelX, obj.PixelY);
    }
    if (tick == PushMoveTick) {
        if (obj.Code == code::Nuss) {
            // MoveObject overwrites obj.X and obj.Y, so the old cell is remembered first. A nut's
            // old cell is written empty before it gets the hero's placeholder.
            const int oldX = obj.X, oldY = obj.Y;
            MoveObject(world, obj, o.dx, o.dy, nullptr, code::Leer);
            WriteCell(world, code::Platz173, oldX, oldY, world.Hero, false);
        } else {
            // The cell it leaves is the one the pushing hero walks into.
            MoveObject(world, obj, o.dx, o.dy, world.Hero, code::Platz173);
        }
    }
    if (tick == static_cast<int>(PushSteps.size())) {
        obj.StepTick = 0;
        obj.Dir = TRichtung::AufDerStelle;
    }
    Redraw(world, obj);
}

void RollCheck(World& world, TPFObject& obj, const TPFObject& below) {
    // A roll is chosen only between steps, on something that is not falling itself, and is not
    // chosen again while one is set.
    if (obj.RollMode != TRollMode::Straight || obj.StepTick != 0 || IsFalling(below)) return;
    obj.RollMode = static_cast<TRollMode>(RollDecision(world, below));
    if (obj.RollMode != TRollMode::Straight) obj.RollCurve = below.RollCurve;
}

void StartSinking(TPFObject& obj, ElementCode into) {
    obj.Sinking = true;
    obj.Transparent = true;
    obj.SinkCode = into;
}

void SetPace(TPFObject& obj, const TPFObject& below) {
    // Above a falling object its speed is taken over, so that the two keep pace; otherwise the
    // speed is 3.
    obj.FallSpeed = IsFalling(below) && below.FallSpeed > 0 ? below.FallSpeed : 3;
    obj.StepTicks = CellPixels / obj.FallSpeed;
}

// Bombs and mines: what differs between the two.
struct Explosive {
    ElementCode Code;
    FallRule Rule;
    bool EntersMagicWall1;
};
// A mine that sinks into a magic wall 1 vanishes in it, as in a magic wall 2.
constexpr Explosive BombeKind{code::Bombe, {code::Platz168, false, false, code::Bombe, 0}, false};
constexpr Explosive MineKind{
    code::Mine, {code::Platz182, false, false, code::Mine, code::Mine}, true};

bool WallTakesExplosive(const World& world, const TPFObject& b, const Explosive& kind) {
    // Wall 2 takes the object only while its Timer is above 0, wall 1 only a mine and only in
    // states 1 and 2. The same test decides whether the object leaves its rest and whether that
    // step is a sinking one.
    if (b.Code == code::MagicWall2) return b.Timer > 0;
    return kind.EntersMagicWall1 && b.Code == code::MagicWall1 &&
           (world.MagicWallState == 1 || world.MagicWallState == 2);
}

void Explode(World& world, TPFObject& obj, const TPFObject& b) {
    if (IsOneOf(b.Code, {code::Platz175, code::Platz176, code::Platz178, 189, 190})) {
        // The owner is reached through b, so its cell is cleared before b's own cell is
        // overwritten. Here the blast lies in the cell below; in the other case it replaces the
        // object itself.
        if (b.Placeholder && b.Owner != nullptr) ClearCell(world, b.Owner->X, b.Owner->Y);
        WriteCell(world, code::ExplosionGross, b.X, b.Y, nullptr, true);
        return;
    }
    WriteCell(world, code::ExplosionGross, obj.X, obj.Y, nullptr, true);
}

void LandExplosive(World& world, TPFObject& obj, TPFObject& b, const Explosive& kind) {
    obj.RollMode = TRollMode::Straight;
    obj.DrawHeight = CellPixels;
    // The hero ends the landing either way: without contact there is neither a death nor an
    // explosion, and the next tick decides anew.
    if (&b == world.Hero) {
        if (Touches(world, b.X, b.Y)) HeroDies(world, b.X, b.Y);
        return;
    }
    if (b.Acid) return StartSinking(obj, b.Code);
    if (b.Code == code::MagicWall2 && b.Content == 0) {
        StartSinking(obj, b.Code);
        ActivateChain(world, b);
        return;
    }
    if (kind.EntersMagicWall1 && b.Code == code::MagicWall1 && b.Content == 0) {
        if (world.MagicWallState == 3) return;
        SetOffMagicWall1(world);
        return StartSinking(obj, b.Code);
    }
    const ElementCode own = kind.Rule.PlaceholderCode;
    // These leave the object intact, to fall on or come to rest on a later tick. Whatever gets
    // past this test sets off an explosion.
    if (IsOneOf(b.Code, {code::Leer, code::WippeL, code::WippeR, own, 156, 157, 163, 164, 165}) ||
        FallingNotHero(world, b)) {
        return;
    }
    Explode(world, obj, b);
}

void ExplosiveMover(World& world, TPFObject& obj, const Explosive& kind) {
    if (IsPushed(obj)) return PushStep(world, obj, kind.Rule.PlaceholderCode);
    TPFObject* b = Below(world, obj);
    if (b == nullptr) return;
    RollCheck(world, obj, *b);
    // A step under way is carried on whatever lies below by now; the other conditions can start a
    // new one.
    const bool falls = obj.StepTick > 0 || b->Code == code::Leer ||
                       obj.RollMode != TRollMode::Straight || obj.Sinking ||
                       WallTakesExplosive(world, *b, kind) || FallingNotHero(world, *b);
    if (!falls) {
        obj.Dir = TRichtung::AufDerStelle;
        if (obj.HitSound) world.Sound->PlayInPool(SoundId::WAV_KLICKEN, obj.PixelX, obj.PixelY);
        obj.HitSound = false;
        return;
    }
    obj.Dir = TRichtung::NachUnten;
    if (obj.StepTick == 0) {
        // Sinking must be settled before FallStep runs, and the pace is chosen only at the start
        // of a step so that it holds for the whole cell.
        if (obj.RollMode == TRollMode::Straight && WallTakesExplosive(world, *b, kind)) {
            StartSinking(obj, b->Code);
        }
        SetPace(obj, *b);
    }
    obj.HitSound = false;
    FallStep(world, obj, kind.Rule);
    if (obj.Code != kind.Code) return;
    if (obj.StepTick == 0 && !obj.Sinking) {
        // The object's position may have changed in FallStep, so the one below is looked up again
        // instead of reusing b. If the landing turned obj into something else, the tick ends
        // without a redraw.
        TPFObject* landedOn = Below(world, obj);
        if (landedOn != nullptr) LandExplosive(world, obj, *landedOn, kind);
        if (obj.Code != kind.Code) return;
    }
    Redraw(world, obj);
}

void BombeMover(World& world, TPFObject& obj) {
    ExplosiveMover(world, obj, BombeKind);
}
void MineMover(World& world, TPFObject& obj) {
    ExplosiveMover(world, obj, MineKind);
}

constexpr FallRule NussRule{code::Platz171, false, false, code::Diamant, 0};

void NutRests(World& world, TPFObject& nut) {
    nut.Dir = TRichtung::AufDerStelle;
    world.Sound->PlayInPool(SoundId::WAV_AUFTREFFEN, nut.PixelX, nut.PixelY);
}

void LandNut(World& world, TPFObject& nut, TPFObject& b) {
    nut.Landed = false;
    nut.RollMode = TRollMode::Straight;
    nut.DrawHeight = CellPixels;
    if (b.Code == code::MagicWall2 && b.Content == 0) {
        StartSinking(nut, b.Code);
        ActivateChain(world, b);
        return;
    }
    if (b.Acid) return StartSinking(nut, b.Code);
    if (b.Code == code::Fliegen) return StartFlies(world, b);
    if (b.Code == code::Mine && !IsFalling(b)) {
        WriteCell(world, code::ExplosionGross, b.X, b.Y, nullptr, true);
        return;
    }
    if (b.Code == code::Oellampe) {
        WriteCell(world, code::OellampeAktiv, b.X, b.Y, nullptr, true);
        // Landed makes NutRestsOn answer false, so the nut takes another step instead of resting
        // on the lamp it has just switched. The next landing clears it.
        nut.Landed = true;
        return;
    }
    if (&b == world.Hero || IsOneOf(b.Code, {code::Platz173, code::Platz174})) {
        if (Touches(world, b.X, b.Y)) HeroDies(world, b.X, b.Y);
        return;
    }
    if (IsOneOf(b.Code, {code::Mauerspitze1, code::Mauerspitze2, code::Mauerspitze3})) {
        // It cracks on the spike.
        WriteCell(world, code::NussKnack, nut.X, nut.Y, nullptr, true);
        return;
    }
    if (IsOneOf(b.Code, {code::Leer, code::WippeL, code::WippeR, 156, 157, 163, 164, 165}) ||
        FallingNotHero(world, b)) {
        return;
    }
    NutRests(world, nut);
}

bool NutRestsOn(World& world, const TPFObject& nut, const TPFObject& b) {
    return nut.StepTick < 1 && b.Code != code::Leer && nut.RollMode == TRollMode::Straight &&
           !nut.Landed && !nut.Sinking && !(b.Code == code::MagicWall2 && b.Timer >= 1) &&
           !FallingNotHero(world, b);
}

void NussMover(World& world, TPFObject& nut) {
    if (IsPushed(nut)) return PushStep(world, nut, code::Platz171);
    TPFObject* b = Below(world, nut);
    if (b == nullptr) return;
    RollCheck(world, nut, *b);
    if (NutRestsOn(world, nut, *b)) {
        nut.Dir = TRichtung::AufDerStelle;
        if (nut.HitSound) world.Sound->PlayInPool(SoundId::WAV_AUFTREFFEN, nut.PixelX, nut.PixelY);
        nut.HitSound = false;
        return;
    }
    nut.Dir = TRichtung::NachUnten;
    if (nut.StepTick == 0) {
        const bool straight = nut.RollMode == TRollMode::Straight;
        if (straight && b->Code == code::MagicWall2) StartSinking(nut, b->Code);
        SetPace(nut, *b);
        // A nut that rolls off skips the resting branch above, so its impact is sounded here.
        if (nut.HitSound && !straight) {
            world.Sound->PlayInPool(SoundId::WAV_AUFTREFFEN, nut.PixelX, nut.PixelY);
        }
    }
    nut.HitSound = false;
    FallStep(world, nut, NussRule);
    if (nut.Code != code::Nuss) return;
    if (nut.StepTick == 0 && !nut.Sinking) {
        TPFObject* landedOn = Below(world, nut);
        if (landedOn != nullptr) LandNut(world, nut, *landedOn);
        if (nut.Code != code::Nuss) return;
    }
    Redraw(world, nut);
}

ElementCode CratePlaceholder(ElementCode c) {
    return c == code::Rampe1 || c == code::Rampe2 ? code::Platz186 : code::Platz179;
}

void CrateMover(World& world, TPFObject& crate) {
    if (IsMoving(crate.Dir) && !crate.Sinking) PushStep(world, crate, CratePlaceholder(crate.Code));
}

inline constexpr int CrateSinkTicks = 7;

bool IsMagicWallOrFilter(ElementCode c) {
    return IsOneOf(c, {code::MagicWall1, code::MagicWall2, code::Filter, code::MagicWall3});
}

// The last sinking tick: acid or the wall below takes the crate; a full wall keeps it waiting.
void EndCrateSinking(World& world, TPFObject& crate, TPFObject& b) {
    if (b.Acid) {
        const int px = crate.PixelX, py = crate.PixelY;
        SwallowInto(world, b);
        ClearCell(world, crate.X, crate.Y);
        world.Sound->PlayVoice(VoiceKind::Splash, px, py);
    } else if (IsMagicWallOrFilter(b.Code) && b.Content == 0) {
        // Whatever the filter lets through, a crate's content passes.
        b.Content = crate.Content;
        ClearCell(world, crate.X, crate.Y);
    }
}

void SinkCrate(World& world, TPFObject& crate, TPFObject& b) {
    if (crate.StepTick < CrateSinkTicks) {
        world.Draw->ClearPicture(crate);
        crate.PixelY += 3;
        crate.DrawHeight -= 3;
        crate.StepTick += 1;
        Redraw(world, crate);
    }
    // Seven ticks of 3 pixels take 21 off the height, then StepTick stays at 7. While the wall
    // still holds something, each further tick retries the handover without moving the crate.
    if (crate.StepTick == CrateSinkTicks) EndCrateSinking(world, crate, b);
}

bool StartsSinking(World& world, TPFObject& b) {
    // This test also acts: for a filter or wall 2 it starts the chain. A filled one is turned down
    // before that, and the caller does not ask at all over acid.
    if (b.Content != 0) return false;
    switch (b.Code) {
        case code::Filter:
        case code::MagicWall2:
            ActivateChain(world, b);
            return true;
        case code::MagicWall1:
            return world.MagicWallState == 2;
        case code::MagicWall3:
            return b.Timer > 0;
        default:
            return false;
    }
}

void ContentCrateMover(World& world, TPFObject& crate) {
    if (IsMoving(crate.Dir) && !crate.Sinking) {
        PushStep(world, crate, code::Platz179);
        return;
    }
    TPFObject* b = Below(world, crate);
    if (b == nullptr) return;
    if (crate.Sinking) return SinkCrate(world, crate, *b);
    if (crate.StepTick != 0) return;
    crate.DrawHeight = CellPixels;
    const bool acid = b->Acid;
    if (!acid && !StartsSinking(world, *b)) return;
    crate.Sinking = true;
    crate.Transparent = !acid;
    crate.Dir = TRichtung::NachUnten;
    crate.FallSpeed = 3;
    crate.StepTicks = 8;
    // Frames 5 to 8 in a loop: counted in calls of AnimStep, they come up on calls 1, 7, 13 and
    // 19, since a delay of 5 lets five calls pass in between.
    if (acid) SetAnim(world, crate, 5, 4, 0, 0, 5, 5);
}

void BallonMover(World& world, TPFObject& ballon) {
    // Only sideways directions are pushes; upward movement belongs to BallonRise.
    if (ballon.Dir == TRichtung::NachLinks || ballon.Dir == TRichtung::NachRechts) {
        PushStep(world, ballon, code::Platz170);
    } else {
        BallonRise(world, ballon);
    }
}

void NussKnackState(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    // The phase turns negative only when an animation with AnimEnd -1 has run out, so the diamond
    // appears after the cracking.
    if (obj.AnimPhase < 0) WriteCell(world, code::Diamant, obj.X, obj.Y, nullptr, true);
}

void KisteState(World& world, TPFObject& kiste) {
    // Checked before AnimStep, which replaces the wait: phase 3 with wait 0 marks the one call per
    // cycle that reaches the fourth phase.
    if (kiste.AnimPhase == 3 && kiste.AnimWait == 0) {
        world.Sound->PlayInPool(SoundId::WAV_PLATZEN1, kiste.PixelX, kiste.PixelY);
    }
    AnimStep(world, kiste);
}

}  // namespace

void RegisterMovableHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Bombe}, BombeMover);
    On(tables.Mover, {code::Mine}, MineMover);
    On(tables.Mover, {code::Nuss}, NussMover);
    On(tables.Mover, {code::Ballon}, BallonMover);
    On(tables.Mover, {code::Kiste, code::Rampe1, code::Rampe2}, CrateMover);
    On(tables.Mover, CodeRange{code::KisteDiamant, code::KisteBall}, ContentCrateMover);
    On(tables.State, {code::NussKnack}, NussKnackState);
    On(tables.State, {code::Kiste}, KisteState);
    RegisterGlassHandlers(tables);
}

}  // namespace grubnik
