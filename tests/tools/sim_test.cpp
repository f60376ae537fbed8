// grubnik-sim: the state at level start as JSON for a source and for a level file, key scripts,
// and exit 2 with a message for bad scripts, options and levels.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/value_stream.h"
#include "engine/catalogue.h"
#include "engine/level.h"
#include "tests/tools/tool_support.h"
#include "tools/sim/key_script.h"

namespace grubnik::tools {
namespace {

using nlohmann::json;
using testing::RunTool;
using testing::SampleDir;
using testing::TempFolder;

std::vector<json> JsonLines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

const std::string FirstSteps = "'" + (SampleDir / "first_steps.toml").string() + "'";

TEST(SimTest, EveryPrintsTheStartLineThenEveryNTicksAndTheLast) {
    TempFolder folder;
    const auto run = RunTool("grubnik-sim", FirstSteps + " --every 10 --ticks 25", folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::vector<int> ticks;
    for (const json& line : JsonLines(run.Out)) ticks.push_back(line["tick"]);
    EXPECT_EQ(ticks, (std::vector<int>{0, 10, 20, 25}));
}

TEST(SimTest, PrintsTheStateAtLevelStart) {
    TempFolder folder;
    const auto run = RunTool("grubnik-sim", FirstSteps + " --seed 7 --ticks 0", folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<json> lines = JsonLines(run.Out);
    ASSERT_EQ(lines.size(), 1u);
    const json& state = lines.back();
    for (const char* field : {"tick", "width", "height", "codes", "grid", "hero", "Score", "Needed",
                              "Dynamite", "Keys", "Key7Count", "ExitOpen", "Running", "Solved",
                              "Aborted", "RemainingSeconds", "view", "sounds"}) {
        EXPECT_TRUE(state.contains(field)) << field;
    }
    EXPECT_EQ(state.size(), 18u);
    EXPECT_EQ(state["tick"], 0);
    EXPECT_EQ(state["width"], 12);
    EXPECT_EQ(state["height"], 6);
    ASSERT_EQ(state["codes"].size(), 6u);
    ASSERT_EQ(state["grid"].size(), 6u);
    EXPECT_EQ(state["codes"][0].size(), 12u);
    EXPECT_EQ(state["codes"][1][1], code::Grubnik);
    EXPECT_EQ(state["grid"][4][9], ElementByName("AusgangZu"));
    EXPECT_EQ(state["hero"], (json{{"x", 1}, {"y", 1}, {"dir", 0}}));
    EXPECT_EQ(state["Needed"], 5);
    EXPECT_EQ(state["Score"], 0);
    EXPECT_EQ(state["Keys"], json::array({false, false, false, false, false, false}));
    EXPECT_EQ(state["RemainingSeconds"], 90);
    EXPECT_EQ(state["Running"], true);
    EXPECT_EQ(state["Solved"], false);
    EXPECT_TRUE(state["view"].contains("x") && state["view"].contains("y"));
    EXPECT_EQ(state["sounds"], json::array());
}

TEST(SimTest, LevelFileGivesTheSameStateAsItsSource) {
    TempFolder folder;
    const auto source = SampleDir / "gates_and_questions.toml";
    ASSERT_EQ(RunTool("grubnik-levelc",
                      "compile '" + source.string() + "' -o Level-0001-00002.zkv3", folder.Path())
                  .Exit,
              0);
    const auto fromSource = RunTool("grubnik-sim", "'" + source.string() + "'", folder.Path());
    const auto fromFile = RunTool("grubnik-sim", "Level-0001-00002.zkv3", folder.Path());
    ASSERT_EQ(fromSource.Exit, 0) << fromSource.Err;
    ASSERT_EQ(fromFile.Exit, 0) << fromFile.Err;
    EXPECT_EQ(json::parse(fromFile.Out), json::parse(fromSource.Out));
}

// An older format drops what it cannot carry, and version 1 numbered the elements differently:
// the source plays as the file it compiles to, not as its text reads.
TEST(SimTest, OlderFormatSourcePlaysAsItsFile) {
    TempFolder folder;
    testing::WriteText(folder.Path() / "old.toml", R"(format = 1
group = 1
level = 4
Zeit = 50
map = """
HHHHH
HGxyH
H._zH
HHHHH
"""
[legend]
"x" = 28
"y" = 81
"z" = 200
)");
    ASSERT_EQ(
        RunTool("grubnik-levelc", "compile old.toml -o Level-0001-00004.zkv3", folder.Path()).Exit,
        0);
    const auto fromSource = RunTool("grubnik-sim", "old.toml --ticks 0", folder.Path());
    const auto fromFile = RunTool("grubnik-sim", "Level-0001-00004.zkv3 --ticks 0", folder.Path());
    ASSERT_EQ(fromSource.Exit, 0) << fromSource.Err;
    ASSERT_EQ(fromFile.Exit, 0) << fromFile.Err;
    const json state = json::parse(fromSource.Out);
    EXPECT_EQ(state, json::parse(fromFile.Out));
    EXPECT_EQ(state["codes"][1], json::array({4, code::Grubnik, code::Plakat0, 102, 4}));
    // Erde came after version 1, so its number means nothing there.
    EXPECT_EQ(state["codes"][2], json::array({4, 0, 0, 0, 4}));
}

// A file of a newer format is read as far as its version and then counts as loaded.
TEST(SimTest, NewerFormatFileRunsWithTheLevelHeldBefore) {
    TempFolder folder;
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(config::LevelMarker);
    out.WriteInt(1);
    out.WriteInt(5);
    out.WriteInt(NewestLevelFormat + 1);
    out.WriteInt(12345);  // whatever a newer game writes
    ASSERT_TRUE(data::SaveContainer(payload, folder.Path() / "Level-0001-00005.zkv3",
                                    config::ContentPassword));
    const auto run = RunTool("grubnik-sim", "Level-0001-00005.zkv3 --ticks 1", folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const json state = json::parse(run.Out);
    EXPECT_EQ(state["tick"], 1);
    EXPECT_EQ(state["hero"], nullptr);
}

// The space bar pauses the play loop: paused passes make no tick, so neither the engine nor the
// level clock moves on; a pause still on when the script is used up ends the run.
TEST(SimTest, SpacePausesTheFramesUntilItIsPressedAgain) {
    TempFolder folder;
    testing::WriteText(folder.Path() / "boxed.toml", R"(group = 1
level = 1
Zeit = 2
map = """
HHH
HGH
HHH
"""
)");
    // Paused from the eleventh pass to the resuming one, which makes tick 11: Escape comes at 17.
    const auto paused =
        RunTool("grubnik-sim", "boxed.toml --every 1 --keys '-*10 P -*200 P -*5 E'", folder.Path());
    ASSERT_EQ(paused.Exit, 0) << paused.Err;
    const std::vector<json> lines = JsonLines(paused.Out);
    std::vector<int> ticks;
    for (const json& line : lines) ticks.push_back(line["tick"]);
    std::vector<int> expected(18);
    for (int i = 0; i < 18; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(lines.back()["hero"], nullptr);
    EXPECT_EQ(lines.back()["sounds"][0]["name"], "WAV_SCHREI");

    const auto stillPaused = RunTool("grubnik-sim", "boxed.toml --keys '-*5 P'", folder.Path());
    ASSERT_EQ(stillPaused.Exit, 0) << stillPaused.Err;
    const json state = json::parse(stillPaused.Out);
    EXPECT_EQ(state["tick"], 5);
    EXPECT_EQ(state["Running"], true);
}

// Ending a won attempt with Return counts its dynamite (10 a stick) and its seconds (5 at a time
// down to 20, then 1 at a time) into the score; the tutorial group, a practice attempt and an
// attempt not yet ended count nothing.
TEST(SimTest, AWonAttemptCountsDynamiteAndSecondsIntoTheScoreWhenItEnds) {
    struct Case {
        int Group;
        std::string Keys;
        int Score, Dynamite, RemainingSeconds;
    };
    // Three sticks collected and out of the exit before the first second has passed.
    const std::vector<Case> cases = {
        {1, "R*40 N", 3 * 10 + 2 * 5 * 2 + 20 * 2, 0, 0},
        {0, "R*40 N", 0, 3, 30},
        {1, "S R*40 N", 0, 3, 30},
        {1, "R*40", 0, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Group) + " " + c.Keys);
        TempFolder folder;
        testing::WriteText(folder.Path() / "sticks.toml", "group = " + std::to_string(c.Group) +
                                                              R"(
level = 1
Zeit = 30
PunkteSekunde = 2
map = """
HHHHHHH
HGdddXH
HHHHHHH
"""
)");
        const auto run =
            RunTool("grubnik-sim", "sticks.toml --every 1 --keys '" + c.Keys + "'", folder.Path());
        ASSERT_EQ(run.Exit, 0) << run.Err;
        const std::vector<json> lines = JsonLines(run.Out);
        const json& last = lines.back();
        EXPECT_EQ(last["Solved"], true);
        EXPECT_EQ(last["Score"], c.Score);
        EXPECT_EQ(last["Dynamite"], c.Dynamite);
        EXPECT_EQ(last["RemainingSeconds"], c.RemainingSeconds);
        bool kling = false;
        for (const json& sound : last["sounds"]) kling = kling || sound["name"] == "WAV_KLING";
        EXPECT_EQ(kling, c.Score > 0);
    }
}

TEST(KeyScriptTest, ReadsTokensAndCounts) {
    const KeyScript script = ParseKeyScript(" R*8\t-*3\nCD SL*8 E ");
    ASSERT_TRUE(script.Ok()) << script.Error;
    const std::vector<KeyStep> expected = {
        {{.Right = true}, 8},
        {{}, 3},
        {{.Down = true, .Ctrl = true}, 1},
        {{.Left = true, .Shift = true}, 8},
        {{.Escape = true}, 1},
    };
    EXPECT_EQ(script.Steps, expected);
    EXPECT_EQ(script.TotalTicks(), 21);
    EXPECT_EQ(ParseKeyScript("NP").Steps.at(0).Keys, (ScriptKeys{.Return = true, .Space = true}));
}

// Width and height from a PNG file's header chunk, or zeros when the file is no PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    const std::string bytes = testing::ReadText(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto number = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    return {number(16), number(20)};
}

TEST(SimTest, PngWritesThePictureOfTheLevelArea) {
    TempFolder folder;
    const auto run = RunTool("grubnik-sim", FirstSteps + " --ticks 3 --png out.png", folder.Path());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(JsonLines(run.Out).size(), 1u);
    EXPECT_EQ(PngSize(folder.Path() / "out.png"), std::make_pair(12 * 24, 6 * 24));
}

struct BadRun {
    const char* Name;
    std::string Args;
    std::string ErrorPart;
};

class SimRejects : public ::testing::TestWithParam<BadRun> {};

TEST_P(SimRejects, ExitsTwoWithAMessage) {
    TempFolder folder;
    testing::WriteText(folder.Path() / "keys.txt", "R*2\nX\n");
    testing::WriteText(folder.Path() / "Level-0001-00001.zkv3", "not a container");
    // Neither a pipe nor a folder may be waited on or read as an empty script.
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.toml").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "keys");
    testing::WriteText(folder.Path() / "big.keys", std::string((1u << 20) + 1, 'R'));
    const auto run = RunTool("grubnik-sim", GetParam().Args, folder.Path());
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Err.find(GetParam().ErrorPart), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty()) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimRejects,
    ::testing::Values(
        BadRun{"UnknownKey", FirstSteps + " --keys 'R*2 Q'", "token 2 'Q': unknown key 'Q'"},
        BadRun{"ZeroCount", FirstSteps + " --keys 'R*0'", "'0' is not a tick count"},
        BadRun{"NoCount", FirstSteps + " --keys 'R*'", "'' is not a tick count"},
        BadRun{"DashWithKeys", FirstSteps + " --keys '-L'", "unknown key '-'"},
        BadRun{"LowerCase", FirstSteps + " --keys 'r'", "unknown key 'r'"},
        BadRun{"BadKeysFile", FirstSteps + " --keys-file keys.txt", "token 2 'X'"},
        BadRun{"MissingKeysFile", FirstSteps + " --keys-file none.txt", "none.txt"},
        BadRun{"KeysFileIsAFolder", FirstSteps + " --keys-file keys",
               "keys: key script is a folder"},
        BadRun{"KeysFileIsAPipe", FirstSteps + " --keys-file pipe",
               "pipe: key script is not a regular"},
        BadRun{"KeysFileTooLarge", FirstSteps + " --keys-file big.keys",
               "big.keys: key script is 1048577 bytes, more than the 1048576 bytes accepted"},
        BadRun{"LevelIsAPipe", "pipe.toml", "pipe.toml: is not a regular file"},
        BadRun{"BothScripts", FirstSteps + " --keys R --keys-file keys.txt", "excludes"},
        BadRun{"NegativeSeed", FirstSteps + " --seed -1", "--seed"},
        BadRun{"ZeroEvery", FirstSteps + " --every 0", "--every"},
        BadRun{"TextTicks", FirstSteps + " --ticks many", "--ticks"},
        BadRun{"UnknownOption", FirstSteps + " --fast", "--fast"}, BadRun{"NoLevel", "", "LEVEL"},
        BadRun{"MissingLevel", "none.toml", "none.toml: cannot read"},
        BadRun{"OtherExtension", "level.txt", "a .toml source or a .zkv3 level file"},
        BadRun{"DamagedLevelFile", "Level-0001-00001.zkv3", "Level-0001-00001.zkv3"},
        BadRun{"PngUnwritable", FirstSteps + " --png none/out.png",
               "none/out.png: cannot write the picture"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace grubnik::tools
