// The scenario harness itself: a TOML level runs through the real engine.
#include "tests/engine/scenario.h"

namespace grubnik::scenario {
namespace {

TEST(ScenarioTest, LevelWithNothingNeededOpensItsExitAfterTheFirstTick) {
    Scenario s(Level(R"(Benoetigt = 0
map = """
HHHHH
HG_XH
HHHHH
"""
)"));
    EXPECT_FALSE(s.W().ExitOpen);
    s.Idle(1);
    EXPECT_TRUE(s.W().ExitOpen);
    s.Idle(30);
    EXPECT_EQ(s.CodeAt(3, 1), code::AusgangOffen);
    ASSERT_FALSE(s.Sounds().Requests.empty());
    EXPECT_EQ(s.Sounds().Requests.front(), (tools::SoundRequest{2, "WAV_AUSGANG", "flat", -1, -1}));
}

}  // namespace
}  // namespace grubnik::scenario
