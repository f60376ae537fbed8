// Every level with a recorded key script is replayed under five seeds with the level clock on;
// each replay must solve the level in time. A script in a subfolder of the solutions belongs to
// the level of the same name in the level folder of that name; a top-level one to a sample.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/tools/tool_support.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik::tools::testing {
namespace {

const std::filesystem::path SolutionDir = SourceDir / "levels" / "solutions";
constexpr std::uint32_t SeedCount = 5;

// Key scripts as paths relative to the solutions folder, without their extension.
std::vector<std::filesystem::path> SolvedLevels() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SolutionDir)) {
        if (entry.path().extension() != ".keys") continue;
        scripts.push_back(entry.path().lexically_relative(SolutionDir).replace_extension());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

std::filesystem::path LevelSourceOf(const std::filesystem::path& script) {
    const std::filesystem::path folder = script.parent_path();
    const std::filesystem::path levels = folder.empty() ? SampleDir : SourceDir / "levels" / folder;
    return levels / script.filename().replace_extension(".toml");
}

std::string TestNameOf(const std::filesystem::path& script) {
    std::string name = script.generic_string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class SolutionTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(SolutionTest, ReplaySolvesTheLevelInTimeForEverySeed) {
    const KeyScript script =
        ParseKeyScript(ReadText(SolutionDir / GetParam().string().append(".keys")));
    ASSERT_TRUE(script.Ok()) << script.Error;
    for (std::uint32_t seed = 1; seed <= SeedCount; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The level record owns its gates and cannot be copied: each attempt reads its own.
        TPFInfo level;
        const SourceResult source = ReadLevelSource(LevelSourceOf(GetParam()), level);
        ASSERT_TRUE(source.Ok()) << source.Error->Text();
        Attempt attempt(std::move(level), seed, true, script.Steps.front().Keys);
        attempt.Run(script, Attempt::After::UntilEnded);
        EXPECT_TRUE(attempt.world().Solved);
        EXPECT_GT(attempt.session().RemainingSeconds, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionTest, ::testing::ValuesIn(SolvedLevels()),
                         [](const auto& info) { return TestNameOf(info.param); });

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
