// grubnik-levelc: compile then dump then compile gives the same payload for the samples and for
// every format version; bad input exits 2 with a message and leaves existing files alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/file_names.h"
#include "engine/level.h"
#include "tests/tools/tool_support.h"
#include "tools/levelsource/level_files.h"
#include "tools/levelsource/level_source.h"

namespace grubnik::tools {
namespace {

using testing::RunTool;
using testing::SampleDir;
using testing::TempFolder;

// Unpacks the container, so that tests compare the level data inside and not the bytes of the
// files. It returns a value and so cannot use ASSERT; a failed load is recorded and the comparison
// goes on.
data::Bytes Payload(const std::filesystem::path& file) {
    data::Bytes payload;
    EXPECT_TRUE(data::LoadContainer(file, payload, config::ContentPassword)) << file;
    return payload;
}

class LevelcTest : public ::testing::Test {
protected:
    // Compiles `source` as the level file of its group and level, dumps that, compiles the dump
    // and expects both files to carry the same payload. Returns the dump.
    std::string RoundTrip(const std::filesystem::path& source) {
        auto info = std::make_unique<TPFInfo>();
        // The source is parsed here only to learn group and level for the file name, because dump
        // takes them from the name when no options give them.
        const SourceResult parsed = ReadLevelSource(source, *info);
        EXPECT_TRUE(parsed.Ok()) << parsed.Error->Text();
        const auto first = folder_.Path() / data::LevelFileName(info->Group, info->Level);
        // This file is compiled but not dumped, so its name needs no numbers.
        const auto second = folder_.Path() / "again.zkv3";
        const auto compiled = RunTool(
            "grubnik-levelc", "compile '" + source.string() + "' -o '" + first.string() + "'",
            folder_.Path());
        EXPECT_EQ(compiled.Exit, 0) << compiled.Err;
        const auto dump =
            RunTool("grubnik-levelc", "dump '" + first.string() + "'", folder_.Path());
        EXPECT_EQ(dump.Exit, 0) << dump.Err;
        // The next command names this file relative to the folder that RunTool is given.
        testing::WriteText(folder_.Path() / "dump.toml", dump.Out);
        const auto again =
            RunTool("grubnik-levelc", "compile dump.toml -o again.zkv3", folder_.Path());
        EXPECT_EQ(again.Exit, 0) << again.Err << "\n" << dump.Out;
        // A field that dump left out or wrote differently would change the second payload.
        EXPECT_EQ(Payload(first), Payload(second)) << dump.Out;
        return dump.Out;
    }

    TempFolder folder_;
};

// LevelcTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SampleRoundTrip : public LevelcTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleRoundTrip, DumpCompilesToTheSamePayload) {
    RoundTrip(SampleDir / GetParam());
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoundTrip,
                         ::testing::Values("first_steps.toml", "gates_and_questions.toml",
                                           "old_cave.toml", "teleporters.toml", "creatures.toml",
                                           "magic_and_fire.toml"),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in test names, so
                             // "first_steps.toml" becomes "first_steps".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Codes that version 1 numbers the same way, plus "7" = 28 (a version-1 poster code) and the
// pattern's 81 (a version-1 pyramid), which a version-1 file translates when read.
std::string EveryFieldSource(int format) {
    // The raw string begins with the line break that ends the format line. The text is the same
    // for every version, even where a version cannot store part of it; such a part is then missing
    // from both payloads of the round trip.
    return "format = " + std::to_string(format) + R"(
group = 2
level = 7
TitelDeu = "Über Stock"
TitelEng = "Over hill"
Text1 = "eins"
Reserved = "frei"
GrasWert = 3
LichtZeit = 25
Zeit = 100
Benoetigt = 3
PunkteDiamant = 10
PunkteSmaragd = 20
PunkteFlieger = 11
PunkteGlas = 4
FilterStein = true
FliegerInSaeure = false
JamJamInSaeure = true
Muster = [[61, 61, 61, 61, 81, 61, 61, 61, 61], [1, 2, 3, 4, 5, 6, 7, 8, 9]]
TippsDeu = ["a", "b", "c", "d", "e", "f", "g"]
TippsEng = ["A", "", "C"]
map = """
HHHHHH
HG*7oH
H:#_XH
HHHHHH
"""

[legend]
"7" = 28

[[gate]]
x = 3
y = 2
kind = 3
label = "A"
targets = "AA"
exit = 2

[[question]]
x = 2
y = 1
number = 4
heading_de = "Kopf"
text_de = "Text"

[[param]]
x = 4
y = 1
value = 9
)";
}

class FormatRoundTrip : public LevelcTest, public ::testing::WithParamInterface<int> {};

// The round trip alone would also pass if a field were lost both times, so the compiled file is
// read again and checked for what its version can hold.
TEST_P(FormatRoundTrip, WritesThatVersionAndDumpsItBack) {
    const int format = GetParam();
    const auto source = folder_.Path() / "every.toml";
    testing::WriteText(source, EveryFieldSource(format));
    const std::string dump = RoundTrip(source);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(dump.rfind("format = " + std::to_string(format) + "\n", 0), 0u) << dump;

    auto info = std::make_unique<TPFInfo>();
    // RoundTrip has left the first compiled file in the folder under the name for group 2, level
    // 7.
    const auto read = ReadLevelFile(folder_.Path() / data::LevelFileName(2, 7), {2, 7}, *info);
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Format, format);
    // Version 1 writes the codes as given, and reading translates them.
    EXPECT_EQ(info->Codes[CellIndex(3, 1)], format == 1 ? 298 : 28);
    // The fifth of the nine pattern codes, 81, is the middle one: row 1, column 1.
    EXPECT_EQ(info->Muster[0][1][1], format == 1 ? 102 : 81);
    // Gates are kept from version 2 on, question texts from 3 and LichtZeit from 5. In older files
    // they are absent and read back as null, empty and 0.
    EXPECT_EQ(info->Gates[CellIndex(3, 2)] != nullptr, format >= 2);
    EXPECT_EQ(info->FrageZchnTexte.size(), format >= 3 ? 1u : 0u);
    EXPECT_EQ(info->LichtZeit, format >= 5 ? 25 : 0);
}

// Range leaves out its end value, hence the + 1 to include the newest format.
INSTANTIATE_TEST_SUITE_P(Versions, FormatRoundTrip, ::testing::Range(1, NewestLevelFormat + 1));

struct BadRun {
    const char* Name;
    std::string Args;
    std::string ErrorPart;  // the message must name this
};

class LevelcRejects : public LevelcTest, public ::testing::WithParamInterface<BadRun> {};

// Every case gets the full set of files, so a table row needs only its arguments and the expected
// message. The files are made anew for each case in its own folder.
TEST_P(LevelcRejects, ExitsTwoWithAMessage) {
    // Most compile cases name this file as their output, so it shows that a failed run does not
    // touch an existing file.
    const auto keep = folder_.Path() / "out.zkv3";
    testing::WriteText(keep, "keep me");
    testing::WriteText(folder_.Path() / "bad.toml", "group = 1\nlevel = 1\nmap = 5\n");
    testing::WriteText(folder_.Path() / "Level-0001-00001.zkv3", "not a container");
    // Opening a pipe that nobody writes to normally blocks, so the tool has to look at the file
    // type before it reads.
    ASSERT_EQ(::mkfifo((folder_.Path() / "pipe.toml").c_str(), 0600), 0);
    testing::WriteText(folder_.Path() / "deep.toml",
                       "group = 1\nlevel = 1\n[a" + std::string(60000, '.') + "]\n");
    // A valid level stored under another level's name: the sample holds group 1, level 1, while
    // the name says group 3, level 4.
    ASSERT_EQ(RunTool("grubnik-levelc",
                      "compile '" + (SampleDir / "first_steps.toml").string() +
                          "' -o Level-0003-00004.zkv3",
                      folder_.Path())
                  .Exit,
              0);

    const auto run = RunTool("grubnik-levelc", GetParam().Args, folder_.Path());
    EXPECT_EQ(run.Exit, 2);
    EXPECT_NE(run.Err.find(GetParam().ErrorPart), std::string::npos) << run.Err;
    // The message goes to the error stream alone; a failed dump must not leave half a source on
    // standard output.
    EXPECT_TRUE(run.Out.empty()) << run.Out;
    EXPECT_EQ(testing::ReadText(keep), "keep me");
}

// WrongLevel shows how names and options combine: group 3 comes from the file name, --level 5
// replaces the name's 4, and the content is neither. NameWithoutNumbers must fail over the name
// before the contents of out.zkv3 matter. NoOutput names a bad source, yet the missing -o is what
// gets reported.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelcRejects,
    ::testing::Values(
        BadRun{"BadSource", "compile bad.toml -o out.zkv3", "bad.toml:3: map must be a string"},
        BadRun{"MissingSource", "compile none.toml -o out.zkv3", "none.toml: cannot read"},
        BadRun{"NoOutput", "compile bad.toml", "-o"}, BadRun{"NoCommand", "", "grubnik-levelc:"},
        BadRun{"UnknownCommand", "build bad.toml", "subcommand"},
        BadRun{"MissingLevelFile", "dump none.zkv3 --group 1 --level 1", "none.zkv3: cannot open"},
        BadRun{"NameWithoutNumbers", "dump out.zkv3", "give --group and --level"},
        BadRun{"DamagedLevelFile", "dump Level-0001-00001.zkv3", "Level-0001-00001.zkv3"},
        BadRun{"WrongLevel", "dump Level-0003-00004.zkv3 --level 5",
               "holds group 1, level 1, not group 3, level 5"},
        BadRun{"SourceIsAPipe", "compile pipe.toml -o out.zkv3", "pipe.toml: is not a regular"},
        BadRun{"DeepTableHeader", "compile deep.toml -o out.zkv3",
               "deep.toml:3: a dotted key or table header of more than 32 parts"},
        BadRun{"NegativeGroup", "dump out.zkv3 --group -1 --level 1",
               "--group: Value -1 not in range 0 to 2147483647"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace grubnik::tools
