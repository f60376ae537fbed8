// The hero's mover: the keys read at the start of a step, then each tick of standing, walking,
// pushing, passing a door, sinking in acid or leaving through the exit.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/falling.h"
#include "engine/hero.h"
#include "engine/motion.h"
#include "engine/sound.h"
#include "engine/view.h"
#include "engine/world.h"

namespace grubnik {
namespace {

constexpr TRichtung Stay = TRichtung::AufDerStelle;
constexpr int WalkTicks = 8, WalkPixels = 3, DoorTicks = 8, SinkTicks = 24;
// Pixels per tick while pushing: a slow start against the load, 24 in all.
constexpr std::array<int, 12> PushSteps = {0, 1, 0, 2, 1, 3, 2, 3, 3, 3, 3, 3};
constexpr int PushTicks = static_cast<int>(PushSteps.size());
// The tick of a step on which the hero changes cell.
constexpr int WalkMoveTick = 7, PushMoveTick = 11;

bool IsWalk(TRichtung d) {
    return d >= TRichtung::NachRechts && d <= TRichtung::NachUnten;
}
bool IsPush(TRichtung d) {
    return d >= TRichtung::NachRechtsDruck && d <= TRichtung::NachUntenDruck;
}
Offset PushOffset(TRichtung d) {
    return DirectionOffset(static_cast<TRichtung>(static_cast<int>(d) - 4));
}

struct Arrow {
    bool HeldKeys::*Key;
    std::uint8_t Pending;
};
// The first held arrow in this order wins.
constexpr std::array<Arrow, 4> Arrows = {{
    {&HeldKeys::Right, 2},
    {&HeldKeys::Up, 3},
    {&HeldKeys::Left, 1},
    {&HeldKeys::Down, 4},
}};

// Sinks one tick deeper; false once the acid has taken the hero.
bool Sink(World& world, TPFObject& hero) {
    const int tick = hero.StepTick;
    if (tick == SinkTicks / 2) world.Sound->PlayAt(SoundId::WAV_SCHREI, hero.PixelX, hero.PixelY);
    if (tick == SinkTicks - 1) {
        if (world.InLevel(hero.X, hero.Y + 1)) {
            LandedOn(world, world.At(hero.X, hero.Y + 1), false, false);
        }
        world.Sound->PlayVoice(VoiceKind::Splash, hero.PixelX, hero.PixelY);
        HeroDies(world, -1, -1);
        return false;
    }
    if (tick % 3 == 0) hero.DrawHeight -= 3;
    ++hero.PixelY;
    hero.StepTick = tick + 1;
    return true;
}

// Step 0 of a walk decides; later ticks carry on in Dir.
TRichtung ChooseAction(World& world, TPFObject& hero) {
    if (hero.StepTick != 0 && hero.Dir != Stay) return hero.Dir;
    ReadKeys(world);
    const TRichtung action = HeroDecide(world, hero);
    hero.StepTick = action != Stay ? 0 : (hero.StepTick + 1) % WalkTicks;
    return action;
}

// Soft ground keeps its picture until the hero has dug through it.
ElementCode ClaimCode(ElementCode target) {
    switch (target) {
        case code::Schnee:
        case code::Pilz:
        case code::Erde:
        case code::Kiesel:
        case code::Gras:
        case code::GrasWachsen:
            return code::Platz174;
        case code::SGate:
        case code::Nehmen:
            return code::Leer;  // nothing to claim
        default:
            return code::Platz173;
    }
}

void ClaimTarget(World& world, TPFObject& hero, Offset step) {
    const int tx = hero.X + step.dx, ty = hero.Y + step.dy;
    if (!world.InLevel(tx, ty)) return;
    const ElementCode claim = ClaimCode(world.At(tx, ty).Code);
    if (claim != code::Leer) WriteCell(world, claim, tx, ty, &hero, false);
}

// The hero vanishes into the gate it walks into; the gate brings it out at the target.
void EnterGate(World& world, TPFObject& hero, Offset step) {
    TPFObject& gate = world.At(hero.X + step.dx, hero.Y + step.dy);
    WriteCell(world, code::Leer, hero.X, hero.Y, nullptr, true);
    SetAnim(world, gate, 5, 4, 0, 0, 0, 2);
}

// False when the hero has gone through a gate.
bool Walk(World& world, TPFObject& hero, TRichtung dir) {
    const Offset step = DirectionOffset(dir);
    if (hero.StepTick == 0) ClaimTarget(world, hero, step);
    hero.PixelX += WalkPixels * step.dx;
    hero.PixelY += WalkPixels * step.dy;
    if (++hero.StepTick == WalkTicks) hero.StepTick = 0;
    if (world.TeleportTarget != nullptr && hero.StepTick > 3) {
        EnterGate(world, hero, step);
        return false;
    }
    return true;
}

void PushStep(TPFObject& hero, TRichtung dir) {
    const Offset step = PushOffset(dir);
    const int pixels = PushSteps[static_cast<std::size_t>(hero.StepTick)];
    hero.PixelX += pixels * step.dx;
    hero.PixelY += pixels * step.dy;
    if (++hero.StepTick == PushTicks) hero.StepTick = 0;
}

void Leave(World& world, TPFObject& hero) {
    ClearCell(world, hero.X, hero.Y);
    world.Hero = nullptr;
    world.Solved = true;
    world.Running = false;
}

// One tick of the action; false when the hero is gone.
bool Advance(World& world, TPFObject& hero, TRichtung action) {
    if (IsWalk(action)) {
        // A hero stepping down into acid sinks where it stands instead.
        return hero.Sinking || Walk(world, hero, action);
    }
    if (IsPush(action)) {
        PushStep(hero, action);
    } else if (action == TRichtung::HinterTuer) {
        if (++hero.StepTick == DoorTicks) {
            hero.StepTick = 0;
            hero.Dir = Stay;
        }
    } else if (action == TRichtung::Verlassen) {
        Leave(world, hero);
        return false;
    }
    return true;
}

void ChangeCell(World& world, TPFObject& hero) {
    Offset step;
    if (IsWalk(hero.Dir) && hero.StepTick == WalkMoveTick) {
        step = DirectionOffset(hero.Dir);
    } else if (IsPush(hero.Dir) && hero.StepTick == PushMoveTick) {
        step = PushOffset(hero.Dir);
    } else {
        return;
    }
    MoveObject(world, hero, step.dx, step.dy, hero.TrailOwner,
               static_cast<ElementCode>(hero.TrailCode));
}

// On the first tick of a step the hero faces its new action.
void TurnTo(World& world, TPFObject& hero, TRichtung action) {
    if (action == hero.Dir) return;
    hero.Dir = action;
    if (action == Stay) {
        SetAnim(world, hero, 0, 8, 0, hero.AnimPhase, -100, 5);
    } else if (IsWalk(action)) {
        SetAnim(world, hero, 0, 8, 0, hero.AnimPhase, 0, 3);
        if (world.ShiftHeld) LightDynamite(world, world.CurX, world.CurY);
    }
}

}  // namespace

void ReadKeys(World& world) {
    const HeldKeys& keys = world.Input;
    world.ShiftHeld = keys.Shift;
    world.CtrlHeld = keys.Ctrl;
    for (const Arrow& arrow : Arrows) {
        if (keys.*arrow.Key) {
            world.PendingKey = arrow.Pending;
            return;
        }
    }
}

void HeroTick(World& world, TPFObject& hero) {
    world.Draw->ClearPicture(hero);
    if (hero.Sinking) {
        if (Sink(world, hero)) Redraw(world, hero);
        return;
    }
    const TRichtung action = ChooseAction(world, hero);
    if (!Advance(world, hero, action)) return;
    ChangeCell(world, hero);
    FollowHero(world);
    if (hero.StepTick == 1) TurnTo(world, hero, action);
    Redraw(world, hero);
}

}  // namespace grubnik
