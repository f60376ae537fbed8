// Level source: errors point at the right line with a clear message, a sample reads into the
// level description, and any level written as source reads back to the same level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/catalogue.h"
#include "engine/level.h"
#include "tests/tools/tool_support.h"
#include "tools/levelsource/level_source.h"
#include "tools/levelsource/source_limits.h"

namespace grubnik::tools {
namespace {

using testing::SampleDir;

// Line counts from 1, and Message is the complete text after the file name and line, not a part of
// it.
struct BadSource {
    const char* Name;
    std::string Text;
    int Line;
    std::string Message;
};

const std::string Head = "group = 1\nlevel = 1\n";  // lines 1 and 2

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

std::vector<BadSource> BadSources() {
    return {
        {"RowLength", Head + "map = \"\"\"\nHHHH\nHG.\nHHHH\n\"\"\"\n", 5,
         "map row 2 has 3 characters, row 1 has 4"},
        {"UnknownSymbol", Head + "map = \"\"\"\nHHHH\nHGQH\n\"\"\"\n", 5,
         "unknown legend character 'Q' in map row 2, column 3"},
        {"UnknownElement", Head + "map = \"HxH\"\n[legend]\n\"x\" = \"Bombee\"\n", 5,
         "unknown element name 'Bombee'"},
        {"Code65536", Head + "map = \"HxH\"\n[legend]\n\"x\" = 65536\n", 5,
         "code = 65536 is outside 0..65535"},
        {"Width83", Head + "map = \"" + std::string(83, 'H') + "\"\n", 3,
         "map is 83 wide; a level is 1..82 cells wide"},
        {"GateOutside", Head + "map = \"HGH\"\n[[gate]]\nx = 3\ny = 0\nlabel = \"A\"\n", 5,
         "gate at 3,0 lies outside the 3 x 1 map"},
        {"Format6", "format = 6\n" + Head + "map = \"HGH\"\n", 1,
         "format must be a level file version 1..5"},
        {"GateLabel", Head + "map = \"HGH\"\n[[gate]]\nx = 1\ny = 0\nlabel = \"AB\"\n", 7,
         "label must be one character"},
        {"GateExit", Head + "map = \"HGH\"\n[[gate]]\nx = 1\ny = 0\nlabel = \"A\"\nexit = 256\n", 8,
         "exit = 256 is outside 0..255"},
        {"ParamOutsideGrid", Head + "map = \"HGH\"\n[[param]]\nx = 0\ny = 82\nvalue = 1\n", 5,
         "param at 0,82 lies outside the 82 x 82 cell grid"},
        // The TOML parser recurses once per key part; such keys must not reach it.
        {"DeepDottedKey", Head + "x" + Repeat(".x", 40000) + " = 1\n", 3,
         "a dotted key or table header of more than 32 parts"},
        {"DeepTableHeader",
         Head + "map = \"G\"\nTitelDeu = \"\"\"a\\\n\\\"\"\"\"\n[t" + Repeat(". \"t\"", 32) + "]\n",
         6, "a dotted key or table header of more than 32 parts"},
        {"LongSource", Head + Repeat("# filler line\n", 80000) + "map = \"G\"\n", 74899,
         "the source is longer than 1048576 bytes (1 MiB), more than any level needs"},
        {"ShortPattern", Head + "Muster = [[1, 2, 3, 4, 5, 6, 7, 8]]\nmap = \"HGH\"\n", 3,
         "a pattern holds 9 codes, not 8"},
        {"EightTips",
         Head + "TippsDeu = [\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"]\n"
                "map = \"HGH\"\n",
         3, "TippsDeu holds 8 tips; at most 7 fit"},
        {"UnknownKey", Head + "Zeitt = 5\nmap = \"HGH\"\n", 3, "unknown key 'Zeitt'"},
        {"NotCp1252", Head + "TitelDeu = \"\xE6\x97\xA5\"\nmap = \"HGH\"\n", 3,
         "TitelDeu has characters that code page 1252 cannot hold"},
        {"SameCellTwice",
         Head + "map = \"H?H\"\n[[question]]\nx = 1\ny = 0\n"
                "[[param]]\nx = 1\ny = 0\nvalue = 4\n",
         7, "cell 1,0 already has a parameter"},
    };
}

class SourceErrorTest : public ::testing::TestWithParam<BadSource> {};

// The whole text is compared, so a change to the wording, the position or the file name format
// shows up here.
TEST_P(SourceErrorTest, NamesFileLineAndProblem) {
    auto info = std::make_unique<TPFInfo>();
    const SourceResult result = ParseLevelSource(GetParam().Text, "bad.toml", *info);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error->Text(),
              "bad.toml:" + std::to_string(GetParam().Line) + ": " + GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Table, SourceErrorTest, ::testing::ValuesIn(BadSources()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelSourceTest, SyntaxErrorGivesItsLine) {
    auto info = std::make_unique<TPFInfo>();
    const SourceResult result = ParseLevelSource(Head + "Zeit = \nmap = \"G\"\n", "s.toml", *info);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error->Line, 3);
    // Only the file and line prefix is fixed; the wording that follows is left open.
    EXPECT_EQ(result.Error->Text().rfind("s.toml:3: ", 0), 0u) << result.Error->Text();
}

TEST(LevelSourceTest, ReadsGatesQuestionsAndDefaults) {
    auto info = std::make_unique<TPFInfo>();
    const SourceResult result = ReadLevelSource(SampleDir / "gates_and_questions.toml", *info);
    ASSERT_TRUE(result.Ok()) << result.Error->Text();
    EXPECT_EQ(result.Format, 5);
    EXPECT_EQ(info->Group, 1);
    EXPECT_EQ(info->Level, 2);
    EXPECT_EQ(info->Width, 13);
    EXPECT_EQ(info->Height, 5);
    EXPECT_EQ(info->Codes[CellIndex(1, 1)], code::Grubnik);
    EXPECT_EQ(info->Codes[CellIndex(5, 1)], ElementByName("SGate"));
    EXPECT_EQ(info->Codes[CellIndex(3, 1)], code::Fragezeichen);
    const TPFGate* gate = info->Gates[CellIndex(10, 2)].get();
    // An assertion that stops the test, because the lines below dereference the gate.
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->Label, 'B');
    EXPECT_EQ(gate->Targets, "A");
    EXPECT_EQ(gate->Exit, 3);
    // 0 is a real parameter value, so a cell without a parameter has to read as -1, as its
    // neighbour shows.
    EXPECT_EQ(info->CellParams[CellIndex(3, 1)], 0);
    EXPECT_EQ(info->CellParams[CellIndex(4, 1)], -1);
    ASSERT_EQ(info->FrageZchnTexte.size(), 1u);
    EXPECT_EQ(info->FrageZchnTexte[0].HeadingEng, "Gates");
    EXPECT_TRUE(info->FliegerInSaeure);
    EXPECT_TRUE(info->KaeferInSaeure);
    EXPECT_FALSE(info->JamJamInSaeure);
}

// The counterpart of the deep-key and long-source cases: text that looks like a deep key, and
// input exactly at the limits, must pass.
TEST(LevelSourceTest, KeysAndStringsWithinTheLimitsRead) {
    // Map rows and strings full of dots are no keys.
    const std::string text = Head + "TitelDeu = 'a.b.c" + Repeat(".x", 60) + "'\nmap = \"\"\"\n" +
                             Repeat(".", 70) + "=G\n" + Repeat(".", 72) + "\n\"\"\"\n";
    auto info = std::make_unique<TPFInfo>();
    const SourceResult result = ParseLevelSource(text, "dots.toml", *info);
    ASSERT_TRUE(result.Ok()) << result.Error->Text();
    // The first row is 70 dots plus "=G" and the second 72 dots, so both are 72 wide. Outside a
    // string the first row would look like a key of far too many parts.
    EXPECT_EQ(info->Width, 72);
    EXPECT_EQ(info->Height, 2);
    // One x and 31 more make 32 parts, the most allowed; 33 are refused in the table above. A
    // false result means that no limit was broken.
    EXPECT_FALSE(CheckSourceLimits("x" + Repeat(" . x", 31) + " = 1\n", "keys.toml"));
    // Exactly the greatest permitted length still passes.
    EXPECT_FALSE(CheckSourceLimits(std::string(MaxSourceBytes, '\n'), "long.toml"));
}

TEST(LevelSourceTest, TextsBecomeCodePage1252) {
    auto info = std::make_unique<TPFInfo>();
    ASSERT_TRUE(ReadLevelSource(SampleDir / "old_cave.toml", *info).Ok());
    // The single byte F6 is the o with two dots in code page 1252; in UTF-8 the letter would take
    // two bytes.
    EXPECT_EQ(info->TitelDeu, "Alte H\xF6hle");
}

// Every code once, names and numbers in the legend, and every kind of entry.
std::unique_ptr<TPFInfo> EveryCodeLevel() {
    auto info = std::make_unique<TPFInfo>();
    info->Group = 4;
    info->Level = 9;
    info->Width = StorageSize;
    info->Height = 8;
    for (int i = 0; i < info->Width * info->Height; ++i) {
        // Cells are filled row by row with rising codes. The remainder starts again at 0 after
        // MaxElementCode, so no cell gets a code outside the catalogue.
        info->Codes[CellIndex(i % info->Width, i / info->Width)] =
            static_cast<ElementCode>(i % (MaxElementCode + 1));
    }
    // The literal is split because the 'e' after \xDF would be read as a further hex digit. The
    // quotes and the line break check that the writer escapes them.
    info->TitelDeu =
        "Gr\xFC\xDF"
        "e \"quoted\"\nline";
    // Three empty tips come before this one, and the written list must keep their places so that
    // it stays the fourth.
    info->TippsEng[3] = "fourth";
    info->MusterAnzahl = 1;
    info->Muster[0][2][0] = 500;
    info->FroschInSaeure = true;
    info->KaeferInSaeure = false;
    info->FurtherNumber = -5;
    info->Gates[CellIndex(7, 3)] = std::make_unique<TPFGate>(TPFGate{9, 'z', "0aZ", 1, 4});
    info->FrageZchnTexte.push_back({7, "K\xF6pfe", "T", "Heads", "t"});
    info->FrageZchnTexte.push_back({1, "", "", "", "unused"});
    // Two cells share the value 0 and none holds 1, so the source has to keep a repeated parameter
    // as well as the text that no cell uses.
    info->CellParams[CellIndex(20, 1)] = 0;
    info->CellParams[CellIndex(21, 1)] = 0;
    info->CellParams[CellIndex(0, 7)] = 123456;
    return info;
}

TEST(LevelSourceTest, WrittenSourceReadsBackToTheSameLevel) {
    const auto original = EveryCodeLevel();
    const std::string text = WriteLevelSource(*original, NewestLevelFormat);
    // The search starts at the closing quote of the legend symbol, because which character the
    // writer picks for a code does not matter.
    EXPECT_NE(text.find("\" = \"SGate\"\n"), std::string::npos) << "a named code by its name";
    EXPECT_NE(text.find("\" = 74\n"), std::string::npos) << "a code without a name as number";

    auto reread = std::make_unique<TPFInfo>();
    const SourceResult result = ParseLevelSource(text, "dump.toml", *reread);
    ASSERT_TRUE(result.Ok()) << result.Error->Text() << "\n" << text;
    EXPECT_EQ(reread->TitelDeu, original->TitelDeu);
    // Comparing the written payloads covers everything a level file stores, without a list of
    // fields to keep up to date.
    EXPECT_EQ(WriteLevel(*reread, NewestLevelFormat), WriteLevel(*original, NewestLevelFormat));
}

// Level files may hold what no hand-written level needs; a source must still say all of it.
struct OddLevel {
    const char* Name;
    // Receives the 3 x 1 level that the test has prepared and alters it in place. The lambdas in
    // the table capture nothing, so they convert to this plain function pointer.
    void (*Change)(TPFInfo&);
};

const OddLevel OddLevels[] = {
    {"CodesBeyondTheCatalogue",
     [](TPFInfo& i) {
         // The first code past the catalogue, and below it the largest that 16 bits hold.
         i.Codes[CellIndex(0, 0)] = MaxElementCode + 1;
         i.Codes[CellIndex(2, 0)] = 65535;
     }},
    {"EveryCellItsOwnCode",
     [](TPFInfo& i) {
         i.Width = i.Height = StorageSize;
         // The factor 9 spreads the codes without repeating one: the grid has 82 * 82 = 6724
         // cells, and the last code, 6723 * 9 = 60507, still fits in 16 bits. The legend thus
         // needs thousands of different symbols.
         for (int c = 0; c < CellCount; ++c) i.Codes[c] = static_cast<ElementCode>(c * 9);
     }},
    {"PatternCodesOfAnySign",
     [](TPFInfo& i) {
         i.MusterAnzahl = 1;
         // The two ends of the signed 16-bit range.
         i.Muster[0][0][0] = -32768;
         i.Muster[0][2][2] = 32767;
     }},
    {"GateExitsAndLabelsOfAnyByte",
     [](TPFInfo& i) {
         // Labels and targets include a zero byte, control characters, a quote and 81 hex, which
         // code page 1252 leaves unassigned. The numbers reach both ends of a byte, 0 and 255.
         i.Gates[CellIndex(0, 0)] =
             std::make_unique<TPFGate>(TPFGate{255, '\0', "\x01\"\x81", 1, 0});
         i.Gates[CellIndex(1, 0)] = std::make_unique<TPFGate>(TPFGate{0, '\x7F', "%", 1, 255});
         i.Gates[CellIndex(2, 0)] = std::make_unique<TPFGate>(TPFGate{1, '\x81', "", 1, 9});
     }},
    {"TextsStartingWithALineBreak",
     [](TPFInfo& i) {
         // The explicit length keeps the zero byte, at which a plain literal would end. The
         // leading line break matters because TOML drops one that directly follows the opening
         // quotes of a multi-line string.
         i.TitelEng = std::string("\n\0x", 3);
         i.TippsDeu[0] = "\r\nA\n";
     }},
    {"CellParametersBeyondTheMap",
     [](TPFInfo& i) {
         i.FrageZchnTexte.push_back({0, "a", "b", "c", "d"});
         // The farthest cell of the grid, well outside the 3 x 1 map; parameters belong to the
         // grid and must not be cut to the map.
         i.CellParams[CellIndex(81, 81)] = 0;
         i.CellParams[CellIndex(1, 5)] = 77;
         // Negative, but different from the -1 of a cell without a parameter, so it has to be
         // written out.
         i.CellParams[CellIndex(3, 0)] = -2;
     }},
};

class OddLevelTest : public ::testing::TestWithParam<OddLevel> {};

// The altered level goes to a payload, back into a record, to source text, through the parser and
// to a payload again. Both payloads must match byte for byte.
TEST_P(OddLevelTest, SourceCompilesToTheSamePayload) {
    auto original = std::make_unique<TPFInfo>();
    original->Width = 3;
    original->Height = 1;
    GetParam().Change(*original);
    const data::Bytes payload = WriteLevel(*original, NewestLevelFormat);
    auto read = std::make_unique<TPFInfo>();
    // Read as group 0, level 0, since the record sets neither. The source is then written from
    // what a level file yields on reading, not from the record built by hand.
    ASSERT_EQ(ReadLevel(payload, 0, 0, *read), LevelLoadError::None);

    const std::string text = WriteLevelSource(*read, NewestLevelFormat);
    auto reread = std::make_unique<TPFInfo>();
    const SourceResult result = ParseLevelSource(text, "dump.toml", *reread);
    ASSERT_TRUE(result.Ok()) << result.Error->Text() << "\n" << text;
    EXPECT_EQ(WriteLevel(*reread, NewestLevelFormat), payload);
}

INSTANTIATE_TEST_SUITE_P(Table, OddLevelTest, ::testing::ValuesIn(OddLevels),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace grubnik::tools
