// Every level with a recorded key script is replayed with a fixed seed and the level clock on;
// the replay must solve the level in time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "tests/tools/tool_support.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik::tools::testing {
namespace {

const std::filesystem::path SolutionDir = SourceDir / "levels" / "solutions";

std::vector<std::string> SolvedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SolutionDir)) {
        if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SolutionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SolutionTest, ReplaySolvesTheLevelInTime) {
    TPFInfo info;
    const SourceResult source = ReadLevelSource(SampleDir / (GetParam() + ".toml"), info);
    ASSERT_TRUE(source.Ok()) << source.Error->Text();
    const KeyScript script = ParseKeyScript(ReadText(SolutionDir / (GetParam() + ".keys")));
    ASSERT_TRUE(script.Ok()) << script.Error;
    Attempt attempt(std::move(info), 1, true, script.Steps.front().Keys);
    attempt.Run(script, Attempt::After::UntilEnded);
    EXPECT_TRUE(attempt.world().Solved);
    EXPECT_GT(attempt.session().RemainingSeconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SolutionTest, ::testing::ValuesIn(SolvedLevels()),
                         [](const auto& info) { return info.param; });

TEST(SimSolutionTest, SimulatorPlaysTheFirstSampleToSolvedFromItsKeyFile) {
    TempFolder folder;
    const auto run = RunTool("grubnik-sim",
                             "'" + (SampleDir / "first_steps.toml").string() + "' --keys-file '" +
                                 (SolutionDir / "first_steps.keys").string() + "'",
                             folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto state = nlohmann::json::parse(run.Out);
    EXPECT_EQ(state["Solved"], true);
    EXPECT_EQ(state["hero"], nullptr);
    EXPECT_EQ(state["Needed"], 0);
}

}  // namespace
}  // namespace grubnik::tools::testing
