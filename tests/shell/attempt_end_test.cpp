// Who moves on after a won level.
#include "shell/attempt_end.h"

#include <gtest/gtest.h>

#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

TEST(OpenNextLevel, OnlyAWinAtTheHighestOpenedLevelOfTheChosenGroupOpensTheNext) {
    struct Case {
        std::int32_t Level, MaxLevel, LevelCount, PlayedGroup, PlayedLevel;
        bool Opens;
        std::int32_t LevelAfter, MaxAfter;
    };
    const Case cases[] = {
        {3, 3, 10, 1, 3, true, 4, 4},        // the first win of level 3
        {2, 5, 10, 1, 2, false, 2, 5},       // an earlier level played again
        {10, 10, 10, 1, 10, false, 10, 10},  // the group's last level
        {3, 3, 10, 2, 3, false, 3, 3},       // another group's level 3
        {3, 3, 10, 1, 4, false, 3, 3},       // another level than the chosen one
    };
    for (const Case& c : cases) {
        data::TGrpInfo group{1, "Der Anfang", "The Beginning", c.LevelCount, c.LevelCount};
        data::TUserInfo player;
        player.Progress.Add({&group, c.Level, c.MaxLevel});
        player.GroupIndex = 0;
        EXPECT_EQ(OpenNextLevel(player, c.PlayedGroup, c.PlayedLevel), c.Opens) << c.Level;
        EXPECT_EQ(player.CurrentLevel(), c.LevelAfter) << c.Level;
        EXPECT_EQ(player.MaxLevel(), c.MaxAfter) << c.Level;
    }
}

}  // namespace
}  // namespace grubnik::shell
