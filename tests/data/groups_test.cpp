// The group catalogue: defaults when its file is missing, damaged or lacks the tutorial group,
// its round trip, and the registration of stored levels.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/build_settings.h"
#include "data/groups.h"
#include "player_data_fixture.h"

namespace grubnik::data {
namespace {

using testing::PlayerDataTest;
using testing::ReadFileBytes;
using testing::TestDataKey;

// The fixture has already called StartUp, so groups_ begins with groups 0 and 1 and a saved
// Groups.dat. Tests then write a catalogue of their own, or feed stored levels and server lists to
// groups_. A second TGrpInfos loaded from the same folder shows what reached the file, and
// comparing its bytes before and after shows that a call saved nothing. Numbers keeps the order of
// the list, so comparing its result checks the sorting too.
class Catalogue : public PlayerDataTest {
protected:
    std::vector<std::int32_t> Numbers(const TGrpInfos& groups) const {
        std::vector<std::int32_t> numbers;
        for (std::size_t i = 0; i < groups.Count(); ++i) numbers.push_back(groups[i].Number);
        return numbers;
    }
    // A catalogue file holding the given groups (number, level count), in the file's order.
    void WriteCatalogue(const std::vector<std::pair<std::int32_t, std::int32_t>>& groups) {
        Bytes payload;
        ValueWriter out(payload);
        // Values are told apart by position alone, so this order has to match what Load reads. A
        // true flag announces each group and a false one ends the list, which is why no group
        // count is written.
        out.WriteString(config::GroupsMarker);
        out.WriteInt(1);
        for (const auto& [number, count] : groups) {
            out.WriteBool(true);
            out.WriteInt(number);
            out.WriteString("G" + std::to_string(number));
            out.WriteString("E" + std::to_string(number));
            out.WriteInt(count);
            // The stored maximum is one above the level count so that a mix-up of the two shows:
            // group 5 with count 3 must come back as 3 and 4.
            out.WriteInt(count + 1);
        }
        out.WriteBool(false);
        WritePayload(folders_.GroupsFile(), payload);
    }
};

TEST_F(Catalogue, FirstStartWritesTheDefaults) {
    ASSERT_EQ(Numbers(groups_), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(groups_.TutorialGroup(), &groups_[0]);
    // 0xFC is the u umlaut in Latin-1, so names hold one byte per letter. The escape ends by
    // itself because h is not a hex digit.
    EXPECT_EQ(groups_[0].NameDE, "Einf\xFChrung");
    EXPECT_EQ(groups_[0].DisplayName(true), "Tutorial");
    EXPECT_EQ(groups_[1].DisplayName(false), "Der Anfang");
    EXPECT_EQ(groups_[1].LevelCount, 10);
    EXPECT_EQ(groups_[1].StoredMax, 10);
    EXPECT_EQ(Mode(folders_.GroupsFile()), 0600u);

    TGrpInfos loaded(folders_, TestDataKey);
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(Numbers(loaded), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(loaded[1].NameEN, "The Beginning");
    EXPECT_EQ(loaded.TutorialGroup(), &loaded[0]);
}

TEST_F(Catalogue, FileIsReadInNumberOrder) {
    WriteCatalogue({{5, 3}, {0, 7}, {2, 4}});
    TGrpInfos loaded(folders_, TestDataKey);
    loaded.StartUp();
    ASSERT_EQ(Numbers(loaded), (std::vector<std::int32_t>{0, 2, 5}));
    EXPECT_EQ(loaded.Find(5)->NameDE, "G5");
    EXPECT_EQ(loaded.Find(5)->NameEN, "E5");
    EXPECT_EQ(loaded.Find(5)->LevelCount, 3);
    EXPECT_EQ(loaded.Find(5)->StoredMax, 4);
    EXPECT_EQ(loaded.TutorialGroup()->LevelCount, 7);
    EXPECT_EQ(loaded.Find(3), nullptr);
}

// A file cut short after some groups must not leave them next to the defaults.
TEST_F(Catalogue, DamagedFileOrMissingTutorialGroupFallsBackToExactlyTheDefaults) {
    WriteCatalogue({{0, 7}, {1, 5}, {9, 2}});
    const Bytes full = Payload(folders_.GroupsFile());
    // The payload is cut before it is packed again, so the container still opens and the values
    // run out near the end, after whole groups could be read.
    const Bytes cut(full.begin(), full.end() - 4);
    // The writers run inside the loop, each just before a new object starts, so every case begins
    // with its own file. The contents are taken into full beforehand because the file is replaced.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"cut payload", [&] { WritePayload(folders_.GroupsFile(), cut); }},
        {"no group 0",
         [&] {
             WriteCatalogue({{1, 5}, {9, 2}});
         }},
        {"other key",
         [&] { testing::WriteFileBytes(folders_.GroupsFile(), PackContainer(full, "x")); }},
    };
    for (const auto& [name, writeFile] : cases) {
        SCOPED_TRACE(name);
        writeFile();
        TGrpInfos loaded(folders_, TestDataKey);
        loaded.StartUp();
        EXPECT_EQ(Numbers(loaded), (std::vector<std::int32_t>{0, 1}));
        // The written files give group 1 five levels and the defaults give it ten, so this tells
        // which of the two is in use.
        EXPECT_EQ(loaded.Find(1)->LevelCount, 10);
        EXPECT_EQ(loaded.TutorialGroup(), loaded.Find(0));
    }
}

TEST_F(Catalogue, RegisteringALevelOfAnUnknownGroupAddsAndSavesIt) {
    groups_.RegisterStoredLevel(5, 3);
    const TGrpInfo* added = groups_.Find(5);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->NameDE, "Gruppe #5");
    EXPECT_EQ(added->NameEN, "Group #5");
    EXPECT_EQ(added->LevelCount, 0);
    EXPECT_EQ(added->StoredMax, 3);

    // Saved when added, before the stored level was counted.
    TGrpInfos loaded(folders_, TestDataKey);
    ASSERT_TRUE(loaded.Load());
    ASSERT_NE(loaded.Find(5), nullptr);
    EXPECT_EQ(loaded.Find(5)->StoredMax, 0);

    // The callback gets the group number and supplies the names of a new group. Without one, as
    // for group 5, the names are made from the number.
    groups_.RegisterStoredLevel(6, 1, [](std::int32_t group) {
        return std::optional(GroupNames{"Sechs" + std::to_string(group), "Six"});
    });
    EXPECT_EQ(groups_.Find(6)->NameDE, "Sechs6");
    EXPECT_EQ(groups_.Find(6)->NameEN, "Six");
    EXPECT_EQ(Numbers(groups_), (std::vector<std::int32_t>{0, 1, 5, 6}));
}

TEST_F(Catalogue, RegisteringAKnownGroupOnlyRaisesItsStoredMaximum) {
    const Bytes before = ReadFileBytes(folders_.GroupsFile());
    // The first call raises the maximum to 12. The repeated 12 and the lower 4 must leave it
    // there, and since no group is added, nothing is saved.
    groups_.RegisterStoredLevel(0, 12);
    groups_.RegisterStoredLevel(0, 12);
    groups_.RegisterStoredLevel(0, 4);
    EXPECT_EQ(groups_.TutorialGroup()->StoredMax, 12);
    EXPECT_EQ(groups_.Count(), 2u);
    EXPECT_EQ(ReadFileBytes(folders_.GroupsFile()), before);
}

// The server's group list: a count, then number and level count per group, all as texts.
Bytes GroupList(std::string_view count,
                const std::vector<std::pair<std::string, std::string>>& groups) {
    Bytes payload;
    ValueWriter out(payload);
    out.WriteString(count);
    for (const auto& [number, levels] : groups) {
        out.WriteString(number);
        out.WriteString(levels);
    }
    return payload;
}

TEST_F(Catalogue, GroupListSetsCountsOfKnownGroupsOnly) {
    const Bytes before = ReadFileBytes(folders_.GroupsFile());
    // Group 7 is not in the catalogue, but its level text must still be read past, or the entry
    // for group 1 would start in the wrong place. The text abc counts as 0 and replaces the
    // default of 10.
    groups_.RefreshFromList(GroupList("3", {{"0", "14"}, {"7", "30"}, {"1", "abc"}}));
    EXPECT_EQ(Numbers(groups_), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(groups_.Find(0)->LevelCount, 14);
    EXPECT_EQ(groups_.Find(1)->LevelCount, 0);
    EXPECT_EQ(ReadFileBytes(folders_.GroupsFile()), before) << "a refresh saves nothing";
}

TEST_F(Catalogue, GroupListCutShortKeepsTheCountsReadBeforeTheCut) {
    Bytes list = GroupList("2", {{"0", "14"}, {"1", "25"}});
    // The two missing bytes damage the last text, the 25 of group 1, so that group keeps its
    // default of 10 while group 0 already has 14.
    list.erase(list.end() - 2, list.end());
    groups_.RefreshFromList(list);
    EXPECT_EQ(groups_.Find(0)->LevelCount, 14);
    EXPECT_EQ(groups_.Find(1)->LevelCount, 10);
    groups_.RefreshFromList(GroupList("x", {{"0", "3"}}));
    EXPECT_EQ(groups_.Find(0)->LevelCount, 14) << "a count that is no number reads as 0";
}

}  // namespace
}  // namespace grubnik::data
