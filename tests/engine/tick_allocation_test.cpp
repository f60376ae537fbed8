// Once a level has started, ticks reuse the cell objects and allocate nothing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/data/allocation_probe.h"
#include "tests/engine/busy_level.h"
#include "tests/engine/scenario.h"

namespace grubnik::scenario {
namespace {

TEST(TickAllocationTest, BusyLevelTicksWithoutAllocating) {
    Scenario s(BusyLevelSource());
    s.Sounds().Requests.reserve(100000);  // the recorder's own list is not the engine's
    const tools::KeyScript script = tools::ParseKeyScript("R*40 D*40 L*40 U*40 SR*8 -*200");
    data::testing::AllocationProbe probe;
    s.attempt().Run(script);
    EXPECT_EQ(probe.Count(), 0u);
    EXPECT_GT(s.Sounds().Requests.size(), 10u);  // the level really was busy
}

TEST(TickAllocationTest, CreatureLevelTicksWithoutAllocating) {
    Scenario s(CreatureLevelSource());
    s.Sounds().Requests.reserve(100000);
    struct Start {
        const TPFObject* creature;
        int x, y;
    };
    std::vector<Start> creatures;
    for (int x = 0; x < s.W().Width; ++x) {
        for (int y = 0; y < s.W().Height; ++y) {
            const TPFObject& obj = s.At(x, y);
            if (obj.Code == code::Flieger || obj.Code == code::Kaefer)
                creatures.push_back({&obj, x, y});
        }
    }
    EXPECT_EQ(creatures.size(), 285u);
    data::testing::AllocationProbe probe;
    s.Idle(300);
    EXPECT_EQ(probe.Count(), 0u);
    int walked = 0;
    for (const Start& start : creatures) {
        walked += start.creature->X != start.x || start.creature->Y != start.y;
    }
    EXPECT_GT(walked, 200);  // the creatures really walk
}

}  // namespace
}  // namespace grubnik::scenario
