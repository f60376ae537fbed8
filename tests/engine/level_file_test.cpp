// Level file: every format version written and read back, damaged and hostile payloads refused
// without touching the level held, and loading through the container by file name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/file_names.h"
#include "engine/level.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// RichLevel supplies the level that the tests write with WriteLevel and read back with ReadLevel,
// either whole, patched byte by byte or cut short. Group and Level are the ids it carries, and a
// read that asks for other ids is expected to fail. HeldLevelTest keeps a second level and its
// written bytes, so that a failed read can be shown to have changed nothing. LevelFolderTest takes
// the same content through real files and LoadLevel. Inside a struct with members of the same
// names these constants are hidden, hence grubnik::Group there.
constexpr std::int32_t Group = 3, Level = 17;

// A small level with every field away from its default. Its codes are ones that version 1
// numbered the same way, so every version can carry them unchanged.
std::unique_ptr<TPFInfo> RichLevel() {
    auto info = std::make_unique<TPFInfo>();
    info->Group = Group;
    info->Level = Level;
    // The literal is split after \xDC because a hex escape takes in every hex digit that follows:
    // in one piece, the b and e of "ber" would become part of the number.
    info->TitelDeu =
        "\xDC"
        "ber Stock";
    info->TitelEng = "Over hill";
    info->Text1 = "eins";
    info->Text2 = "zwei";
    info->Reserved = "frei";
    info->PilzZeit = 120;
    info->GrasWert = 7;
    info->FliegenZeit = 9;
    info->MagicWallZeit = 15;
    info->FeuerballLeben = 40;
    info->VulkanBasis = 30;
    info->VulkanStreuung = 12;
    info->LichtZeit = 25;
    info->Zeit = 4321;
    info->Benoetigt = 1234;
    info->MusterAnzahl = 2;
    // The first pattern mixes element codes with a 0 cell. The second sets only its last cell, so
    // a reader that swapped rows and columns or stopped early would show up in the comparison.
    info->Muster[0] = {{{61, 62, 63}, {83, 0, 85}, {1, 2, 3}}};
    info->Muster[1][2][2] = 132;
    info->PunkteSekunde = 3;
    info->PunkteDiamant = 10;
    info->PunkteSmaragd = 20;
    info->PunkteRubin = 30;
    info->PunkteBall = 40;
    info->PunkteGlas = 50;
    info->PunktePyramide = 60;
    // 70000 does not fit in 16 bits, so this field needs the wider integer form in the file.
    info->FurtherNumber = 70000;
    info->PunkteFlieger = 11;
    info->PunkteKaefer = 12;
    info->PunkteJamJam = 13;
    info->PunkteFrosch = 14;
    info->FilterStein = info->FilterDiamant = info->FilterSmaragd = true;
    info->FilterRubin = info->FilterBall = info->FilterGlas = true;
    // These four are the reverse of what a file older than version 5 reads back as (true, true,
    // false, false), so the version test can tell a stored value from a fallback.
    info->FliegerInSaeure = info->KaeferInSaeure = false;
    info->JamJamInSaeure = info->FroschInSaeure = true;
    info->Width = 6;
    info->Height = 4;
    const std::array<ElementCode, 8> codes{4, 20, 1, 61, 83, 127, 89, 3};
    // Cells are stored column by column, StorageSize to a column, so cell % StorageSize is the
    // row. Rows from Height on keep their default. With 82 rows to a column, cell 82 is (1, 0) and
    // gets codes[82 % 8] = codes[2] = 1, so neighbouring columns differ.
    for (int cell = 0; cell < info->Width * StorageSize; ++cell) {
        if (cell % StorageSize < info->Height) info->Codes[cell] = codes[cell % codes.size()];
    }
    // The last two numbers are both different from 1, the Position expected after reading, so that
    // 1 can only come from the reader.
    info->Gates[CellIndex(2, 1)] = std::make_unique<TPFGate>(TPFGate{5, 'z', "AB9", 4, 3});
    info->FrageZchnTexte = {{4242, "Frage", "Was nun?", "Question", "What now?"},
                            {8, "", "", "", "\xE4"}};
    // One parameter is tiny and one needs four bytes, which covers both ends of the integer
    // encoding. The second is also the one that the damaged-file cases move off the grid.
    info->CellParams[CellIndex(3, 2)] = 1;
    info->CellParams[CellIndex(4, 2)] = 77777;
    // Each tip carries its own number, so a tip read into the wrong slot or the wrong language
    // does not compare equal.
    for (int tip = 0; tip < TipCount; ++tip) {
        info->TippsDeu[tip] = "Tipp " + std::to_string(tip + 1);
        info->TippsEng[tip] = "Tip " + std::to_string(tip + 1);
    }
    return info;
}

// The value expected after a round trip: the written one if the format has carried the field since
// version `since`, otherwise the fallback. Both arguments must have the same type for T to be
// deduced, which is why callers pass std::string() and not "".
template <typename T>
T Carried(int version, int since, T value, T fallback) {
    return version >= since ? value : fallback;
}

class LevelVersionTest : public ::testing::TestWithParam<int> {};

// Writes the rich level in format v and reads it into a default TPFInfo. Fields that v does not
// carry must come back as their fallback, not as an error.
TEST_P(LevelVersionTest, WrittenAndReadBackKeepsWhatTheVersionCarries) {
    const int v = GetParam();
    const auto src = RichLevel();
    TPFInfo back;
    // Fatal on failure, since every later comparison would only repeat that nothing was read.
    ASSERT_EQ(ReadLevel(WriteLevel(*src, v), Group, Level, back), LevelLoadError::None);

    EXPECT_EQ(back.Group, Group);
    EXPECT_EQ(back.Level, Level);
    EXPECT_EQ(back.TitelDeu, src->TitelDeu);
    EXPECT_EQ(back.TitelEng, Carried(v, 2, src->TitelEng, std::string()));
    EXPECT_EQ(back.Text1, src->Text1);
    EXPECT_EQ(back.Text2, src->Text2);
    EXPECT_EQ(back.Reserved, Carried(v, 3, src->Reserved, std::string()));
    EXPECT_EQ(back.PilzZeit, src->PilzZeit);
    EXPECT_EQ(back.GrasWert, Carried(v, 3, src->GrasWert, 0));
    EXPECT_EQ(back.FliegenZeit, src->FliegenZeit);
    EXPECT_EQ(back.MagicWallZeit, src->MagicWallZeit);
    EXPECT_EQ(back.FeuerballLeben, Carried(v, 2, src->FeuerballLeben, 0));
    EXPECT_EQ(back.VulkanBasis, Carried(v, 2, src->VulkanBasis, 0));
    EXPECT_EQ(back.VulkanStreuung, Carried(v, 2, src->VulkanStreuung, 0));
    EXPECT_EQ(back.LichtZeit, Carried(v, 5, src->LichtZeit, 0));
    EXPECT_EQ(back.Zeit, src->Zeit);
    EXPECT_EQ(back.Benoetigt, src->Benoetigt);
    EXPECT_EQ(back.MusterAnzahl, src->MusterAnzahl);
    EXPECT_EQ(back.Muster, src->Muster);

    EXPECT_EQ(back.PunkteSekunde, src->PunkteSekunde);
    EXPECT_EQ(back.PunkteDiamant, src->PunkteDiamant);
    EXPECT_EQ(back.PunkteSmaragd, Carried(v, 2, src->PunkteSmaragd, 0));
    EXPECT_EQ(back.PunkteRubin, Carried(v, 2, src->PunkteRubin, 0));
    EXPECT_EQ(back.PunkteBall, src->PunkteBall);
    EXPECT_EQ(back.PunkteGlas, Carried(v, 2, src->PunkteGlas, 0));
    EXPECT_EQ(back.PunktePyramide, src->PunktePyramide);
    EXPECT_EQ(back.FurtherNumber, src->FurtherNumber);
    for (auto [read, written] : std::initializer_list<std::pair<std::int32_t, std::int32_t>>{
             {back.PunkteFlieger, src->PunkteFlieger},
             {back.PunkteKaefer, src->PunkteKaefer},
             {back.PunkteJamJam, src->PunkteJamJam},
             {back.PunkteFrosch, src->PunkteFrosch}}) {
        EXPECT_EQ(read, Carried(v, 5, written, 0));
    }
    EXPECT_EQ(back.FilterStein && back.FilterDiamant && back.FilterSmaragd && back.FilterRubin &&
                  back.FilterBall && back.FilterGlas,
              v >= 2);
    // Before version 5 the file has no such switches, and the reader has to fill in true for these
    // two and false for the next two. From version 5 on, the opposite values set in RichLevel come
    // through.
    EXPECT_EQ(back.FliegerInSaeure, v < 5);
    EXPECT_EQ(back.KaeferInSaeure, v < 5);
    EXPECT_EQ(back.JamJamInSaeure, v >= 5);
    EXPECT_EQ(back.FroschInSaeure, v >= 5);

    EXPECT_EQ(back.Width, src->Width);
    EXPECT_EQ(back.Height, src->Height);
    // Compares the whole storage, not just the 6 x 4 level, so a code written outside the level's
    // area is noticed too.
    EXPECT_EQ(back.Codes, src->Codes);
    const TPFGate* gate = back.Gates[CellIndex(2, 1)].get();
    // Counts gates over the whole grid: one misplaced or doubled would pass a look at cell (2, 1)
    // alone.
    EXPECT_EQ(std::count_if(back.Gates.begin(), back.Gates.end(),
                            [](const auto& g) { return g != nullptr; }),
              v >= 2 ? 1 : 0);
    if (v >= 2) {
        // Must stop the test here, because the lines below dereference the pointer.
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->Kind, 5);
        EXPECT_EQ(gate->Label, 'z');
        EXPECT_EQ(gate->Targets, "AB9");
        EXPECT_EQ(gate->Exit, 3);
        // Position does not come back as written: a gate that has been read starts at 1.
        EXPECT_EQ(gate->Position, 1);
    }

    // Version 4 and later carry seven tip pairs, version 3 five and older ones none. For version
    // 3, index 4 ("Tipp 5") is the last one filled and index 5 must be empty.
    const int tipPairs = v >= 4 ? 7 : v == 3 ? 5 : 0;
    for (int tip = 0; tip < TipCount; ++tip) {
        EXPECT_EQ(back.TippsDeu[tip], tip < tipPairs ? src->TippsDeu[tip] : "") << tip;
        EXPECT_EQ(back.TippsEng[tip], tip < tipPairs ? src->TippsEng[tip] : "") << tip;
    }
    // The size has to be right before entries 0 and 1 are indexed.
    ASSERT_EQ(back.FrageZchnTexte.size(), v >= 3 ? 2u : 0u);
    if (v >= 3) {
        EXPECT_EQ(back.FrageZchnTexte[0].Number, 4242);
        EXPECT_EQ(back.FrageZchnTexte[0].TextDeu, "Was nun?");
        EXPECT_EQ(back.FrageZchnTexte[1].TextEng, "\xE4");
    }
    EXPECT_EQ(back.CellParams, v >= 3 ? src->CellParams : TPFInfo().CellParams);
}

// Range leaves out its end value, so the + 1 is what brings the newest format into the run.
INSTANTIATE_TEST_SUITE_P(Versions, LevelVersionTest, ::testing::Range(1, NewestLevelFormat + 1));

TEST(LevelFileVersion1, CodesAreTranslatedByTheOldTable) {
    // Pairs of file code and the play code it must become. Several mark the ends of a run moved by
    // a fixed amount: 28 and 36 by 270, 133 and 140 by 122, 147 and 173 by 8, 255 and 354 by 64.
    // Codes such as 37, 200 and 355 have no counterpart and become 0.
    const std::vector<std::pair<ElementCode, ElementCode>> fileToPlay{
        {0, 0},     {1, 1},     {27, 27}, {28, 298},  {36, 306},  {37, 0},    {61, 61},
        {65, 65},   {81, 102},  {89, 89}, {127, 127}, {132, 132}, {133, 255}, {140, 262},
        {147, 155}, {173, 181}, {200, 0}, {255, 319}, {354, 418}, {355, 0},   {652, 0}};
    TPFInfo src;
    src.Width = static_cast<std::int32_t>(fileToPlay.size());
    // One code per column along row 0, so the list must not grow longer than StorageSize.
    for (int x = 0; x < src.Width; ++x) src.Codes[CellIndex(x, 0)] = fileToPlay[x].first;
    src.MusterAnzahl = 1;
    src.Muster[0] = {{{28, 81, 200}, {1, 2, 3}, {133, 0, 354}}};

    TPFInfo back;
    // Writing version 1 stores the codes as they stand; the translation happens on reading. That
    // is why src holds file codes here and back holds play codes. The ids are 0 because src never
    // sets them.
    ASSERT_EQ(ReadLevel(WriteLevel(src, 1), 0, 0, back), LevelLoadError::None);
    for (int x = 0; x < src.Width; ++x) {
        const auto [file, play] = fileToPlay[x];
        EXPECT_EQ(back.Codes[CellIndex(x, 0)], play) << "file code " << file;
        // Several file codes collapse to 0, so the way back is defined only for the others.
        if (play != 0) {
            EXPECT_EQ(Version1CodeOfPlayCode(play), file);
        }
    }
    EXPECT_EQ(Version1CodeOfPlayCode(43), 0);  // Erde came after version 1
    // Pattern cells go through the same table: 28 becomes 298, 81 becomes 102, 133 becomes 255,
    // 354 becomes 418, and 200 is dropped to 0.
    EXPECT_EQ(back.Muster[0], (Pattern{{{298, 102, 0}, {1, 2, 3}, {255, 0, 418}}}));
}

// The bytes of `payload` with the one occurrence of `from` replaced by `to`.
data::Bytes Patched(data::Bytes payload, const data::Bytes& from, const data::Bytes& to) {
    // A second occurrence would make it unclear which field gets damaged, so both a missing and a
    // repeated pattern fail the test. The checks are EXPECT because the fatal ASSERT forms cannot
    // be used in a function that returns a value.
    const auto at = std::search(payload.begin(), payload.end(), from.begin(), from.end());
    EXPECT_NE(at, payload.end()) << "pattern not in the payload";
    if (at == payload.end()) return payload;
    EXPECT_EQ(std::search(at + 1, payload.end(), from.begin(), from.end()), payload.end())
        << "pattern not unique";
    // The position is kept as an offset because erase invalidates `at`. The two patterns may
    // differ in length: the raised question-mark count replaces five bytes with eight.
    const auto offset = at - payload.begin();
    payload.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    payload.insert(payload.begin() + offset, to.begin(), to.end());
    return payload;
}

// The start of a level payload in the order the reader expects: marker, group, level, version.
// Nothing follows it; a caller that wants a body appends its own bytes.
data::Bytes Header(std::string_view marker, std::int32_t version) {
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(marker);
    out.WriteInt(Group);
    out.WriteInt(Level);
    out.WriteInt(version);
    return payload;
}

// A level held from an earlier load: a failed read must leave every byte of it as it was.
class HeldLevelTest : public ::testing::Test {
protected:
    // The title and group differ from those in the payloads, so a partial takeover is visible. The
    // random test also calls this directly to get a fresh held level.
    void SetUp() override {
        held_ = RichLevel();
        held_->TitelDeu = "held";
        held_->Group = 9;
        before_ = WriteLevel(*held_);
    }
    void ExpectHeldUnchanged() const {
        EXPECT_EQ(held_->Group, 9);
        // Writing the level again and comparing bytes covers strings, grids and lists in one step.
        EXPECT_EQ(WriteLevel(*held_), before_);
    }
    std::unique_ptr<TPFInfo> held_;
    data::Bytes before_;
};

// The size is overwritten after RichLevel has filled its cells. WriteLevel stores it as given, so
// the refusal is left to ReadLevel.
data::Bytes WithSize(std::int32_t width, std::int32_t height) {
    auto info = RichLevel();
    info->Width = width;
    info->Height = height;
    return WriteLevel(*info);
}

TEST_F(HeldLevelTest, DamagedFilesAreReadErrorsAndChangeNothing) {
    const data::Bytes good = WriteLevel(*RichLevel());
    const std::string marker(config::LevelMarker);
    const auto bytesOf = [](std::string_view text) {
        return data::Bytes(text.begin(), text.end());
    };
    auto tooManyPatterns = RichLevel();
    tooManyPatterns->MusterAnzahl = 9;
    struct Case {
        std::string Name;
        data::Bytes Payload;
        // The ids to ask for. Only the two wrong-id cases override them, asking for group 4 or
        // level 18 while the payload says 3 and 17.
        std::int32_t Group = grubnik::Group, Level = grubnik::Level;
    };
    // Each payload has a single defect. In the patches an integer is a tag and little-endian
    // bytes: 0x02 with one byte, 0x03 with two, 0x04 with four. So 4321, which is 0x10E1, appears
    // as 03 E1 10, and -1 as 02 FF.
    const std::vector<Case> cases{
        {"wrong marker", Patched(good, bytesOf(marker), bytesOf("XXXXXXXXX"))},
        {"wrong group", good, Group + 1},
        {"wrong level", good, Group, Level + 1},
        {"version 0", Header(marker, 0)},
        {"width 0", WithSize(0, 4)},
        {"width 83", WithSize(83, 4)},
        {"height 83", WithSize(6, 83)},
        {"MusterAnzahl 9", WriteLevel(*tooManyPatterns)},
        // Zeit 4321 with a boolean tag where an integer belongs.
        {"wrong tag in an integer", Patched(good, {0x03, 0xE1, 0x10}, {0x08, 0xE1, 0x10})},
        {"two-character label", Patched(good, {0x06, 0x01, 'z'}, {0x06, 0x02, 'z', 'z'})},
        // The parameter 77777 at (4, 2) moved to x = 82, then y = -1.
        {"cell parameter right of the grid",
         Patched(good, {0x09, 0x02, 4, 0x02, 2, 0x04}, {0x09, 0x02, 82, 0x02, 2, 0x04})},
        {"cell parameter above the grid",
         Patched(good, {0x09, 0x02, 4, 0x02, 2, 0x04}, {0x09, 0x02, 4, 0x02, 0xFF, 0x04})},
        // The count 2 before the first question-mark text (number 4242) raised to 1000000.
        {"more question-mark texts than bytes",
         Patched(good, {0x02, 2, 0x03, 0x92, 0x10},
                 {0x04, 0x40, 0x42, 0x0F, 0x00, 0x03, 0x92, 0x10})},
        {"negative question-mark count",
         Patched(good, {0x02, 2, 0x03, 0x92, 0x10}, {0x02, 0xFF, 0x03, 0x92, 0x10})},
        {"empty payload", {}},
    };
    // All cases share one held level, which is never restored in between, so each failure has to
    // leave it intact for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadLevel(c.Payload, c.Group, c.Level, *held_), LevelLoadError::ReadError);
        ExpectHeldUnchanged();
    }
}

TEST_F(HeldLevelTest, EveryTruncationIsAReadError) {
    const data::Bytes good = WriteLevel(*RichLevel());
    // Tries every proper prefix, from no bytes to all but the last. None may read as a valid
    // level, so a level body has no optional tail.
    for (std::size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        const std::span<const std::uint8_t> cut(good.data(), size);
        ASSERT_EQ(ReadLevel(cut, Group, Level, *held_), LevelLoadError::ReadError);
    }
    ExpectHeldUnchanged();
}

// A version above the newest known is no error: group and level are taken over, so 9 becomes 3,
// and the rest of the held level stays. The bytes after the header must not be interpreted.
TEST_F(HeldLevelTest, NewerVersionReadsOnlyTheHeader) {
    data::Bytes payload = Header(config::LevelMarker, NewestLevelFormat + 1);
    payload.insert(payload.end(), {0xFF, 0x00, 0x13});  // whatever a newer game writes
    ASSERT_EQ(ReadLevel(payload, Group, Level, *held_), LevelLoadError::None);
    EXPECT_EQ(held_->Group, Group);
    EXPECT_EQ(held_->Level, Level);
    EXPECT_EQ(held_->TitelDeu, "held");
    EXPECT_EQ(held_->Zeit, 4321);
    EXPECT_NE(held_->Gates[CellIndex(2, 1)], nullptr);
}

TEST_F(HeldLevelTest, RandomAndDamagedPayloadsFailCleanly) {
    const data::Bytes good = WriteLevel(*RichLevel());
    // A fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 rng(20240611);
    // Gives a number from 0 to n - 1. n must not be 0, because n - 1 would wrap round to the
    // largest size.
    const auto below = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    // Even rounds send 0 to 199 random bytes behind a header of version 1 to 5. Odd rounds
    // overwrite one to four bytes of a good payload, where a draw may hit the same place twice or
    // leave the byte as it was.
    for (int round = 0; round < 400; ++round) {
        data::Bytes payload;
        if (round % 2 == 0) {
            // Noise behind a valid header reaches the body's checks.
            payload = Header(config::LevelMarker, static_cast<std::int32_t>(below(5) + 1));
            for (std::size_t i = below(200); i > 0; --i)
                payload.push_back(static_cast<std::uint8_t>(below(256)));
        } else {
            payload = good;
            for (int flips = static_cast<int>(below(4)) + 1; flips > 0; --flips) {
                payload[below(payload.size())] = static_cast<std::uint8_t>(below(256));
            }
        }
        const auto result = ReadLevel(payload, Group, Level, *held_);
        if (result == LevelLoadError::ReadError) {
            ExpectHeldUnchanged();
        } else {
            // A flip that only changed a value gives a valid level; start over from the held one.
            ASSERT_EQ(result, LevelLoadError::None);
            // A successful read has replaced the held level, so it and the bytes to compare with
            // are rebuilt before the next round.
            SetUp();
        }
    }
}

class LevelFolderTest : public ::testing::Test {
protected:
    // Process id and test name together keep test processes that run at the same time out of each
    // other's folders.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("grubnik-level-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Builds the path from data::LevelFileName, and the tests expect LoadLevel to report this same
    // path.
    std::filesystem::path FileOf(std::int32_t group, std::int32_t level) const {
        return folder_ / data::LevelFileName(group, level);
    }
    std::filesystem::path folder_;
    World world_;
};

TEST_F(LevelFolderTest, SavedLevelLoadsBack) {
    const auto src = RichLevel();
    ASSERT_TRUE(SaveLevel(*src, FileOf(Group, Level)));
    const LevelLoadResult result = LoadLevel(world_, folder_, Group, Level);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.FileName, FileOf(Group, Level).string());
    EXPECT_EQ(world_.Info.Group, Group);
    EXPECT_EQ(world_.Info.Level, Level);
    EXPECT_EQ(WriteLevel(world_.Info), WriteLevel(*src));
}

TEST_F(LevelFolderTest, FailuresNameTheFile) {
    data::Bytes notAContainer{'n', 'o', 'p', 'e'};
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadLevel opens the file.
    std::ofstream(FileOf(1, 2), std::ios::binary)
        .write(reinterpret_cast<const char*>(notAContainer.data()), 4);
    const auto elsewhere = RichLevel();  // level 17's content under level 18's name
    ASSERT_TRUE(SaveLevel(*elsewhere, FileOf(Group, Level + 1)));
    // The payload is a whole level, but the container is saved with "other" as its last argument.
    // The load then reports NoLevelFile, not ReadError.
    ASSERT_TRUE(data::SaveContainer(WriteLevel(*elsewhere), FileOf(Group, Level + 2), "other"));

    const struct {
        std::int32_t Group, Level;
        LevelLoadError Error;
    } cases[] = {
        {Group, Level, LevelLoadError::NoLevelFile},
        {1, 2, LevelLoadError::NoLevelFile},
        {Group, Level + 1, LevelLoadError::ReadError},
        {Group, Level + 2, LevelLoadError::NoLevelFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(data::LevelFileName(c.Group, c.Level));
        const LevelLoadResult result = LoadLevel(world_, folder_, c.Group, c.Level);
        EXPECT_EQ(result.Error, c.Error);
        EXPECT_EQ(result.FileName, FileOf(c.Group, c.Level).string());
    }
    // world_ is new for each test and starts with group 0, while the stored levels carry group 3.
    EXPECT_EQ(world_.Info.Group, 0);  // nothing was taken over
}

}  // namespace
}  // namespace grubnik
