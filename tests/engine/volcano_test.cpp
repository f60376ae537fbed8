// Volcanoes, eruptions and hard ice on tiny levels: what a volcano erupts into, the eruption's
// time to become a fireball, and the thaw of hard ice.
#include <string>

#include "tests/engine/hero_scenario.h"

namespace grubnik::scenario {
namespace {

using namespace code;

// VulkanBasis 1 and VulkanStreuung 1 (5 counted ticks, 0..4 more): an attempt within 9 cycles.
constexpr std::string_view QuickVolcano = "VulkanBasis = 1\nVulkanStreuung = 1";

struct EruptCase {
    const char* name;
    const char* above;
    bool erupts;
};

class EruptTest : public ::testing::TestWithParam<EruptCase> {};

TEST_P(EruptTest, VolcanoEruptsOnlyIntoOpenOrSoftCells) {
    const EruptCase& c = GetParam();
    Scenario s(MapLevel("HHH\nHaH\nHVH\nHHH\n",
                        std::string("\"V\" = \"Vulkan\"\n\"a\" = \"") + c.above + "\"",
                        QuickVolcano));
    bool erupted = false;
    for (int tick = 0; tick < 9 * 88 + 88 && !erupted; ++tick) {
        s.Idle(1);
        erupted = s.CodeAt(1, 1) == Ausbruch;
    }
    EXPECT_EQ(erupted, c.erupts);
    if (!c.erupts) {
        EXPECT_NE(s.CodeAt(1, 1), Feuerball);
    }
}

INSTANTIATE_TEST_SUITE_P(Above, EruptTest,
                         ::testing::Values(EruptCase{"Empty", "Leer", true},
                                           EruptCase{"Mushroom", "Pilz", true},
                                           EruptCase{"Snow", "Schnee", true},
                                           EruptCase{"Wall", "MauerFest", false},
                                           EruptCase{"Earth", "Erde", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A random first wait of 0..5 ticks, then 19 frames of 7 ticks: 134 to 139 ticks.
TEST(EruptionTest, BecomesAFireballAfterItsWholeCycle) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Scenario s(MapLevel("HHH\nHaH\nHHH\n", "\"a\" = \"Ausbruch\""), seed);
        int ticks = 0;
        while (s.CodeAt(1, 1) == Ausbruch && ticks < 200) {
            s.Idle(1);
            ++ticks;
        }
        EXPECT_EQ(s.CodeAt(1, 1), Feuerball) << seed;
        EXPECT_GE(ticks, 134) << seed;
        EXPECT_LE(ticks, 139) << seed;
    }
}

// Resting 200..299 ticks, then one to eight thaw frames of 41 ticks.
TEST(HardIceTest, ThawsToSnowWithinItsWindow) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Scenario s(MapLevel("HHH\nHiH\nHHH\n", "\"i\" = \"Harteis\""), seed);
        int ticks = 0;
        while (s.CodeAt(1, 1) == Harteis && ticks < 700) {
            s.Idle(1);
            ++ticks;
        }
        EXPECT_EQ(s.CodeAt(1, 1), Schnee) << seed;
        EXPECT_GE(ticks, 201) << seed;
        EXPECT_LE(ticks, 587) << seed;
    }
}

}  // namespace
}  // namespace grubnik::scenario
