// Once a level has started, ticks reuse the cell objects and allocate nothing.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace grubnik::scenario
