// The window-free rules of an attempt.
#include "engine/session.h"

#include "engine/hero.h"
#include "engine/saturate.h"
#include "engine/sound.h"
#include "engine/tick.h"
#include "engine/world.h"

namespace grubnik {

namespace {
// Runs the clock, the outcome and the score count-up of an attempt. Frame ticks the world and then
// the clock, which kills the hero when time runs out outside practice mode. EndAttempt judges the
// result, and CountUpStep is then called repeatedly to turn dynamite first and seconds second into
// score. BeginAttempt must come first, as the others use the counters it sets.
inline constexpr int FramesPerSecond = 50;
inline constexpr int WarningSeconds = 10;
}  // namespace

void PlaySession::ResetTips(const TPFInfo& info) {
    FailedAttempts = 0;
    TipsUnlocked = 0;
    TipsAvailable = 0;
    for (int i = 0; i < TipCount; ++i) {
        if (!info.TippsDeu[i].empty()) TipsAvailable = i + 1;
    }
}

void PlaySession::BeginAttempt(bool practiceMode) {
    TimeLimit = world_.Params.Zeit;
    RemainingSeconds = TimeLimit;
    world_.Score = 0;
    // With -1 and a single frame to go, the first clock step only reaches second 0: a limit of 60
    // shows 60 at once and 59 fifty frames later.
    ElapsedSeconds = -1;
    FramesToNextSecond = 1;
    LastScoreTens = -1;
    PracticeMode = practiceMode;
}

void PlaySession::Frame(bool withClock) {
    Tick(world_);
    if (withClock && world_.Running) ClockStep();
}

void PlaySession::ClockStep() {
    if (--FramesToNextSecond != 0) return;
    FramesToNextSecond = FramesPerSecond;
    if (ElapsedSeconds < TimeLimit) {
        ++ElapsedSeconds;
        RemainingSeconds = TimeLimit - ElapsedSeconds;
    }
    if (RemainingSeconds > 0 && RemainingSeconds <= WarningSeconds) {
        world_.Sound->PlayFlat(SoundId::WAV_KLONG, 0);
    }
    if (RemainingSeconds <= 0 && !PracticeMode) HeroDies(world_, -1, -1);
}

AttemptResult PlaySession::EndAttempt() {
    if (world_.Solved && !PracticeMode) return AttemptResult::Solved;
    ++FailedAttempts;
    if (TipsUnlocked < TipsAvailable && FailedAttempts % 5 == 0) ++TipsUnlocked;
    return AttemptResult::Failed;
}

bool PlaySession::CountUpStep() {
    if (world_.Dynamite > 0) {
        world_.Sound->PlayFlat(SoundId::WAV_KLING, 0);
        // Above 15 sticks five go at a time: 17 becomes 12, then 11, for 50 and 10 points.
        const int sticks = world_.Dynamite > 15 ? 5 : 1;
        world_.Dynamite -= sticks;
        world_.Score = Saturated(std::int64_t{world_.Score} + 10 * sticks);
        return true;
    }
    if (RemainingSeconds <= 0) return false;
    if (world_.Score / 10 != LastScoreTens) {
        world_.Sound->PlayFlat(SoundId::WAV_KLING, 0);
        LastScoreTens = world_.Score / 10;
    }
    const int seconds = RemainingSeconds > 20 ? 5 : 1;
    world_.Score = Saturated(world_.Score + std::int64_t{seconds} * world_.Params.PunkteSekunde);
    RemainingSeconds -= seconds;
    return true;
}

}  // namespace grubnik
