// Frame pacing and the space-bar latch of the play loop.
#include "shell/loop_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace grubnik::shell {
namespace {

// Runs the pacer's rule the way the loop does, one pass per given time; returns the times at
// which frames ran.
std::vector<std::int64_t> FramesAt(const std::vector<std::int64_t>& passes) {
    FramePacer pacer;
    pacer.Start(passes.front());
    std::vector<std::int64_t> frames;
    for (std::int64_t now : passes) {
        if (!pacer.Due(now)) continue;
        pacer.FrameStarted(now);
        frames.push_back(now);
    }
    return frames;
}

TEST(FramePacerTest, FirstFrameAtOnceThenEveryTwentyMilliseconds) {
    EXPECT_EQ(FramesAt({1000, 1005, 1019, 1020, 1039, 1040}),
              (std::vector<std::int64_t>{1000, 1020, 1040}));
}

TEST(FramePacerTest, MissedFramesAreNotCaughtUp) {
    // A 100 ms stall gives one frame, and the next one 20 ms after it.
    EXPECT_EQ(FramesAt({1000, 1100, 1101, 1119, 1120}),
              (std::vector<std::int64_t>{1000, 1100, 1120}));
}

TEST(FramePacerTest, WaitsUntilTheNextMark) {
    FramePacer pacer;
    pacer.Start(0);
    pacer.FrameStarted(500);
    EXPECT_EQ(pacer.MsUntilDue(507), 13);
    EXPECT_EQ(pacer.MsUntilDue(520), 0);
    EXPECT_EQ(pacer.MsUntilDue(600), 0);
}

TEST(PauseLatchTest, EachPressOfTheSpaceBarTogglesOnce) {
    PauseLatch latch;
    struct Step {
        bool SpaceDown;
        PauseChange Expected;
        bool PausedAfter;
    };
    const Step steps[] = {
        {false, PauseChange::None, false}, {true, PauseChange::Paused, true},
        {true, PauseChange::None, true},  // still held: no toggle
        {false, PauseChange::None, true},  {true, PauseChange::Resumed, false},
        {true, PauseChange::None, false},  {false, PauseChange::None, false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(latch.Step(s.SpaceDown), s.Expected);
        EXPECT_EQ(latch.Paused, s.PausedAfter);
    }
}

}  // namespace
}  // namespace grubnik::shell
