// The players file: its layout and round trip, old files without numbers, the backup
// generations and the recovery from them, and the player list's orders and choices.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/build_settings.h"
#include "data/players.h"
#include "player_data_fixture.h"

namespace grubnik::data {
namespace {

using testing::PlayerDataTest;
using testing::ReadFileBytes;
using testing::TestDataKey;
using testing::WriteFileBytes;

// Players files are written either by a TUserInfos or value by value through PlayersPayload, then
// loaded and compared. Hand-made payloads cover version 1, repeated groups, repeated numbers and
// unusual orders. Each test starts with a list holding only the placeholder and with catalogue
// groups 0 and 1; further groups must be registered before the Load or AddPlayer that should see
// them. Load reads one file and reports failure, while LoadWithRecovery also turns to the numbered
// backups and rotates them after a good start.
void ExpectSamePlayer(const TUserInfo& a, const TUserInfo& b) {
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(a.Number, b.Number);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.ServerId, b.ServerId);
    EXPECT_EQ(a.Nickname, b.Nickname);
    EXPECT_EQ(a.GlobalLists, b.GlobalLists);
    EXPECT_EQ(a.AutoSubmit, b.AutoSubmit);
    EXPECT_EQ(a.Sound, b.Sound);
    EXPECT_EQ(a.GroupIndex, b.GroupIndex);
    // The loop indexes both lists by the count of the first, so unequal counts must end the
    // comparison here. This leaves only the helper; the calling test goes on.
    ASSERT_EQ(a.Progress.Count(), b.Progress.Count());
    for (std::size_t i = 0; i < a.Progress.Count(); ++i) {
        EXPECT_EQ(a.Progress[i].Group, b.Progress[i].Group);
        EXPECT_EQ(a.Progress[i].Level, b.Progress[i].Level);
        EXPECT_EQ(a.Progress[i].MaxLevel, b.Progress[i].MaxLevel);
    }
}

// One player as raw file values, which allows contents such as two entries for one group.
// PlayersPayload writes the vectors as they are, so each must have the length and order noted
// beside it, or all later values shift.
struct StoredPlayer {
    std::string Name;
    std::int32_t ServerId;
    std::string Nickname;
    std::vector<bool> Flags;              // GlobalLists, AutoSubmit, SoundOn
    std::vector<std::int32_t> Creatures;  // Kaefer, Flieger, Fraesen
    std::vector<bool> Sounds;             // JamJam, Feuerball, Tropfen, Pilz
    // A place in Progress, not a group number: 2 means the third entry, whichever group that
    // names.
    std::int32_t GroupIndex;
    std::vector<std::vector<std::int32_t>> Progress;  // group, level, max level
};

// A players file written value by value in the file's documented order; the players of a
// version 2 file are numbered `numbers`, or 1, 2, ... when it is empty.
Bytes PlayersPayload(std::int32_t version, const std::vector<StoredPlayer>& players,
                     std::int32_t current, const std::vector<std::int32_t>& numbers = {}) {
    Bytes payload;
    ValueWriter out(payload);
    out.WriteString(config::PlayersMarker);
    out.WriteInt(version);
    std::int32_t number = 0;
    for (const StoredPlayer& p : players) {
        out.WriteBool(true);
        ++number;
        // Version 1 has no number field, so nothing may be written in its place. When numbers are
        // given there must be one for each player, as at throws on a short list.
        if (version >= 2) out.WriteInt(numbers.empty() ? number : numbers.at(number - 1));
        out.WriteString(p.Name);
        out.WriteInt(p.ServerId);
        out.WriteString(p.Nickname);
        for (const bool flag : p.Flags) out.WriteBool(flag);
        for (const std::int32_t kind : p.Creatures) out.WriteInt(kind);
        for (const bool flag : p.Sounds) out.WriteBool(flag);
        out.WriteInt(p.GroupIndex);
        // A true flag stands before each entry and a false one after the last, so no count is
        // stored. The list of players ends in the same way.
        for (const auto& entry : p.Progress) {
            out.WriteBool(true);
            for (const std::int32_t value : entry) out.WriteInt(value);
        }
        out.WriteBool(false);
    }
    out.WriteBool(false);
    // This is a place in name order with the placeholder at 0, not a player number. With CARL,
    // ANNA and BERT stored in that order, 3 chooses CARL, although his number is 1.
    out.WriteInt(current);
    return payload;
}

class PlayersFile : public PlayerDataTest {
protected:
    TUserInfos players_{folders_, groups_, TestDataKey};

    // The names in name order, the placeholder included.
    std::vector<std::string> Names(const TUserInfos& list) const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.ByName(i).Name);
        return names;
    }
    // A players file holding `count` players named P1..Pn.
    Bytes FileWithPlayers(int count) {
        // A separate list keeps players_ as it was. The file also stays behind as Users.dat, and
        // the returned bytes are the packed file, not its payload.
        TUserInfos list(folders_, groups_, TestDataKey);
        for (int i = 1; i <= count; ++i) list.AddPlayer("P" + std::to_string(i));
        EXPECT_TRUE(list.Save());
        return ReadFileBytes(folders_.UsersFile());
    }
};

TEST_F(PlayersFile, RoundTripKeepsEveryFieldAndTheCurrentPlayer) {
    TUserInfo& anna = players_.AddPlayer("ANNA");
    anna.ServerId = 77;
    anna.Nickname = "Anna \xC4";
    anna.GlobalLists = false;
    anna.AutoSubmit = true;
    // First comes the sound switch, then three creature values, then four single sounds.
    // Neighbouring values differ, so reading two of them in the wrong order shows.
    anna.Sound = {false, 1, 2, 1, false, true, false, true};
    // A new player starts on group 1, so moving to group 0 makes sure that the choice is really
    // stored and not just set again by default.
    anna.ChooseGroup(0);
    anna.Progress[1].Level = 4;
    anna.Progress[1].MaxLevel = 7;
    players_.AddPlayer("BERT");
    // Adding BERT made him the current player, so without this step the test would not show that
    // an earlier choice is kept.
    players_.SetCurrent(1);  // ANNA, after the placeholder
    ASSERT_TRUE(players_.Save());

    TUserInfos loaded(folders_, groups_, TestDataKey);
    ASSERT_TRUE(loaded.Load("Users.dat"));
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"????", "ANNA", "BERT"}));
    for (const std::int32_t number : {1, 2}) {
        ASSERT_NE(loaded.FindByNumber(number), nullptr);
        ExpectSamePlayer(*loaded.FindByNumber(number), *players_.FindByNumber(number));
    }
    EXPECT_EQ(loaded.CurrentPlayer().Name, "ANNA");
    EXPECT_EQ(loaded.FindByName("bert")->Number, 2);
    EXPECT_EQ(loaded.NextFreeNumber(), 3);
    EXPECT_EQ(Mode(folders_.UsersFile()), 0600u);
}

TEST_F(PlayersFile, NewPlayerDefaultsAndThePlaceholder) {
    // This has to come before AddPlayer, which takes the tutorial's level count at that moment: 12
    // levels give a MaxLevel of 12, while group 1 opens with level 1 only.
    groups_.TutorialGroup()->LevelCount = 12;
    EXPECT_EQ(players_.Count(), 1u);
    EXPECT_EQ(players_.CurrentPlayer().Name, "????");
    EXPECT_FALSE(players_.CurrentPlayer().GlobalLists);

    const TUserInfo& added = players_.AddPlayer("ANNA");
    // The addresses are compared because AddPlayer must return the player held in the list, not a
    // copy; other tests change players through that reference.
    EXPECT_EQ(&players_.CurrentPlayer(), &added);
    EXPECT_EQ(added.Number, 1);
    EXPECT_TRUE(added.GlobalLists);
    EXPECT_EQ(added.Sound, SoundOptions{});
    ASSERT_EQ(added.Progress.Count(), 2u);
    EXPECT_EQ(added.Progress[0].MaxLevel, 12);  // every tutorial level open
    EXPECT_EQ(added.CurrentGroup()->Number, 1);
    EXPECT_EQ(added.CurrentLevel(), 1);
    EXPECT_EQ(added.MaxLevel(), 1);
}

// Numbers follow the file order; entries of groups the catalogue lost are dropped without
// moving the player off the group he had chosen.
TEST_F(PlayersFile, VersionOneFileGetsNumbersAndIsSavedAsVersionTwo) {
    // The catalogue now holds 0, 1 and 3, while CARL's entries name 0, 2 and 3. Only group 2 is
    // unknown, and it sits before the group he has chosen.
    groups_.RegisterStoredLevel(3, 1);
    const std::vector<StoredPlayer> stored = {
        {"CARL",
         42,
         "Carlito",
         {false, true, false},
         {1, 2, 0},
         {false, true, false, true},
         2,
         {{0, 1, 5}, {2, 4, 4}, {3, 3, 6}}},
        {"ANNA",
         0,
         "",
         {true, false, true},
         {0, 0, 0},
         {true, true, true, true},
         1,
         {{0, 1, 0}, {1, 2, 2}}},
        {"BERT",
         0,
         "",
         {true, false, true},
         {0, 0, 0},
         {true, true, true, true},
         1,
         {{0, 1, 0}, {1, 1, 1}}},
    };
    WritePayload(folders_.UsersFile(), PlayersPayload(1, stored, 3));
    ASSERT_TRUE(players_.Load("Users.dat"));

    // CARL is last by name but first in the file, so number 1 shows that numbering is done before
    // any sorting.
    EXPECT_EQ(players_.FindByName("CARL")->Number, 1);
    EXPECT_EQ(players_.FindByName("ANNA")->Number, 2);
    EXPECT_EQ(players_.FindByName("BERT")->Number, 3);
    const TUserInfo& carl = players_.CurrentPlayer();
    EXPECT_EQ(carl.Name, "CARL");
    EXPECT_EQ(carl.ServerId, 42);
    EXPECT_EQ(carl.Nickname, "Carlito");
    EXPECT_FALSE(carl.GlobalLists);
    EXPECT_TRUE(carl.AutoSubmit);
    // The leading false is the third stored flag; the creature values and the four sounds follow
    // in file order.
    EXPECT_EQ(carl.Sound, (SoundOptions{false, 1, 2, 0, false, true, false, true}));
    // Dropping group 2 leaves two entries, and Load adds none for group 1. The stored index 2 must
    // therefore become 1 to stay on group 3 with its level 3 of 6.
    EXPECT_EQ(carl.Progress.Count(), 2u);
    EXPECT_EQ(carl.CurrentGroup()->Number, 3);
    EXPECT_EQ(carl.CurrentLevel(), 3);
    EXPECT_EQ(carl.MaxLevel(), 6);

    ASSERT_TRUE(players_.Save());
    const Bytes payload = Payload(folders_.UsersFile());
    // Each read moves on to the next value, so these checks must stay in file order: marker,
    // version, player flag, number, name.
    ValueReader saved(payload);
    EXPECT_EQ(saved.ReadString(), config::PlayersMarker);
    EXPECT_EQ(saved.ReadInt(), 2);
    EXPECT_TRUE(saved.ReadBool());
    EXPECT_EQ(saved.ReadInt(), 1);
    EXPECT_EQ(saved.ReadString(), "CARL");
}

TEST_F(PlayersFile, RepeatedGroupKeepsOneEntryAndTheChoiceSurvivesASave) {
    // Index 2 points at the second entry for group 1. Once only one of the two is kept, 2 lies
    // past the end, so the choice has to move to index 1.
    const std::vector<StoredPlayer> stored = {{"ANNA",
                                               0,
                                               "",
                                               {true, false, true},
                                               {0, 0, 0},
                                               {true, true, true, true},
                                               2,
                                               {{0, 1, 5}, {1, 4, 4}, {1, 2, 3}}}};
    WritePayload(folders_.UsersFile(), PlayersPayload(2, stored, 1));
    ASSERT_TRUE(players_.Load("Users.dat"));
    const TUserInfo& anna = players_.CurrentPlayer();
    EXPECT_EQ(anna.Progress.Count(), 2u);
    ASSERT_NE(anna.CurrentGroup(), nullptr);
    EXPECT_EQ(anna.CurrentGroup()->Number, 1);

    // Saving and loading again shows that the corrected index is what gets written, not only what
    // is held in memory.
    ASSERT_TRUE(players_.Save());
    TUserInfos loaded(folders_, groups_, TestDataKey);
    ASSERT_TRUE(loaded.Load("Users.dat"));
    ExpectSamePlayer(loaded.CurrentPlayer(), anna);
}

TEST_F(PlayersFile, EqualNamesKeepTheirOrderAndTheChosenPlayerThroughASave) {
    // A player without any progress entries still loads, even though his group index is 0.
    const StoredPlayer player{"", 0, "", {true, false, true}, {0, 0, 0}, {true, true, true, true},
                              0,  {}};
    std::vector<StoredPlayer> stored(2, player);
    stored[0].Name = "anna";
    stored[1].Name = "ANNA";
    // Out of number order, as the game never writes it.
    WritePayload(folders_.UsersFile(), PlayersPayload(2, stored, 2, {5, 2}));
    // In both rounds anna with number 5 stands before ANNA with number 2. The chosen player is
    // stored as a place in this order, so if equal names changed places between saving and
    // loading, the 2 would pick the other player.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(players_.Load("Users.dat"));
        EXPECT_EQ(Names(players_), (std::vector<std::string>{"????", "anna", "ANNA"}));
        EXPECT_EQ(players_.CurrentPlayer().Number, 2);
        ASSERT_TRUE(players_.Save());
    }
}

TEST_F(PlayersFile, FileGivingANumberTwiceIsRefusedAndRecoveredFromItsBackup) {
    const Bytes good = FileWithPlayers(2);
    WriteFileBytes(folders_.UsersBackupFile(0), good);
    Bytes payload;
    ValueWriter out(payload);
    out.WriteString(config::PlayersMarker);
    out.WriteInt(2);
    // Both players get number 3 and are otherwise complete, so the repeated number is what makes
    // Load refuse the file.
    for (const char* name : {"CARL", "CARL"}) {
        out.WriteBool(true);
        out.WriteInt(3);
        out.WriteString(name);
        out.WriteInt(0);
        out.WriteString("");
        for (int i = 0; i < 3; ++i) out.WriteBool(true);
        for (int i = 0; i < 3; ++i) out.WriteInt(0);
        for (int i = 0; i < 4; ++i) out.WriteBool(true);
        out.WriteInt(0);
        out.WriteBool(false);
    }
    out.WriteBool(false);
    out.WriteInt(1);
    WritePayload(folders_.UsersFile(), payload);
    EXPECT_FALSE(players_.Load("Users.dat"));
    // Only the placeholder is left: a refused file must not leave its first CARL in the list.
    EXPECT_EQ(players_.Count(), 1u);
    EXPECT_EQ(players_.LoadWithRecovery(), LoadOutcome::Restored);
    EXPECT_EQ(Names(players_), (std::vector<std::string>{"????", "P1", "P2"}));
}

TEST_F(PlayersFile, FileCutAtAnyLengthFailsAndIsRecoveredFromItsBackup) {
    const Bytes good = FileWithPlayers(2);
    const Bytes payload = Payload(folders_.UsersFile());
    // Backup 0 is written once for both loops, so each recovery must leave it in place for the
    // next round.
    WriteFileBytes(folders_.UsersBackupFile(0), good);
    const auto expectRecovered = [&](const Bytes& damaged, std::size_t length) {
        SCOPED_TRACE(length);
        WriteFileBytes(folders_.UsersFile(), damaged);
        EXPECT_FALSE(players_.Load("Users.dat"));
        EXPECT_EQ(players_.Count(), 1u);  // nothing of the damaged file is left
        EXPECT_EQ(players_.LoadWithRecovery(), LoadOutcome::Restored);
        EXPECT_EQ(players_.Count(), 3u);
        EXPECT_EQ(ReadFileBytes(folders_.UsersFile()), good);
    };
    // The loop stops one byte short of the full size, since the whole file would load. Length 0
    // tests an empty file, which counts as damaged and not as a first start.
    for (std::size_t length = 0; length < good.size(); ++length) {
        expectRecovered(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
                        length);
    }
    // Cut inside the payload: the container is intact and only the values end early.
    for (std::size_t length = 0; length < payload.size(); ++length) {
        const Bytes cut(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(length));
        expectRecovered(PackContainer(cut, TestDataKey), length);
    }
}

TEST_F(PlayersFile, RecoveryUsesTheNewestReadableBackupAndTheNextStartRotates) {
    const Bytes good = FileWithPlayers(3);
    // With backups present, a missing Users.dat must lead to recovery instead of an empty list.
    std::filesystem::remove(folders_.UsersFile());
    const Bytes garbage = {0x78, 0xDA, 0x01, 0x02};
    for (const int i : {0, 1, 2}) WriteFileBytes(folders_.UsersBackupFile(i), garbage);
    WriteFileBytes(folders_.UsersBackupFile(3), good);

    EXPECT_EQ(players_.LoadWithRecovery(), LoadOutcome::Restored);
    EXPECT_EQ(players_.Count(), 4u);
    EXPECT_EQ(ReadFileBytes(folders_.UsersFile()), good);
    // The version found in slot 3 is copied to slot 0, and slot 1 stays as it was, so a recovery
    // does not shift the backups.
    EXPECT_EQ(ReadFileBytes(folders_.UsersBackupFile(0)), good);
    EXPECT_EQ(ReadFileBytes(folders_.UsersBackupFile(1)), garbage);

    TUserInfos nextStart(folders_, groups_, TestDataKey);
    // A normal start moves each backup up one slot and puts the file it loaded into slot 0. The
    // copy from slot 0 goes to 1, the garbage from 1 to 2, and the good file from 3 to 4.
    EXPECT_EQ(nextStart.LoadWithRecovery(), LoadOutcome::Ok);
    EXPECT_EQ(ReadFileBytes(folders_.UsersBackupFile(0)), good);
    EXPECT_EQ(ReadFileBytes(folders_.UsersBackupFile(1)), good);
    EXPECT_EQ(ReadFileBytes(folders_.UsersBackupFile(2)), garbage);
    EXPECT_EQ(ReadFileBytes(folders_.UsersBackupFile(4)), good);  // the old backup 3
}

TEST_F(PlayersFile, FirstStartAndNoReadableFileGiveOnlyThePlaceholder) {
    EXPECT_EQ(players_.LoadWithRecovery(), LoadOutcome::Ok);
    EXPECT_EQ(players_.Count(), 1u);
    // A backup is made of a file that was loaded, and here there was none.
    EXPECT_FALSE(std::filesystem::exists(folders_.UsersBackupFile(0)));

    // Under another key nothing reads, so nothing is restored either.
    FileWithPlayers(2);
    TUserInfos otherKey(folders_, groups_, "another key");
    // Ok says that nothing was restored, not that a file was read; the count of 1 shows that the
    // list is empty but for the placeholder.
    EXPECT_EQ(otherKey.LoadWithRecovery(), LoadOutcome::Ok);
    EXPECT_EQ(otherKey.Count(), 1u);
}

// Each start loads a file with one player more than the start before.
TEST_F(PlayersFile, ElevenStartsKeepTheLastTenLoadedVersions) {
    // The backup is taken while loading, before the new player is saved. Start 1 finds no file, so
    // eleven starts make ten backups: start 11 puts ten players into slot 0, and the one player
    // loaded by start 2 ends up in slot 9.
    for (int start = 1; start <= 11; ++start) {
        TUserInfos list(folders_, groups_, TestDataKey);
        EXPECT_EQ(list.LoadWithRecovery(), LoadOutcome::Ok);
        list.AddPlayer("P" + std::to_string(start));
        ASSERT_TRUE(list.Save());
    }
    for (int i = 0; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Mode(folders_.UsersBackupFile(i)), 0600u);
        // Load takes a name inside the data folder, hence filename. It rotates nothing, so reading
        // one slot does not move the others.
        ASSERT_TRUE(players_.Load(folders_.UsersBackupFile(i).filename()));
        EXPECT_EQ(players_.Count(), static_cast<std::size_t>(11 - i));  // 10 - i players
    }
    EXPECT_FALSE(std::filesystem::exists(folders_.UsersBackupFile(10)));
}

TEST_F(PlayersFile, NamesSortWithoutCaseAndAccentsNextToTheirLetter) {
    // 0xC4 is the A umlaut in Latin-1 and sorts like a plain A, which puts it between ADAM and
    // BERT.
    for (const char* name : {"BERT", "ADAM", "\xC4RGER", "bert", "ZOE"}) players_.AddPlayer(name);
    // The later BERT goes before the earlier one.
    EXPECT_EQ(Names(players_),
              (std::vector<std::string>{"????", "ADAM", "\xC4RGER", "bert", "BERT", "ZOE"}));
    // 0xE4 is the small form of the same letter. The number is 3 because numbers follow the order
    // of adding, not the place by name.
    EXPECT_EQ(players_.FindByName("\xE4rger")->Number, 3);
    EXPECT_EQ(players_.FindByName("argerx"), nullptr);
}

TEST_F(PlayersFile, ChoosingGroupsWrapsAndLevelsStayWithinTheOpenOnes) {
    // Registered before the player is added, so that he gets three entries with the indexes 0 to
    // 2.
    groups_.RegisterStoredLevel(2, 1);
    TUserInfo& player = players_.AddPlayer("ANNA");
    ASSERT_EQ(player.Progress.Count(), 3u);
    struct GroupCase {
        std::int32_t From, Asked, Expected;
    };
    // An index past the end goes to the first group and one below zero to the last: 3 gives 0, and
    // -1 gives 2. The list takes its type from the first element, so that one has to keep its type
    // name.
    for (const GroupCase c : {GroupCase{2, 3, 0}, {0, -1, 2}, {1, 2, 2}, {1, 1, 1}}) {
        player.GroupIndex = c.From;
        player.ChooseGroup(c.Asked);
        EXPECT_EQ(player.GroupIndex, c.Expected) << c.From << " -> " << c.Asked;
    }
    // The last case above left group 1 chosen, so its levels 1 to 4 are now open. Levels do not
    // wrap as groups do: 0 and -3 give 1, and 99 gives 4.
    player.OpenLevels(4);
    struct LevelCase {
        std::int32_t Asked, Expected;
    };
    for (const LevelCase c : {LevelCase{0, 1}, {-3, 1}, {3, 3}, {99, 4}}) {
        player.ChooseLevel(c.Asked);
        EXPECT_EQ(player.CurrentLevel(), c.Expected) << c.Asked;
    }
}

TEST_F(PlayersFile, TutorialLevelsOpenForEveryPlayer) {
    groups_.TutorialGroup()->LevelCount = 9;
    players_.AddPlayer("ANNA");
    players_.AddPlayer("BERT");
    // One call has to reach both the stored maximum in the catalogue and the open levels of the
    // players, not just those of the current one.
    players_.SetTutorialLevels(9);
    EXPECT_EQ(groups_.TutorialGroup()->StoredMax, 9);
    for (const std::int32_t number : {1, 2}) {
        EXPECT_EQ(players_.FindByNumber(number)->FindProgress(0)->MaxLevel, 9);
    }
}

}  // namespace
}  // namespace grubnik::data
