// Teleporter gates: waking them with keys, choosing where a journey leads, and the journey itself:
// the entered gate swallows the hero, the target gate releases it on its exit side.
#include <algorithm>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/doors.h"
#include "engine/doors_parts.h"
#include "engine/motion.h"
#include "engine/view.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// Animation frames of a gate's sheet.
constexpr int ActiveFirst = 1, ActiveCount = 4, ActiveDelay = 6;
constexpr int SwallowLast = 8;
constexpr int ReleaseFirst = 9, ReleaseCount = 6, ReleaseLast = 14, JourneyDelay = 2;
constexpr int ActivePause = -10;  // a random pause of 0..9 ticks between cycles

bool IsExitSide(int exit) {
    return exit >= 1 && exit <= 4;
}

// The cell beside the gate on its exit side.
Offset ExitOffset(const TPFGate& gate) {
    return DirectionOffset(static_cast<TRichtung>(gate.Exit));
}

// The last tick on which `frame` shows, after this tick's animation step.
bool FrameHasRunItsTime(const TPFObject& gate, int frame) {
    return gate.AnimPhase >= 0 && gate.Frame == frame && gate.AnimWait == 0;
}

// A gate can take the hero in only when the hero has somewhere to step out.
bool CanRelease(const World& world, const TPFObject& gate) {
    if (gate.Code != code::SGate || gate.Gate == nullptr || !IsExitSide(gate.Gate->Exit)) {
        return false;
    }
    const Offset side = ExitOffset(*gate.Gate);
    const int x = gate.X + side.dx, y = gate.Y + side.dy;
    return world.InLevel(x, y) && world.At(x, y).Code == code::Leer;
}

void ReleaseHero(World& world, TPFObject& target) {
    SetAnim(world, target, ActiveFirst, ActiveCount, 0, 0, target.State ? 0 : -1, ActiveDelay);
    target.Frame = ActiveFirst;
    Redraw(world, target);
    world.TeleportTarget = nullptr;
    // An attempt that ended while the hero was away (the time ran out) brings no hero back.
    if (target.Gate == nullptr || !world.Running) return;
    const Offset side = ExitOffset(*target.Gate);
    WriteCell(world, code::Grubnik, target.X + side.dx, target.Y + side.dy, nullptr, true);
}

void SGateState(World& world, TPFObject& gate) {
    AnimStep(world, gate);
    TPFObject* target = world.TeleportTarget;
    if (target == nullptr) return;
    if (&gate != target) {
        // The entered gate has swallowed the hero: the target takes over.
        if (FrameHasRunItsTime(gate, SwallowLast)) {
            SetAnim(world, gate, ActiveFirst, ActiveCount, 0, 0, 0, ActiveDelay);
            SetAnim(world, *target, ReleaseFirst, ReleaseCount, 0, 0, 0, JourneyDelay);
        }
        return;
    }
    if (FrameHasRunItsTime(gate, ReleaseFirst)) FocusCell(world, gate.X, gate.Y);
    if (FrameHasRunItsTime(gate, ReleaseLast)) ReleaseHero(world, gate);
}

}  // namespace

void ActivateGateKinds(World& world, std::initializer_list<int> kinds) {
    for (auto& label : world.Groups.Labels) {
        for (TPFObject* gate : label) {
            if (gate->Code != code::SGate || gate->State) continue;
            if (std::ranges::find(kinds, int{gate->Gate->Kind}) == kinds.end()) continue;
            gate->State = true;
            SetAnim(world, *gate, ActiveFirst, ActiveCount, 0, 0, ActivePause, ActiveDelay);
            world.Sound->PlayAt(SoundId::WAV_SGAKTIV, gate->PixelX, gate->PixelY);
        }
    }
}

TPFObject& ChooseGateTarget(World& world, TPFObject& gate) {
    TPFGate* record = gate.Gate;
    if (record == nullptr || record->Targets.empty()) return gate;
    const auto count = static_cast<std::int32_t>(record->Targets.size());
    if (record->Position < 1 || record->Position > count) record->Position = 1;
    const char label = record->Targets[static_cast<std::size_t>(record->Position - 1)];
    record->Position = record->Position % count + 1;
    const auto& candidates = world.Groups.Labels[LabelValue(label)];
    if (candidates.empty()) return gate;
    TPFObject& drawn = *candidates[static_cast<std::size_t>(
        world.Rng(static_cast<std::int32_t>(candidates.size())))];
    if (&drawn == &gate || !CanRelease(world, drawn)) return gate;
    return drawn;
}

void RegisterGateHandlers(DispatchTables& tables) {
    On(tables.State, {code::SGate}, SGateState);
}

}  // namespace grubnik
