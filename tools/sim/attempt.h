// A headless attempt: the real engine and the window-free attempt rules driven by a key script,
// tick by tick, exactly as the play loop drives them. Used by grubnik-sim and the engine tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/session.h"
#include "engine/world.h"
#include "shell/loop_state.h"
#include "tools/sim/key_script.h"
#include "tools/sim/sound_recorder.h"

namespace grubnik::tools {

HeldKeys ToHeldKeys(const ScriptKeys& keys);

class Attempt {
public:
    // Starts the level held in `info` (moved into the world) with the generator seeded.
    // With Shift held in `firstKeys` the attempt is a practice attempt. `beforeStart` may plug
    // a renderer (or other listeners) into the world before the level start paints it.
    Attempt(TPFInfo info, std::uint32_t seed, bool withClock, const ScriptKeys& firstKeys = {},
            const std::function<void(World&)>& beforeStart = {});

    // One pass of the play loop at frame time: the space bar toggles the pause as in the game;
    // unless paused, one frame with the keys held now: one tick, the level clock. The frame that
    // ends the attempt also ends it as the game does: a won attempt counts its dynamite and
    // seconds into the score. True when a tick ran.
    bool Step(const ScriptKeys& keys);
    // What happens once the script is used up: stop, go on with no key held until the hero is
    // gone, or go on until the tick limit.
    enum class After { Stop, UntilEnded, UntilLimit };

    // Runs every step of the script, never more than `tickLimit` ticks in all; `afterTick` (if
    // any) runs after each tick. A pause still on when the script is used up lasts: no more ticks.
    void Run(const KeyScript& script, After after = After::Stop, std::int64_t tickLimit = 100000,
             const std::function<void()>& afterTick = {});

    [[nodiscard]] std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] bool Ended() const { return !world_->Running || world_->Aborted; }
    [[nodiscard]] bool Paused() const { return pause_.Paused; }

    World& world() { return *world_; }
    PlaySession& session() { return session_; }
    SoundRecorder& sound() { return sound_; }

private:
    void EndAttempt();

    std::unique_ptr<World> world_;
    SoundRecorder sound_;
    PlaySession session_;
    bool withClock_;
    shell::PauseLatch pause_;
    std::int64_t ticks_ = 0;
};

}  // namespace grubnik::tools
