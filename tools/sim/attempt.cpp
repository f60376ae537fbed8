/*
 * Plays one level attempt from a key script without a window. The constructor wires up the world
 * and starts the level; each Step then hands one set of held keys to the world and, unless paused,
 * runs one session frame. Run repeats Step over the script and, if asked, goes on with no keys
 * held, with the shared tick count as its bound.
 */
#include "tools/sim/attempt.h"

#include <utility>

#include "engine/level.h"

namespace grubnik::tools {

HeldKeys ToHeldKeys(const ScriptKeys& keys) {
    HeldKeys held;
    held.Left = keys.Left;
    held.Right = keys.Right;
    held.Up = keys.Up;
    held.Down = keys.Down;
    held.Ctrl = keys.Ctrl;
    held.Shift = keys.Shift;
    held.Escape = keys.Escape;
    held.Return = keys.Return;
    return held;
}

Attempt::Attempt(TPFInfo info, std::uint32_t seed, bool withClock, const ScriptKeys& firstKeys,
                 const std::function<void(World&)>& beforeStart)
    : world_(std::make_unique<World>()), session_(*world_), withClock_(withClock) {
    world_->Sound = &sound_;
    if (beforeStart) beforeStart(*world_);
    world_->Info = std::move(info);
    world_->Rng.Seed(seed);
    session_.ResetTips(world_->Info);
    ApplyLevel(*world_, true);
    StartLevel(*world_);
    session_.BeginAttempt(firstKeys.Shift);
}

bool Attempt::Step(const ScriptKeys& keys) {
    // A paused game makes no frames: neither the engine nor the level clock moves on.
    pause_.Step(keys.Space);
    if (pause_.Paused) return false;
    ++ticks_;
    sound_.CurrentTick = ticks_;
    world_->Input = ToHeldKeys(keys);
    const bool wasAborted = world_->Aborted;
    session_.Frame(withClock_);
    // Only the frame that turns Aborted on may end the attempt, so that the score is counted up
    // once.
    if (!wasAborted && world_->Aborted) EndAttempt();
    return true;
}

void Attempt::EndAttempt() {
    if (session_.EndAttempt() != AttemptResult::Solved) return;
    if (!session_.CountsUp(world_->Info.Group)) return;
    // The game paces these steps with a timer; their outcome is all that is left to see.
    session_.BeginCountUp();
    while (session_.CountUpStep()) {
    }
}

void Attempt::Run(const KeyScript& script, After after, std::int64_t tickLimit,
                  const std::function<void()>& afterTick) {
    auto step = [&](const ScriptKeys& keys) {
        if (Step(keys) && afterTick) afterTick();
    };
    for (const KeyStep& s : script.Steps) {
        // Passes made while paused use up the script's ticks but leave ticks_ alone.
        for (std::int32_t i = 0; i < s.Ticks && ticks_ < tickLimit; ++i) step(s.Keys);
    }
    // ticks_ stands still during a pause, so without the Paused test this loop would never end.
    while (after != After::Stop && !Paused() && ticks_ < tickLimit &&
           (after == After::UntilLimit || !Ended())) {
        step({});
    }
}

}  // namespace grubnik::tools
