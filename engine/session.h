// One attempt at a level without a window: the level clock, practice mode, the end of an
// attempt, the failed-attempt and tip counters and the score count-up. The game window and the
// simulator drive the same rules.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace grubnik {

struct World;

enum class AttemptResult { Failed, Solved };

class PlaySession {
public:
    explicit PlaySession(World& world) : world_(world) {}

    // After LoadLevel succeeded: the tip counters start again for the new level.
    void ResetTips(const TPFInfo& info);

    // After ApplyLevel and StartLevel. Practice mode: no time-out and never solved.
    void BeginAttempt(bool practiceMode);

    // One frame of play: one engine tick, then the level clock step while the level runs.
    void Frame(bool withClock = true);

    // Once per frame while Running: counts one second every 50 frames.
    void ClockStep();

    // After the frame loop ended (Aborted): counts a failed attempt and opens tips.
    AttemptResult EndAttempt();

    // The count-up of dynamite and seconds into the score after a solved attempt: begun once,
    // then stepped until CountUpStep returns false (the timer switches itself off).
    void BeginCountUp() { LastScoreTens = -1; }
    bool CountUpStep();
    // Timer interval of the count-up in milliseconds.
    [[nodiscard]] int CountUpIntervalMs() const { return RemainingSeconds > 45 ? 50 : 100; }
    // Whether a solved attempt at this group counts up at all.
    [[nodiscard]] bool CountsUp(std::int32_t group) const {
        return RemainingSeconds > 0 && group > 0;
    }

    std::int32_t TimeLimit = -1;
    std::int32_t ElapsedSeconds = -1;
    std::int32_t RemainingSeconds = 0;
    std::int32_t FramesToNextSecond = 1;
    bool PracticeMode = false;
    std::int32_t FailedAttempts = 0;
    std::int32_t TipsUnlocked = 0;
    std::int32_t TipsAvailable = 0;
    std::int32_t LastScoreTens = -1;

private:
    World& world_;
};

}  // namespace grubnik
