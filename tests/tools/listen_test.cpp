// grubnik-listen: the busy level's first seconds rendered to a WAV file that is heard.
#include <gtest/gtest.h>

#include <regex>

#include "tests/tools/tool_support.h"

namespace grubnik::tools::testing {
namespace {

TEST(Listen, RendersTheBusyLevelAudibly) {
    TempFolder folder;
    const ToolRun run = RunTool("grubnik-listen", "--out mix.wav --seconds 2", folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::string wav = ReadText(folder.Path() / "mix.wav");
    ASSERT_EQ(wav.size(), 44U + 2U * 22050U * 4U);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");

    // Each second has its requests and is far from silent.
    const std::regex line(R"(second (\d): RMS (-?[0-9.]+) dBFS, (\d+) sound requests)");
    int seconds = 0;
    for (auto it = std::sregex_iterator(run.Out.begin(), run.Out.end(), line);
         it != std::sregex_iterator(); ++it, ++seconds) {
        EXPECT_GT(std::stod((*it)[2]), -40.0) << (*it)[0];
        EXPECT_GT(std::stoi((*it)[3]), 0) << (*it)[0];
    }
    EXPECT_EQ(seconds, 2) << run.Out;
}

TEST(Listen, RefusesABadKeyScript) {
    TempFolder folder;
    const ToolRun run = RunTool("grubnik-listen", "--out mix.wav --keys 'Q*3'", folder.Path());
    EXPECT_EQ(run.Exit, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "mix.wav"));
}

}  // namespace
}  // namespace grubnik::tools::testing
