// The window-free rules of an attempt: level clock, practice mode, tips and the count-up.
#include "engine/session.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/catalogue.h"
#include "tests/engine/cell_test_world.h"

namespace grubnik {
namespace {

using celltest::CellTest;
using ::testing::_;

class SessionTest : public CellTest {
protected:
    SessionTest() : session(*world) {}

    void StartWithHero(int zeit, bool practice) {
        world->Params.Zeit = zeit;
        Write(code::Grubnik, 2, 2);
        session.BeginAttempt(practice);
    }

    PlaySession session;
};

TEST_F(SessionTest, ClockShowsTheLimitFromTheFirstFrameAndKillsTheHeroAtZero) {
    StartWithHero(2, false);
    EXPECT_CALL(sound, PlayFlat(SoundId::WAV_KLONG, 0)).Times(2);  // at 2 and 1 seconds left
    session.Frame();
    EXPECT_EQ(session.RemainingSeconds, 2);
    for (int i = 0; i < 50; ++i) session.Frame();
    EXPECT_EQ(session.RemainingSeconds, 1);
    EXPECT_NE(world->Hero, nullptr);
    for (int i = 0; i < 50; ++i) session.Frame();
    EXPECT_EQ(session.RemainingSeconds, 0);
    EXPECT_EQ(world->Hero, nullptr);
    EXPECT_FALSE(world->Running);
}

TEST_F(SessionTest, PracticeModeStopsTheClockAtZeroAndNeverCountsAsSolved) {
    StartWithHero(1, true);
    for (int i = 0; i < 200; ++i) session.Frame();
    EXPECT_EQ(session.RemainingSeconds, 0);
    EXPECT_NE(world->Hero, nullptr);
    world->Solved = true;
    EXPECT_EQ(session.EndAttempt(), AttemptResult::Failed);
}

TEST_F(SessionTest, EveryFifthFailureOpensOneMoreTipUpToTheAvailableOnes) {
    TPFInfo info;
    info.TippsDeu[0] = "a";
    info.TippsDeu[2] = "c";  // tip 2 empty: still three available
    session.ResetTips(info);
    EXPECT_EQ(session.TipsAvailable, 3);
    std::vector<std::pair<int, int>> unlockedAfter;
    for (int failures = 1; failures <= 20; ++failures) {
        EXPECT_EQ(session.EndAttempt(), AttemptResult::Failed);
        if (failures % 5 == 0) unlockedAfter.emplace_back(failures, session.TipsUnlocked);
    }
    EXPECT_EQ(unlockedAfter, (std::vector<std::pair<int, int>>{{5, 1}, {10, 2}, {15, 3}, {20, 3}}));
    session.ResetTips(TPFInfo{});
    EXPECT_EQ(session.TipsAvailable, 0);
    EXPECT_EQ(session.FailedAttempts, 0);
}

TEST_F(SessionTest, CountUpTakesDynamiteFirstThenSecondsFiveAtATimeDownToTwenty) {
    world->Params.PunkteSekunde = 2;
    world->Dynamite = 23;
    session.RemainingSeconds = 50;
    EXPECT_EQ(session.CountUpIntervalMs(), 50);
    std::vector<std::pair<int, int>> steps;  // (dynamite, remaining) after each step
    while (session.CountUpStep()) steps.emplace_back(world->Dynamite, session.RemainingSeconds);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], std::make_pair(18, 50));
    EXPECT_EQ(steps[1], std::make_pair(13, 50));
    EXPECT_EQ(steps[2], std::make_pair(12, 50));
    EXPECT_EQ(steps[15], std::make_pair(0, 45));  // 13 single sticks, then time
    EXPECT_EQ(steps.back(), std::make_pair(0, 0));
    // 23 sticks: 50 + 50 + 13 * 10; 50 s: 6 steps of 5 s and 20 of 1 s at 2 points each.
    EXPECT_EQ(world->Score, 230 + 100);
    EXPECT_EQ(steps.size(), 2u + 13u + 6u + 20u);
}

}  // namespace
}  // namespace grubnik
