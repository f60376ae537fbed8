// grubnik-listen: the busy level's first seconds rendered to a WAV file that is heard.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

    // Each second has its requests and is far from silent. Lines read
    // "second N: RMS X dBFS, M sound requests".
    std::istringstream out(run.Out);
    int seconds = 0;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("second ", 0) != 0) continue;
        std::istringstream fields(line);
        std::string word, rms, unit;
        double level = 0;
        int requests = 0;
        fields >> word >> word >> rms >> level >> unit >> requests;
        ASSERT_TRUE(fields && rms == "RMS" && unit == "dBFS,") << line;
        EXPECT_GT(level, -40.0) << line;
        EXPECT_GT(requests, 0) << line;
        ++seconds;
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
