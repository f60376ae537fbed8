// Level source: errors point at the right line with a clear message, a sample reads into the
// level description, and any level written as source reads back to the same level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/catalogue.h"
#include "engine/level.h"
#include "tests/tools/tool_support.h"
#include "tools/levelsource/level_source.h"

namespace grubnik::tools {
namespace {

using testing::SampleDir;

struct BadSource {
    const char* Name;
    std::string Text;
    int Line;
    std::string Message;
};

const std::string Head = "group = 1\nlevel = 1\n";  // lines 1 and 2

std::vector<BadSource> BadSources() {
    return {
        {"RowLength", Head + "map = \"\"\"\nHHHH\nHG.\nHHHH\n\"\"\"\n", 5,
         "map row 2 has 3 characters, row 1 has 4"},
        {"UnknownSymbol", Head + "map = \"\"\"\nHHHH\nHGQH\n\"\"\"\n", 5,
         "unknown legend character 'Q' in map row 2, column 3"},
        {"UnknownElement", Head + "map = \"HxH\"\n[legend]\n\"x\" = \"Bombee\"\n", 5,
         "unknown element name 'Bombee'"},
        {"Code653", Head + "map = \"HxH\"\n[legend]\n\"x\" = 653\n", 5,
         "code = 653 is outside 0..652"},
        {"Width83", Head + "map = \"" + std::string(83, 'H') + "\"\n", 3,
         "map is 83 wide; a level is 1..82 cells wide"},
        {"GateOutside", Head + "map = \"HGH\"\n[[gate]]\nx = 3\ny = 0\nlabel = \"A\"\n", 5,
         "gate at 3,0 lies outside the 3 x 1 map"},
        {"Format6", "format = 6\n" + Head + "map = \"HGH\"\n", 1,
         "format must be a level file version 1..5"},
        {"GateLabel", Head + "map = \"HGH\"\n[[gate]]\nx = 1\ny = 0\nlabel = \"AB\"\n", 7,
         "label must be one character of A..Z a..z 0..9"},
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
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->Label, 'B');
    EXPECT_EQ(gate->Targets, "A");
    EXPECT_EQ(gate->Exit, 3);
    EXPECT_EQ(info->CellParams[CellIndex(3, 1)], 0);
    EXPECT_EQ(info->CellParams[CellIndex(4, 1)], -1);
    ASSERT_EQ(info->FrageZchnTexte.size(), 1u);
    EXPECT_EQ(info->FrageZchnTexte[0].HeadingEng, "Gates");
    EXPECT_TRUE(info->FliegerInSaeure);
    EXPECT_TRUE(info->KaeferInSaeure);
    EXPECT_FALSE(info->JamJamInSaeure);
}

TEST(LevelSourceTest, TextsBecomeCodePage1252) {
    auto info = std::make_unique<TPFInfo>();
    ASSERT_TRUE(ReadLevelSource(SampleDir / "old_cave.toml", *info).Ok());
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
        info->Codes[CellIndex(i % info->Width, i / info->Width)] =
            static_cast<ElementCode>(i % (MaxElementCode + 1));
    }
    info->TitelDeu =
        "Gr\xFC\xDF"
        "e \"quoted\"\nline";
    info->TippsEng[3] = "fourth";
    info->MusterAnzahl = 1;
    info->Muster[0][2][0] = 500;
    info->FroschInSaeure = true;
    info->KaeferInSaeure = false;
    info->FurtherNumber = -5;
    info->Gates[CellIndex(7, 3)] = std::make_unique<TPFGate>(TPFGate{9, 'z', "0aZ", 1, 4});
    info->FrageZchnTexte.push_back({7, "K\xF6pfe", "T", "Heads", "t"});
    info->FrageZchnTexte.push_back({1, "", "", "", "unused"});
    info->CellParams[CellIndex(20, 1)] = 0;
    info->CellParams[CellIndex(21, 1)] = 0;
    info->CellParams[CellIndex(0, 7)] = 123456;
    return info;
}

TEST(LevelSourceTest, WrittenSourceReadsBackToTheSameLevel) {
    const auto original = EveryCodeLevel();
    const std::string text = WriteLevelSource(*original, NewestLevelFormat);
    EXPECT_NE(text.find("\" = \"SGate\"\n"), std::string::npos) << "a named code by its name";
    EXPECT_NE(text.find("\" = 74\n"), std::string::npos) << "a code without a name as number";

    auto reread = std::make_unique<TPFInfo>();
    const SourceResult result = ParseLevelSource(text, "dump.toml", *reread);
    ASSERT_TRUE(result.Ok()) << result.Error->Text() << "\n" << text;
    EXPECT_EQ(reread->TitelDeu, original->TitelDeu);
    EXPECT_EQ(WriteLevel(*reread, NewestLevelFormat), WriteLevel(*original, NewestLevelFormat));
}

}  // namespace
}  // namespace grubnik::tools
