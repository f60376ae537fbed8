// The timing and pause rules of the play loop, free of windows and clocks so they can be
// checked by themselves.
#pragma once

#include <algorithm>
#include <cstdint>

namespace grubnik::shell {

// A frame is due 20 ms after the previous one started. Missed frames are not made up: a slow
// machine slows the game and its clock together, which keeps the level's rules intact.
class FramePacer {
public:
    static constexpr std::int64_t FrameMs = 20;

    // The first frame runs at once.
    void Start(std::int64_t nowMs) { lastFrameMs_ = nowMs - 30; }
    [[nodiscard]] bool Due(std::int64_t nowMs) const { return nowMs - lastFrameMs_ >= FrameMs; }
    void FrameStarted(std::int64_t nowMs) { lastFrameMs_ = nowMs; }
    [[nodiscard]] std::int64_t MsUntilDue(std::int64_t nowMs) const {
        return std::max<std::int64_t>(0, lastFrameMs_ + FrameMs - nowMs);
    }

private:
    std::int64_t lastFrameMs_ = 0;
};

enum class PauseChange { None, Paused, Resumed };

// The space bar toggles the pause once per press: holding it down does nothing more until it
// has been released.
struct PauseLatch {
    bool Paused = false;
    bool SpaceLatched = false;

    PauseChange Step(bool spaceDown) {
        if (SpaceLatched) {
            if (!spaceDown) SpaceLatched = false;
            return PauseChange::None;
        }
        if (!spaceDown) return PauseChange::None;
        SpaceLatched = true;
        Paused = !Paused;
        return Paused ? PauseChange::Paused : PauseChange::Resumed;
    }
};

}  // namespace grubnik::shell
