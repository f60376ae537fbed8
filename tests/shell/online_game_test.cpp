// The game window against the real grubnik-server on a free loopback port: start-up online and
// offline, the account item, nicknames through the player dialog, the global part of a won level
// and the tutorial download at start-up.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <string>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/file_names.h"
#include "data/value_stream.h"
#include "server/account_dialog.h"
#include "server/requests.h"
#include "server/tutorial_download.h"
#include "shell/attempt_end.h"
#include "shell/online_texts.h"
#include "shell/options_dialog.h"
#include "shell/player_dialog.h"
#include "shell/shell_messages.h"
#include "tests/server/game_server_process.h"
#include "tests/shell/shell_test_support.h"

namespace grubnik::shell::test {
namespace {

using server::testing::GameServer;

// Plays through the online side of the game window against a server process started for each test,
// and through the same window when nothing listens at its address. Part of each scene is prepared
// from outside, with admin commands or a second account and its own client; then the window is
// opened on the server's address and driven through its pages and dialogs. Groups and tutorial
// levels must be on the server before Open, because start-up fetches them. Messages go to a
// recorder, and a modal dialog is answered by a callback set before the call that opens it.
bool WasShown(const RecordingPresenter& messages, const QString& title) {
    for (const kit::MessageSpec& spec : messages.Shown) {
        if (spec.Title == title) return true;
    }
    return false;
}

// Fills the account dialog's new-account panel and applies it.
void CreateAccountInDialog(QWidget& dialog) {
    // The cast to a reference throws std::bad_cast if some other dialog has opened, so a wrong
    // dialog ends the test instead of being filled in.
    auto& kennung = dynamic_cast<server::TDlgKennung&>(dialog);
    const auto& ui = kennung.Ui();
    ui.EdtLastName->setText(QStringLiteral("Gräber"));
    ui.EdtFirstName->setText(QStringLiteral("Anna"));
    ui.EdtEMail->setText(QStringLiteral("anna@example.org"));
    kennung.ApplyNew();
}

class OnlineGameTest : public WindowTest {
protected:
    OnlineGameTest() : server_(serverFolder_.Path()) {}
    // The window's connection goes first, or the server waits for it to time out when it stops.
    ~OnlineGameTest() override { window_.reset(); }

    // An account of another installation with its own data key.
    server::TKennung OtherInstallation(const TempFolder& base) {
        const data::Folders folders(base.Path() / "Tessaly" / "");
        // No window is ever opened on this base folder, so its game folders are made by hand.
        EXPECT_TRUE(folders.CreateGameFolders());
        server::TKennung account(folders);
        account.Create(false, nullptr);
        account.LastName = "Other";
        account.FirstName = "Otto";
        account.SetEMail("otto@example.org");
        server::THTTPClient client(server_.Url());
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function that returns an account. After a failure the account is still handed back,
        // and the caller goes on with it.
        EXPECT_TRUE(account.CreateAccount(client));
        return account;
    }

    // Writes a small level file of group 0, the tutorial, and has the server publish it. A failed
    // ASSERT leaves only this helper and not the calling test, which then fails on its own checks
    // as well.
    void PublishTutorialLevel(std::int32_t level) {
        const auto file = serverFolder_.Path() / data::LevelFileName(0, level);
        data::Bytes payload;
        data::ValueWriter out(payload);
        // The fields are read back by position, so the order matters: marker, group, level number,
        // then the content.
        out.WriteString(config::LevelMarker);
        out.WriteInt(0);
        out.WriteInt(level);
        out.WriteString("tutorial " + std::to_string(level));
        ASSERT_TRUE(data::SaveContainer(payload, file, config::ContentPassword));
        ASSERT_EQ(server_.Admin({"publish-level", file.string()}), 0);
    }

    // The folder is declared before the server that runs in it: it exists when the server starts
    // and is removed only after the server object is gone.
    TempFolder serverFolder_;
    GameServer server_;
};

TEST_F(WindowTest, AClosedPortMakesTheRunOfflineAtOnceAndTheAccountItemSaysSo) {
    // The port was free a moment ago, so nothing should be listening there and a connection is
    // refused at once.
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(server::testing::FreeLoopbackPort()) +
        "/grubnik/cmd.php";
    const auto start = std::chrono::steady_clock::now();
    TFrmMain& w = Open(Language::English, SampleLevelDir(), closed);
    // The whole start has to take less than one connection timeout, which shows that the window
    // did not sit waiting for an answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(server::ConnectTimeoutMs));
    EXPECT_FALSE(w.Online());

    w.ShowAccount();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Title, NoServerMessage(Language::English).Title);
    w.userInfoDialog().Prepare(nullptr, Language::English);
    // The next test makes the same call with a server running and gets an enabled panel, so the
    // online state is what decides.
    EXPECT_FALSE(w.userInfoDialog().GlobalPanelEnabled());
}

TEST_F(OnlineGameTest, StartUpOnlineTakesTheServersLevelCountsAndEnablesTheGlobalPanel) {
    // Added before the window opens, since the level counts are taken over during start-up; the 37
    // is then found without any further request.
    ASSERT_EQ(server_.Admin({"add-group", "1", "Der Anfang", "The Beginning", "37"}), 0);
    TFrmMain& w = Open(Language::English, SampleLevelDir(), server_.Url());
    EXPECT_TRUE(w.Online());
    ASSERT_NE(w.groups().Find(1), nullptr);
    EXPECT_EQ(w.groups().Find(1)->LevelCount, 37);
    EXPECT_TRUE(messages.Shown.empty()) << "no tutorial levels, no message";
    w.userInfoDialog().Prepare(nullptr, Language::English);
    EXPECT_TRUE(w.userInfoDialog().GlobalPanelEnabled());
}

TEST_F(OnlineGameTest, TheFirstStartDownloadsTheTutorialAndSaysSo) {
    for (std::int32_t level = 1; level <= 3; ++level) PublishTutorialLevel(level);
    TFrmMain& w = Open(Language::English, SampleLevelDir(), server_.Url());
    ASSERT_EQ(messages.Shown.size(), 1u);
    ASSERT_FALSE(messages.Shown[0].Lines.isEmpty());
    EXPECT_EQ(messages.Shown[0].Lines[0],
              "The levels 001 to 003 were loaded into the group \"Tutorial\"");
    const data::Folders folders(BaseDir() / "Tessaly" / "");
    // Both traces of the download are checked on disk: the number of known tutorial levels and the
    // file of the last one.
    EXPECT_EQ(server::KnownTutorialLevels(folders), 3);
    EXPECT_TRUE(std::filesystem::exists(folders.LevelFile(0, 3)));
    // The window is needed only for what its start-up does; the cast marks the reference as
    // deliberately unused.
    static_cast<void>(w);
}

TEST_F(OnlineGameTest, LoggingInTakesTheAccountsKeyForThePlayersFileAndItsLanguage) {
    TempFolder elsewhere;
    server::TKennung other = OtherInstallation(elsewhere);
    other.Language = server::LanguageGerman;
    server::THTTPClient client(server_.Url());
    // This puts German into the account on the server. The window below starts in English and can
    // learn of the change only by logging in.
    ASSERT_TRUE(other.UpdateAccount(client));

    TFrmMain& w = Open(Language::English, SampleLevelDir(), server_.Url());
    // If both keys were equal from the start, finding the other account's key after the login
    // would prove nothing.
    ASSERT_NE(w.account().DataKey, other.DataKey);
    // BERT is added while the old key is still in use, so he has to survive the change to the new
    // one.
    w.players().AddPlayer("BERT");
    WhenModalOpens([&other](QWidget& dialog) {
        auto& kennung = dynamic_cast<server::TDlgKennung&>(dialog);
        // The dialog is switched to its panel for an existing account before that panel's fields
        // are filled in and applied.
        kennung.ChooseExisting(true);
        kennung.Ui().EdtUserName->setText(QString::fromStdString(other.UserName));
        kennung.Ui().EdtPassword->setText(QString::fromStdString(other.Password));
        kennung.ApplyExisting();
    });
    w.ShowAccount();

    EXPECT_EQ(w.account().AccountNo, other.AccountNo);
    EXPECT_EQ(w.account().DataKey, other.DataKey);
    EXPECT_EQ(w.language(), Language::German);
    data::TUserInfos players(data::Folders(BaseDir() / "Tessaly" / ""), w.groups(), other.DataKey);
    ASSERT_TRUE(players.Load("Users.dat")) << "written again under the account's key";
    EXPECT_NE(players.FindByName("BERT"), nullptr);
}

TEST_F(OnlineGameTest, AWonLevelIsAskedForEnteredAndShownRedInTheGlobalList) {
    ASSERT_EQ(server_.Admin({"add-group", "1", "Der Anfang", "The Beginning", "10"}), 0);
    TempFolder elsewhere;
    const server::TKennung other = OtherInstallation(elsewhere);
    server::THTTPClient client(server_.Url());
    ASSERT_TRUE(server::RegisterNickname(client, other.AccountNo, "Champ", other.Account()));
    // The new nickname's id on the server is read from the client right after the registration,
    // before the client is used for the next request. Scores are submitted under this id.
    const std::int32_t champ = client.Int(config::param::ServerId);
    // A million points keep Champ ahead of what the scripted solution earns, so ANNA's entry must
    // come second.
    ASSERT_TRUE(server::SubmitScore(client, 1, 1, 1000000, champ, server::LocalTimestampNow(),
                                    other.Account()));

    TFrmMain& w = Open(Language::English, SampleLevelDir(), server_.Url());
    data::TUserInfo& anna = w.players().AddPlayer("ANNA");
    // No account yet: the dialog asks, and the account dialog creates one.
    TDlgUserInfo& dialog = w.userInfoDialog();
    dialog.Prepare(&anna, Language::English);
    dialog.SetNicknameText(QStringLiteral("Digger"));
    // One TryApply does it all: it asks about the missing account, opens the account dialog, which
    // this callback completes, and then registers the nickname. That is why an account number and
    // a server id are both there afterwards. The callback must be in place before the call, as the
    // dialog opens inside it.
    WhenModalOpens(CreateAccountInDialog);
    ASSERT_TRUE(dialog.TryApply());
    EXPECT_TRUE(WasShown(messages, AccountQuestion(Language::English).Title));
    EXPECT_GT(w.account().AccountNo, 0);
    EXPECT_GT(anna.ServerId, 0);
    EXPECT_EQ(anna.Nickname, "Digger");
    // Cleared so that the messages examined after the level belong to the win and not to the
    // dialog above.
    messages.Shown.clear();

    w.ShowPage(Page::Menue);
    w.menu().PBMenuePaint();
    PlayScript(test::FirstLevelSolution());
    w.PlaySelectedLevel();

    const kit::MessageSpec question = GlobalEntryQuestion(w.world().Score, 2, Language::English);
    // This has to be an ASSERT: it also makes sure that the list of messages is not empty, and
    // calling back on an empty one is undefined.
    ASSERT_TRUE(WasShown(messages, question.Title));
    EXPECT_EQ(messages.Shown.back().Lines, question.Lines) << "predicted place 2";
    ASSERT_EQ(w.CurrentPage(), Page::HighScores);
    // The rank counts from 0 and the place in the question from 1, so rank 1 and place 2 are the
    // same row: one better entry stands before it.
    EXPECT_EQ(w.GlobalRank(), 1);
    const auto& rows = w.highScorePage().GlobalRowsShown();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Champ");
    EXPECT_EQ(rows[0].Colour, RowColour::Green);
    EXPECT_EQ(rows[1].Name, "Digger");
    EXPECT_EQ(rows[1].Score, w.world().Score);
    EXPECT_EQ(rows[1].Colour, RowColour::Red);

    // Shown again for the level just won the entry stays new; once forgotten, the list is
    // fetched anew and the player's row is only his own.
    w.ShowHighScores(1, 1);
    const auto& again = w.highScorePage().GlobalRowsShown();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].Colour, RowColour::Red) << "still the level just won";
    w.ForgetNewEntries();
    w.ShowHighScores(1, 1);
    // The colours tell three cases apart: red for an entry just made, lime for an older one of the
    // player's own, green for somebody else's.
    EXPECT_EQ(w.highScorePage().GlobalRowsShown()[1].Colour, RowColour::Lime);
    w.ShowHighScores(1, 2);
    EXPECT_TRUE(w.highScorePage().GlobalRowsShown().empty())
        << "an empty list, not the unavailable row";
}

TEST_F(OnlineGameTest, OnlyAPlaceBelow100IsAskedForAndOnlyAYesOrAutoSubmitEntersIt) {
    ASSERT_EQ(server_.Admin({"add-group", "1", "Der Anfang", "The Beginning", "10"}), 0);
    TempFolder elsewhere;
    const server::TKennung account = OtherInstallation(elsewhere);
    server::THTTPClient client(server_.Url());
    ASSERT_TRUE(server::RegisterNickname(client, account.AccountNo, "Champ", account.Account()));
    const std::int32_t champ = client.Int(config::param::ServerId);
    // 98 entries of 1000 and one of 100: 500 would take place 99, 50 place 100.
    for (int i = 0; i < 99; ++i) {
        ASSERT_TRUE(server::SubmitScore(client, 1, 1, i < 98 ? 1000 : 100, champ,
                                        server::LocalTimestampNow(), account.Account()));
    }
    // Digger is registered under the same account as Champ: an account can hold more than one
    // nickname, each with its own id.
    ASSERT_TRUE(server::RegisterNickname(client, account.AccountNo, "Digger", account.Account()));
    data::TUserInfo player;
    player.Nickname = "Digger";
    player.ServerId = client.Int(config::param::ServerId);
    struct Case {
        std::int32_t Score;
        bool AutoSubmit;
        std::int32_t ServerId;
        bool Answer;
        std::int32_t AskedPlace;  // 0: not asked
        bool Entered;
    };
    // The order of the cases counts, because the server keeps what they enter. The refused 500
    // leaves the list as it was, so the later 500 is asked about with the same place 99. Once that
    // one is entered, 600 still has only the 98 entries of 1000 before it and takes place 99
    // again, this time without a question.
    const Case cases[] = {
        {50, false, player.ServerId, true, 0, false},  // place 100
        {500, false, player.ServerId, false, 99, false},
        {500, false, 0, true, 0, false},  // no nickname on the server: nothing to ask
        {500, false, player.ServerId, true, 99, true},
        {600, true, player.ServerId, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Score);
        player.AutoSubmit = c.AutoSubmit;
        // Each case works on its own copy of the player and its own list, so that only the server
        // carries anything over from one case to the next.
        data::TUserInfo asking = player;
        asking.ServerId = c.ServerId;
        // Places start at 1, so a 0 that is still here after the call shows that the question was
        // never asked.
        std::int32_t asked = 0;
        server::TSvrHighScores list;
        const std::int32_t row =
            EnterGlobalScore(client, list, asking, 1, 1, c.Score, account.Account(),
                             [&asked, &c](std::int32_t place) {
                                 asked = place;
                                 return c.Answer;
                             });
        EXPECT_EQ(asked, c.AskedPlace);
        // A negative row means that nothing was entered; otherwise it is the index of the new
        // entry in the list, which is used just below.
        EXPECT_EQ(row >= 0, c.Entered);
        if (row >= 0) {
            EXPECT_EQ(list[static_cast<std::size_t>(row)].Score, c.Score);
        }
    }
}

TEST_F(OnlineGameTest, ANicknameIsRegisteredOnceThenChangedAndATakenOneRefused) {
    TempFolder elsewhere;
    const server::TKennung other = OtherInstallation(elsewhere);
    server::THTTPClient client(server_.Url());
    ASSERT_TRUE(server::RegisterNickname(client, other.AccountNo, "Champ", other.Account()));

    TFrmMain& w = Open(Language::German, SampleLevelDir(), server_.Url());
    // This is the window's own account and not a copy. Creating it through the test's client gives
    // the window an account, so the dialog has no reason to ask for one.
    server::TKennung& account = w.account();
    account.LastName = "Gräber";
    account.FirstName = "Anna";
    account.SetEMail("anna@example.org");
    ASSERT_TRUE(account.CreateAccount(client));
    data::TUserInfo& anna = w.players().AddPlayer("ANNA");
    TDlgUserInfo& dialog = w.userInfoDialog();
    // The dialog is prepared again from the player for each attempt, so every try starts from what
    // is stored and not from the text of the last one.
    const auto applyNickname = [&](const char* nickname) {
        dialog.Prepare(&anna, Language::German);
        dialog.SetNicknameText(QString::fromUtf8(nickname));
        return dialog.TryApply();
    };

    ASSERT_TRUE(applyNickname("Digger"));
    const std::int32_t serverId = anna.ServerId;
    EXPECT_GT(serverId, 0);
    EXPECT_FALSE(applyNickname("CHAMP")) << "taken, whatever the case";
    // One message in all: the refusal brought it, and the successful registration before it
    // brought none.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Title, "Doppelter Nickname!");
    EXPECT_EQ(anna.Nickname, "Digger");
    ASSERT_TRUE(applyNickname("Grabber"));
    EXPECT_EQ(anna.Nickname, "Grabber");
    EXPECT_EQ(anna.ServerId, serverId) << "changed, not registered anew";
    // A single space counts as no nickname, and the attempt fails even though the player already
    // has one.
    EXPECT_FALSE(applyNickname(" ")) << "Apply stays disabled without a nickname";
}

TEST_F(WindowTest, TheOptionsDialogsLanguageIsKeptInTheAccountRecord) {
    TFrmMain& w = Open(Language::German);
    WhenModalOpens([](QWidget& dialog) {
        auto& options = dynamic_cast<TDlgOptionen&>(dialog);
        OptionsChoice choice = options.Choice();
        choice.Lang = Language::English;
        options.SetChoice(choice);
        // The button itself is clicked, so its connection to the dialog is tested too. findChild
        // goes by the object name and returns null if no button has it.
        options.findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
    });
    w.ShowOptions();
    EXPECT_EQ(w.language(), Language::English);
    // A second account object reads the record from disk while the window is still open, so the
    // language must have been saved by OK and not by closing.
    server::TKennung reread(data::Folders(BaseDir() / "Tessaly" / ""));
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(reread.English());
    // Saving the language must leave the data key alone: the players' file is written under it and
    // has to stay readable.
    EXPECT_EQ(reread.DataKey, w.account().DataKey);
}

}  // namespace
}  // namespace grubnik::shell::test
