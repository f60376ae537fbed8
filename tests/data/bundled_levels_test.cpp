// The bundled levels: finding the bundle, installing its files into the level folder, and the
// catalogue and players files that learn about them.
#include "data/bundled_levels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "data/file_names.h"
#include "player_data_fixture.h"

namespace grubnik::data {
namespace {

namespace fs = std::filesystem;
using testing::AsBytes;
using testing::PlayerDataTest;
using testing::ReadFileBytes;
using testing::ScopedEnvironment;
using testing::TestDataKey;
using testing::WriteFileBytes;

// Each fixture test writes a small bundle into a temporary folder, installs it into the fixture's
// level folder, and checks the result object, the copied files, the group catalogue and the
// players. The constructor saves one player first, so there is a players file on disk that a later
// start can load or a failed install must leave untouched. Some checks look at the objects in
// memory, others at fresh ones read from the files, which shows what was really saved. The last
// test needs no fixture and only searches for the bundle folder.
const std::string Marker = "grubnik3-bundle 1\n";

class BundledLevels : public PlayerDataTest {
protected:
    BundledLevels() : bundle_(temp_.Path() / "bundle"), players_(folders_, groups_, TestDataKey) {
        fs::create_directories(bundle_);
        players_.AddPlayer("ANNA");
        EXPECT_TRUE(players_.Save());
    }

    // The tutorial with two levels and an unknown group 2 with three.
    void WriteTwoGroupBundle() {
        WriteManifest(Marker + "0\tEinführung\tTutorial\n2\tFür Könner\tFor experts\n");
        // The first entry spells out std::pair, which fixes the element type for the bare braces
        // that follow.
        for (const auto& [group, level] : {std::pair{0, 1}, {0, 2}, {2, 1}, {2, 2}, {2, 3}}) {
            WriteLevel(group, level, "first");
        }
    }
    void WriteManifest(const std::string& text) {
        WriteFileBytes(bundle_ / BundleManifestName, AsBytes(text));
    }
    void WriteLevel(std::int32_t group, std::int32_t level, const std::string& content) {
        WriteFileBytes(bundle_ / LevelFileName(group, level), AsBytes(content));
    }
    fs::path Installed(std::int32_t group, std::int32_t level) const {
        return folders_.LevelFile(group, level);
    }
    // Works on the fixture's own groups_ and players_, so a test can inspect them directly
    // afterwards.
    BundleInstallResult Install() {
        return InstallBundledLevels(bundle_, folders_.LevelDir(), groups_, players_);
    }
    // What the next start reads: the catalogue and the players from their files.
    BundleInstallResult InstallOnNextStart() {
        TGrpInfos groups(folders_, TestDataKey);
        groups.StartUp();
        TUserInfos players(folders_, groups, TestDataKey);
        EXPECT_EQ(players.LoadWithRecovery(), LoadOutcome::Ok);
        return InstallBundledLevels(bundle_, folders_.LevelDir(), groups, players);
    }
    // A larger age means an older file: 48 hours loses against 24.
    static void SetAge(const fs::path& file, std::chrono::hours age) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
    }

    fs::path bundle_;
    TUserInfos players_;
};

TEST_F(BundledLevels, FirstStartInstallsRegistersAndOpensTheGroupsForEveryPlayer) {
    WriteTwoGroupBundle();
    const BundleInstallResult result = Install();
    EXPECT_TRUE(result.Ok()) << result.Error;
    // Two tutorial levels and three of group 2.
    EXPECT_EQ(result.LevelsCopied, 5);
    EXPECT_EQ(result.PlayersTouched, 1);
    EXPECT_EQ(ReadFileBytes(Installed(2, 3)), AsBytes("first"));

    TGrpInfos groups(folders_, TestDataKey);
    ASSERT_TRUE(groups.Load());
    const TGrpInfo* experts = groups.Find(2);
    ASSERT_NE(experts, nullptr);
    // The manifest is UTF-8, but the catalogue holds code page 1252, where ü is the single byte FC
    // and ö is F6.
    EXPECT_EQ(experts->NameDE, "F\xFCr K\xF6nner");
    EXPECT_EQ(experts->NameEN, "For experts");
    EXPECT_EQ(experts->LevelCount, 3);
    EXPECT_EQ(experts->StoredMax, 3);
    EXPECT_EQ(groups.Find(0)->LevelCount, 2);

    TUserInfos players(folders_, groups, TestDataKey);
    ASSERT_TRUE(players.Load("Users.dat"));
    TUserInfo& anna = players.CurrentPlayer();
    // Groups 0 and 1 were there before the install; group 2 is the new one.
    ASSERT_EQ(anna.Progress.Count(), 3u);
    EXPECT_EQ(anna.FindProgress(0)->MaxLevel, 2);  // every tutorial level open
    // Unlike the tutorial, a new ordinary group opens only its first level, although three are
    // installed.
    EXPECT_EQ(anna.FindProgress(2)->Level, 1);
    EXPECT_EQ(anna.FindProgress(2)->MaxLevel, 1);
    EXPECT_EQ(anna.CurrentGroup()->Number, 1);
    // A player added later starts with the bundled groups too.
    EXPECT_EQ(players.AddPlayer("BERT").FindProgress(0)->MaxLevel, 2);
}

TEST_F(BundledLevels, SecondStartCopiesAndSavesNothing) {
    WriteTwoGroupBundle();
    ASSERT_TRUE(Install().Ok());
    // Taken after the first install, so the comparison below covers only what the second start
    // does.
    const Bytes usersFile = ReadFileBytes(folders_.UsersFile());
    const Bytes groupsFile = ReadFileBytes(folders_.GroupsFile());

    const BundleInstallResult again = InstallOnNextStart();
    EXPECT_TRUE(again.Ok()) << again.Error;
    EXPECT_EQ(again.LevelsCopied, 0);
    EXPECT_EQ(again.PlayersTouched, 0);
    EXPECT_EQ(ReadFileBytes(folders_.UsersFile()), usersFile);
    EXPECT_EQ(ReadFileBytes(folders_.GroupsFile()), groupsFile);
}

// Bundles are usually built long before the game first starts, so a copy's age must be the
// bundled file's, not the time of copying.
TEST_F(BundledLevels, OnlyABundledFileNewerThanTheInstalledOneIsCopiedAgain) {
    WriteTwoGroupBundle();
    SetAge(bundle_ / LevelFileName(2, 1), std::chrono::hours(48));
    ASSERT_TRUE(Install().Ok());
    WriteLevel(2, 1, "newer");
    // The installed copy took over the age of 48 hours, so 24 hours counts as newer. Had it been
    // stamped with the time of copying, this file would look older and stay uncopied.
    SetAge(bundle_ / LevelFileName(2, 1), std::chrono::hours(24));
    WriteLevel(2, 2, "older");
    SetAge(bundle_ / LevelFileName(2, 2), std::chrono::hours(48));
    SetAge(Installed(2, 2), std::chrono::hours(24));  // say, a newer download

    const BundleInstallResult result = InstallOnNextStart();
    // Only level 1 of group 2 counts: level 2 is newer where it is installed, and the other three
    // have the same age on both sides.
    EXPECT_EQ(result.LevelsCopied, 1);
    EXPECT_EQ(ReadFileBytes(Installed(2, 1)), AsBytes("newer"));
    EXPECT_EQ(ReadFileBytes(Installed(2, 2)), AsBytes("first"));
}

TEST_F(BundledLevels, UnreadableManifestReportsAndChangesNothing) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", ""},
        {"foreign", "some other file\n0\tA\tB\n"},
        {"bad number", Marker + "zwei\tA\tB\n"},
        {"missing name", Marker + "2\tA\n"},
        {"empty name", Marker + "2\t\tB\n"},
        {"group twice", Marker + "2\tA\tB\n2\tC\tD\n"},
    };
    // A level file is ready to be copied, so only the bad manifest can keep it out.
    WriteLevel(2, 1, "first");
    const Bytes usersFile = ReadFileBytes(folders_.UsersFile());
    const Bytes groupsFile = ReadFileBytes(folders_.GroupsFile());
    for (const auto& [name, manifest] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous case wrote; the case without text then runs with no manifest at
        // all.
        fs::remove(bundle_ / BundleManifestName);
        if (!manifest.empty()) WriteManifest(manifest);
        const BundleInstallResult result = Install();
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.Error.find(std::string(BundleManifestName)), std::string::npos)
            << result.Error;
        EXPECT_EQ(result.LevelsCopied, 0);
        EXPECT_FALSE(fs::exists(Installed(2, 1)));
        // In the case with the group given twice the first line is valid by itself, yet it must
        // not register the group. The cases share groups_ and players_, so a change made by one
        // would also show in the next.
        EXPECT_EQ(groups_.Find(2), nullptr);
        EXPECT_EQ(players_.CurrentPlayer().Progress.Count(), 2u);
        EXPECT_EQ(ReadFileBytes(folders_.UsersFile()), usersFile);
        EXPECT_EQ(ReadFileBytes(folders_.GroupsFile()), groupsFile);
    }
    EXPECT_FALSE(InstallBundledLevels({}, folders_.LevelDir(), groups_, players_).Ok());
}

// Names the catalogue already has stay; a count the catalogue knows to be higher stays too.
TEST_F(BundledLevels, ManifestNamesOnlyReplaceDefaultNamesAndCountsOnlyRise) {
    groups_.RegisterStoredLevel(2, 1);  // known, but only under "Gruppe #2"
    groups_.RegisterStoredLevel(5, 1);
    TUserInfo& bert = players_.AddPlayer("BERT");
    // The argument is a position in the player's list, not a group number: the groups are 0, 1, 2
    // and 5, so position 3 is group 5.
    bert.ChooseGroup(3);  // group 5, after which group 3 is inserted
    WriteManifest(Marker + "1\tErster Teil\tPart one\n2\tZwei\tTwo\n3\tDrei\tThree\n");
    for (const auto& [group, level] : {std::pair{1, 1}, {2, 1}, {3, 1}}) {
        WriteLevel(group, level, "first");
    }

    ASSERT_TRUE(Install().Ok());
    EXPECT_EQ(groups_.Find(1)->NameEN, "The Beginning");
    // The manifest brings just one level for this group, but the known count of ten must not drop.
    EXPECT_EQ(groups_.Find(1)->LevelCount, 10);
    EXPECT_EQ(groups_.Find(2)->NameDE, "Zwei");
    EXPECT_EQ(groups_.Find(2)->LevelCount, 1);
    EXPECT_EQ(groups_.Find(3)->NameEN, "Three");
    // Checked by number, because the choice has to stay with group 5 although group 3 has joined
    // the list.
    EXPECT_EQ(bert.CurrentGroup()->Number, 5);
    EXPECT_EQ(bert.Progress.Count(), 5u);
}

// A folder that does not exist, a folder holding no manifest, the build tree and an installation.
TEST(BundleDir, IsFoundBesideTheProgramUnlessTheEnvironmentNamesOne) {
    const testing::TempFolder temp;
    const fs::path root = temp.Path();
    for (const fs::path& dir : {root / "build/levels", root / "usr/share/grubnik3/levels"}) {
        fs::create_directories(dir);
        WriteFileBytes(dir / BundleManifestName, AsBytes(Marker));
    }
    fs::create_directories(root / "other/levels");
    ScopedEnvironment noOverride("GRUBNIK_BUNDLE_DIR", std::nullopt);
    // The program files are never created; the search works from the path alone, here from
    // build/shell to its sibling build/levels.
    EXPECT_EQ(FindBundleDir(root / "build/shell/Grubnik3Main"), root / "build/levels");
    EXPECT_EQ(FindBundleDir(root / "usr/bin/Grubnik3Main"), root / "usr/share/grubnik3/levels");
    EXPECT_EQ(FindBundleDir(root / "other/bin/Grubnik3Main"), fs::path());
    ScopedEnvironment chosen("GRUBNIK_BUNDLE_DIR", (root / "mine").string());
    // The named folder wins over build/levels, which does hold a manifest, and is returned
    // although it does not exist.
    EXPECT_EQ(FindBundleDir(root / "build/shell/Grubnik3Main"), root / "mine");
}

}  // namespace
}  // namespace grubnik::data
