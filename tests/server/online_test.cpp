// The client against the real grubnik-server on loopback: accounts on two installations,
// nicknames, global scores, the tutorial download and the group refresh.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/data_key.h"
#include "data/file_names.h"
#include "data/groups.h"
#include "data/players.h"
#include "data/value_stream.h"
#include "game_server_process.h"
#include "server/account.h"
#include "server/global_scores.h"
#include "server/group_refresh.h"
#include "server/tutorial_download.h"
#include "server_test_support.h"

namespace grubnik::server {
namespace {

using testing::GameServer;
using testing::TempBase;

// Each test starts a server of its own and talks to it through client_, with every TempBase
// standing for one installation of the game. The client holds the latest reply, so a value such as
// a new ServerId must be read before the next request. Admin plays the operator, who adds groups,
// publishes levels and confirms addresses. The members build on each other in the order declared,
// and on the way out the server stops before its folder goes. OnlineTutorial adds the groups and
// the player that the tutorial download changes.
class Online : public ::testing::Test {
protected:
    Online() : server_(serverFolder_.Path()), client_(server_.Url()) {}

    // A new account on a fresh installation, with a key of high and low characters.
    TKennung NewAccount(const TempBase& base, std::string lastName, std::string email) {
        TKennung account(base.Folders());
        account.Create(false, &client_);
        // The key mixes bytes above 0x7F with signs that have a meaning in a URL, such as %, + and
        // #, so an escaping error would change it on the way. It replaces the generated key before
        // the account is sent.
        account.DataKey = "Key \xE4\x80\xFF~!#$%()*+,-.;<>@[]^_{|}" + std::string(32, 'x');
        account.LastName = std::move(lastName);
        account.FirstName = "Ann";
        account.City = "K\xF6ln & Bonn";
        account.SetEMail(email);
        // EXPECT instead of ASSERT, as ASSERT returns without a value and so needs a void
        // function.
        EXPECT_TRUE(account.CreateAccount(client_)) << ReplyText();
        return account;
    }
    std::string ReplyText() const {
        std::string text;
        for (const std::string& line : client_.Reply()) text += line + "\n";
        return text;
    }

    TempBase serverFolder_;
    GameServer server_;
    THTTPClient client_;
};

TEST_F(Online, AnAccountMadeOnOneInstallationLogsInOnAnother) {
    TempBase first, second;
    const TKennung made = NewAccount(first, "M\xFCller", "ann@example.org");
    EXPECT_GT(made.AccountNo, 0);
    EXPECT_FALSE(made.UserName.empty());
    EXPECT_FALSE(made.Password.empty());
    TKennung saved(first.Folders());
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.UserName, made.UserName) << "the new account is saved at once";

    TKennung other(second.Folders());
    other.Create(true, &client_);
    const std::string ownKey = other.DataKey;
    EXPECT_FALSE(other.LogIn(client_, made.UserName, made.Password + "x"));
    // A refused login must leave the installation's own key in place.
    EXPECT_EQ(other.DataKey, ownKey);
    ASSERT_TRUE(other.LogIn(client_, made.UserName, made.Password));
    EXPECT_EQ(other.AccountNo, made.AccountNo);
    EXPECT_EQ(other.DataKey, made.DataKey) << "the account's key replaces the installation's";
    EXPECT_EQ(other.LastName, "M\xFCller");
    EXPECT_EQ(other.City, "K\xF6ln & Bonn");
    // The installation was set up in German; the language comes from the account like the other
    // data.
    EXPECT_EQ(other.Language, LanguageEnglish);
    // Read from the file again, because the login has to save what it took over.
    TKennung reread(second.Folders());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.DataKey, made.DataKey);
}

// Any key the installation may make must survive the trip, DEL included.
TEST_F(Online, EveryDataKeyCharacterReachesTheServer) {
    TempBase base;
    TKennung account(base.Folders());
    account.Create(false, &client_);
    account.LastName = "Keys";
    account.FirstName = "Kim";
    account.EMail = "kim@example.org";
    account.DataKey.clear();
    // Leaves out 0x41 to 0x7A, the letters and the signs between them, so that the key is not full
    // before the loop gets to DEL at 0x7F and the bytes above it. The counter is an int because an
    // unsigned char could never pass 0xFF to end the loop.
    for (int c = 0x20; c <= 0xFF && account.DataKey.size() < data::DataKeyLength; ++c) {
        if (data::IsDataKeyChar(static_cast<unsigned char>(c)) && (c < 0x41 || c > 0x7A)) {
            account.DataKey.push_back(static_cast<char>(c));
        }
    }
    ASSERT_TRUE(account.CreateAccount(client_)) << ReplyText();
    // Fetches the key back from the server, so the comparison does not rest on what the client
    // still had in memory.
    ASSERT_TRUE(FetchAccount(client_, account.Account()));
    EXPECT_EQ(client_.Text(config::param::DataKey), account.DataKey);
}

TEST_F(Online, ChangedDataReachesTheServerAndANewEMailNeedsConfirmingAgain) {
    TempBase base;
    TKennung account = NewAccount(base, "Kurz", "kurz@example.org");
    EXPECT_FALSE(account.RefreshEMailStatus(client_));
    // The running server sees the change made through its database, with no restart.
    ASSERT_EQ(server_.Admin({"confirm-email", account.UserName}), 0);
    EXPECT_TRUE(account.RefreshEMailStatus(client_));

    account.Street = "Weg 1 & \"2\"";
    // Only the case differs, so the address counts as the same one and stays confirmed after the
    // update.
    account.SetEMail("KURZ@example.org");
    ASSERT_TRUE(account.UpdateAccount(client_));
    EXPECT_TRUE(account.RefreshEMailStatus(client_));

    account.SetEMail("lang@example.org");
    ASSERT_TRUE(account.UpdateAccount(client_));
    EXPECT_FALSE(account.RefreshEMailStatus(client_));
    TKennung saved(base.Folders());
    ASSERT_TRUE(saved.Load());
    EXPECT_FALSE(saved.EMailConfirmed) << "a changed status is saved";

    ASSERT_TRUE(FetchAccount(client_, account.Account()));
    EXPECT_EQ(client_.Text(config::param::Street), "Weg 1 & \"2\"");
    EXPECT_EQ(client_.Text(config::param::EMail), "lang@example.org");
}

TEST_F(Online, NicknamesAreUniqueAndOnlyTheirAccountChangesThem) {
    TempBase first, second;
    const TKennung ann = NewAccount(first, "Ann", "ann@example.org");
    const TKennung bob = NewAccount(second, "Bob", "bob@example.org");
    ASSERT_TRUE(RegisterNickname(client_, ann.AccountNo, "Grub", ann.Account()));
    // Has to be kept now, since the next request replaces the reply it is read from.
    const std::int32_t serverId = client_.Int(config::param::ServerId);
    EXPECT_GT(serverId, 0);

    // True only means that the server answered; whether the name was free shows in the sign of
    // ServerId.
    ASSERT_TRUE(RegisterNickname(client_, bob.AccountNo, "GRUB", bob.Account()));
    EXPECT_LE(client_.Int(config::param::ServerId), 0) << "taken regardless of case";
    // Here the request itself fails, because the account number and the credentials do not belong
    // together.
    EXPECT_FALSE(RegisterNickname(client_, ann.AccountNo, "Other", bob.Account()))
        << "another account's credentials";

    ASSERT_TRUE(ChangeNickname(client_, ann.AccountNo, serverId, "Grubby", ann.Account()));
    EXPECT_EQ(client_.Text(config::NickChangedName), config::NickChangedSuccess);
    ASSERT_TRUE(RegisterNickname(client_, bob.AccountNo, "Bobby", bob.Account()));
    ASSERT_TRUE(ChangeNickname(client_, ann.AccountNo, serverId, "bobby", ann.Account()));
    // As with registering, the request succeeds and a value in the reply tells that the name was
    // taken.
    EXPECT_NE(client_.Text(config::NickChangedName), config::NickChangedSuccess);
    // The credentials are Bob's own and valid, but the player behind serverId is Ann's.
    EXPECT_FALSE(ChangeNickname(client_, bob.AccountNo, serverId, "Mine", bob.Account()))
        << "a player of another account";
}

TEST_F(Online, SubmittedScoresComeBackInOrderWithTheNewEntryFound) {
    // The scores below are for level 3 of this group; the last argument is its number of levels.
    ASSERT_EQ(server_.Admin({"add-group", "1", "Der Anfang", "The Beginning", "10"}), 0);
    TempBase base;
    const TKennung account = NewAccount(base, "Scorer", "s@example.org");
    std::vector<data::TUserInfo> players(4);
    const char* nicknames[] = {"Ace", "Bee", "Cee", "Dee"};
    for (std::size_t i = 0; i < players.size(); ++i) {
        ASSERT_TRUE(RegisterNickname(client_, account.AccountNo, nicknames[i], account.Account()));
        players[i].Nickname = nicknames[i];
        players[i].ServerId = client_.Int(config::param::ServerId);
    }
    TSvrHighScores list;
    // Submit is given no group or level, so it depends on this fetch having chosen them.
    ASSERT_TRUE(list.Fetch(client_, 1, 3));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.PredictPlace(650), 1);
    // Submit returns the zero-based position of the new entry in the updated list. The 900 goes in
    // front of the first 700, and the second 700 follows both at position 2.
    EXPECT_EQ(list.Submit(client_, players[0], 700, account.Account()), 0);
    EXPECT_EQ(list.Submit(client_, players[1], 900, account.Account()), 0);
    EXPECT_EQ(list.Submit(client_, players[2], 700, account.Account()), 2)
        << "after the equal score entered first";
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.PredictPlace(650), 4);
    EXPECT_EQ(list.PredictPlace(800), 2);
    // Ends up where it was predicted: position 3 is place 4. The entry before it repeats the 700
    // and shows no place.
    EXPECT_EQ(list.Submit(client_, players[3], 650, account.Account()), 3);
    EXPECT_EQ(list[3].Rank, 4);
    EXPECT_EQ(list[2].Rank, 0);

    TempBase stranger;
    const TKennung other = NewAccount(stranger, "Other", "o@example.org");
    // The refusal gives -1 and leaves the list as it was.
    EXPECT_EQ(list.Submit(client_, players[0], 999, other.Account()), -1)
        << "a player of another account";
    EXPECT_EQ(list.Count(), 4u);

    THTTPClient unreachable("http://127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()) +
                            "/");
    EXPECT_FALSE(list.Fetch(unreachable, 1, 3));
    EXPECT_FALSE(list.Available());
    EXPECT_EQ(list.Count(), 4u) << "a failed fetch keeps the entries";
}

// A level file as the operator publishes it.
void WriteLevelFile(const std::filesystem::path& file, std::int32_t group, std::int32_t level) {
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(config::LevelMarker);
    out.WriteInt(group);
    out.WriteInt(level);
    out.WriteString("level " + std::to_string(level));
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(data::SaveContainer(payload, file, config::ContentPassword));
}

class OnlineTutorial : public Online {
protected:
    // The players are built on the groups, so groups_ has to be declared first.
    OnlineTutorial() : groups_(base_.Folders(), "key"), players_(base_.Folders(), groups_, "key") {
        groups_.StartUp();
        players_.AddPlayer("ANN");
    }
    void Publish(std::int32_t group, std::int32_t level) {
        const auto file = serverFolder_.Path() / data::LevelFileName(group, level);
        WriteLevelFile(file, group, level);
        ASSERT_EQ(server_.Admin({"publish-level", file.string()}), 0);
    }
    TutorialCheck Check() {
        return CheckForNewTutorialLevels(&client_, base_.Folders(), groups_, players_, true);
    }
    // Group 0 is the tutorial; the value is the highest level open to the current player.
    std::int32_t TutorialLevelsOpen() { return players_.CurrentPlayer().FindProgress(0)->MaxLevel; }

    TempBase base_;
    data::TGrpInfos groups_;
    data::TUserInfos players_;
};

TEST_F(OnlineTutorial, FirstStartStoresEveryLevelAndNamesThemInTheMessage) {
    for (std::int32_t level = 1; level <= 12; ++level) Publish(0, level);
    const TutorialCheck check = Check();
    EXPECT_EQ(check.Known, 12);
    ASSERT_TRUE(check.Message);
    // The message gives the range from the first to the last level, padded to three digits.
    EXPECT_EQ(check.Message->Lines[0],
              "The levels 001 to 012 were loaded into the group \"Tutorial\"");
    // The number is also on disk, where the next start finds it.
    EXPECT_EQ(KnownTutorialLevels(base_.Folders()), 12);
    for (std::int32_t level = 1; level <= 12; ++level) {
        EXPECT_TRUE(std::filesystem::exists(base_.Folders().LevelFile(0, level))) << level;
    }
    EXPECT_EQ(TutorialLevelsOpen(), 12);
}

TEST_F(OnlineTutorial, NothingNewWritesNothingAndShowsNothing) {
    Publish(0, 1);
    const auto& opt = base_.Folders().TutorialOptFile();
    // The temporary stream is closed at the end of this statement, so its write cannot disturb the
    // time set next.
    std::ofstream(opt) << "3\n";
    // Newer than anything the server holds.
    std::filesystem::last_write_time(
        opt, std::filesystem::file_time_type::clock::now() + std::chrono::hours(48));
    // Read back instead of reusing the computed time, as the file system may store it with less
    // precision.
    const auto stamp = std::filesystem::last_write_time(opt);
    const TutorialCheck check = Check();
    // The 3 comes from the local file, although the server holds level 1 only, and that level is
    // not fetched.
    EXPECT_EQ(check.Known, 3);
    EXPECT_FALSE(check.Message);
    EXPECT_FALSE(std::filesystem::exists(base_.Folders().LevelFile(0, 1)));
    EXPECT_EQ(std::filesystem::last_write_time(opt), stamp);
    // The player's progress follows the known number even when nothing was downloaded.
    EXPECT_EQ(TutorialLevelsOpen(), 3);
}

TEST_F(OnlineTutorial, OneNewLevelIsNamedAlone) {
    for (std::int32_t level = 1; level <= 13; ++level) Publish(0, level);
    // With 12 levels known, only the thirteenth is new, and the message uses the singular.
    std::ofstream(base_.Folders().TutorialOptFile()) << "12\n";
    const TutorialCheck check = Check();
    EXPECT_EQ(check.Known, 13);
    ASSERT_TRUE(check.Message);
    EXPECT_EQ(check.Message->Lines[0], "The level 013 was loaded into the group \"Tutorial\"");
}

TEST_F(Online, GroupRefreshTakesCountsOfKnownGroupsAndNamesOfNewOnes) {
    ASSERT_EQ(server_.Admin({"add-group", "1", "Der Anfang", "The Beginning", "15"}), 0);
    ASSERT_EQ(server_.Admin({"add-group", "7", "Sieben", "Seven", "30"}), 0);
    TempBase base;
    data::TGrpInfos groups(base.Folders(), "key");
    groups.StartUp();
    ASSERT_TRUE(RefreshGroupsFromServer(client_, groups));
    EXPECT_EQ(groups.Find(1)->LevelCount, 15);
    // The refresh updates groups the client already has; one that exists only on the server is not
    // added.
    EXPECT_EQ(groups.Find(7), nullptr);

    // Storing a level is what brings in its group, with the names taken from the server's list.
    groups.RegisterStoredLevel(7, 2, ServerGroupNames(client_));
    ASSERT_NE(groups.Find(7), nullptr);
    EXPECT_EQ(groups.Find(7)->NameEN, "Seven");
    // The server has no group 8, so the name is made from the number.
    groups.RegisterStoredLevel(8, 1, ServerGroupNames(client_));
    EXPECT_EQ(groups.Find(8)->NameDE, "Gruppe #8") << "a group the server does not know";
}

}  // namespace
}  // namespace grubnik::server
