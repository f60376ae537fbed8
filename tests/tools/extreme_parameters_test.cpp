// Level parameters may hold any 32-bit value: the timers, volcano intervals and scores built from
// them saturate instead of overflowing, and ordinary values give exactly what they always gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/catalogue.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik::tools {
namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// A light switch that is on and a volcano start their timers at level start; two diamonds lie
// to the hero's right.
std::unique_ptr<Attempt> Start(const std::string& parameters, const std::string& keys = "") {
    // The parameters stand before the map and the [legend] header because TOML counts every key
    // after a table header as part of that table.
    const std::string text = "group = 1\nlevel = 1\nZeit = 50\nBenoetigt = 0\n" + parameters +
                             "\nmap = \"\"\"\nHHHHHHH\nHG**.lH\nHHHHHVH\n\"\"\"\n[legend]\n"
                             "\"l\" = \"LichtschalterAn\"\n\"V\" = \"Vulkan\"\n";
    auto info = std::make_unique<TPFInfo>();
    const SourceResult source = ParseLevelSource(text, "extreme.toml", *info);
    // The text after << is evaluated only on failure, so Error is not touched when parsing went
    // well.
    EXPECT_TRUE(source.Ok()) << source.Error->Text();
    auto attempt = std::make_unique<Attempt>(std::move(*info), 1, false);
    // Each character is one tick: 'R' holds Right, anything else holds nothing. With the default
    // empty string no tick runs, and the caller sees the world as it is at level start.
    for (int tick = 0; tick < static_cast<int>(keys.size()); ++tick) {
        ScriptKeys held;
        held.Right = keys[tick] == 'R';
        attempt->Step(held);
    }
    return attempt;
}

// The four numbers are what the world must hold after the parameters have been converted, not the
// values written in the source.
struct TimerCase {
    const char* Name;
    std::string Parameters;
    std::int32_t MagicWallTimer, LightTimer, VulkanBasis, VulkanStreuung;
};

class ExtremeTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(ExtremeTimers, SaturateAtLevelStart) {
    const auto attempt = Start(GetParam().Parameters);
    const World& world = attempt->world();
    EXPECT_EQ(world.MagicWallTimer, GetParam().MagicWallTimer);
    EXPECT_EQ(world.LightTimer, GetParam().LightTimer);
    EXPECT_EQ(world.Params.VulkanBasis, GetParam().VulkanBasis);
    EXPECT_EQ(world.Params.VulkanStreuung, GetParam().VulkanStreuung);
    // Column 5 of row 2, both counted from 0, is the V in "HHHHHVH".
    const TPFObject& volcano = world.At(5, 2);
    ASSERT_EQ(volcano.Code, code::Vulkan);
    // The spread leaves the exact start value open, so it is pinned only from below. With the base
    // at Max nothing can lie above it, and the value is exact.
    EXPECT_GE(volcano.Timer2, GetParam().VulkanBasis);
    if (GetParam().VulkanBasis == Max) {
        EXPECT_EQ(volcano.Timer2, Max);
    }
}

// Ordinary values show the factors: 7 becomes 350 and 3 becomes 150, so times 50; the volcano's 4
// and 2 become 20 and 10, so times 5. The last case uses the smallest inputs that overflow:
// 42949673 * 50 and 429496730 * 5 are both 2147483650, three above Max. On the negative side the
// results stop at Min + 1, which is -Max, not at Min.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeTimers,
    ::testing::Values(
        TimerCase{"Ordinary",
                  "MagicWallZeit = 7\nLichtZeit = 3\nVulkanBasis = 4\nVulkanStreuung = 2", 350, 150,
                  20, 10},
        TimerCase{"Largest",
                  "MagicWallZeit = 2147483647\nLichtZeit = 2147483647\nVulkanBasis = 2147483647\n"
                  "VulkanStreuung = 2147483647",
                  Max, Max, Max, Max},
        TimerCase{"Smallest",
                  "MagicWallZeit = -2147483648\nLichtZeit = 42949673\nVulkanBasis = -2147483648\n"
                  "VulkanStreuung = 429496730",
                  Min + 1, Max, Min + 1, Max}),
    [](const auto& info) { return std::string(info.param.Name); });

// Forty ticks of Right take the hero over both diamonds, so 1000 points each make 2000. Max is
// reached with the first diamond and must hold through the second; Min ends at Min + 1.
TEST(ExtremeScores, CollectedPointsSaturate) {
    for (const auto& [points, expected] :
         {std::pair{Max, Max}, std::pair{Min, Min + 1}, std::pair{1000, 2000}}) {
        const auto attempt =
            Start("PunkteDiamant = " + std::to_string(points), std::string(40, 'R'));
        EXPECT_EQ(attempt->world().Score, expected) << points;
    }
}

// One count-up step with 30 seconds left pays for five of them: 100 + 5 * 3 = 115. With Min per
// second the 100 points already there must not lift the result off the lower bound.
TEST(ExtremeScores, TimeBonusSaturates) {
    for (const auto& [perSecond, expected] :
         {std::pair{Max, Max}, std::pair{Min, Min + 1}, std::pair{3, 100 + 5 * 3}}) {
        const auto attempt = Start("PunkteSekunde = " + std::to_string(perSecond));
        attempt->world().Score = 100;
        attempt->session().RemainingSeconds = 30;
        ASSERT_TRUE(attempt->session().CountUpStep());
        EXPECT_EQ(attempt->world().Score, expected) << perSecond;
    }
}

}  // namespace
}  // namespace grubnik::tools
