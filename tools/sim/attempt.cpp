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

void Attempt::Step(const ScriptKeys& keys) {
    ++ticks_;
    sound_.CurrentTick = ticks_;
    world_->Input = ToHeldKeys(keys);
    session_.Frame(withClock_);
}

void Attempt::Run(const KeyScript& script, bool untilEnded, std::int64_t tickLimit) {
    for (const KeyStep& step : script.Steps) {
        for (std::int32_t i = 0; i < step.Ticks && ticks_ < tickLimit; ++i) Step(step.Keys);
    }
    while (untilEnded && !Ended() && ticks_ < tickLimit) Step({});
}

}  // namespace grubnik::tools
