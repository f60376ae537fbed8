// The window around the menu: the first run, a won level with its local entry, the options
// dialog's effect on the language, and the keys reaching the pages.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>

#include <filesystem>

#include "data/data_key.h"
#include "data/high_scores.h"
#include "shell/attempt_end.h"
#include "shell/options_dialog.h"
#include "shell/player_dialog.h"
#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

namespace fs = std::filesystem;

// Runs the main window through whole user journeys and checks both the page it shows and the files
// it leaves under the test's base folder. Open gives a window in a language, a modal dialog is
// answered by a callback set before the call that opens it, and the moves of a level are scripted
// before it is played. The files outlive the window: tests that loop over cases drop the window
// and then delete the folder, while the damaged-file test needs them to last from one start to the
// next.
class MainWindowTest : public test::WindowTest {};

// With GRUBNIK_SCREENSHOT_DIR set, the pages a test reaches are saved there for the docs.
void SaveScreenshot(QWidget& widget, const char* name) {
    const QString dir = qEnvironmentVariable("GRUBNIK_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // Pending layout and paint events are handled first, so that the picture shows the page as it
    // now stands.
    QApplication::processEvents();
    // save does not create folders, so the test fails here when the folder named by the variable
    // does not exist.
    EXPECT_TRUE(widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

TEST_F(MainWindowTest, AFirstRunShowsTheHelpPageAndLeavingItAsksForTheFirstPlayer) {
    struct Case {
        Language Lang;
        Page Help;
        int LeaveKey;
        bool Release;
    };
    for (const Case& c : {Case{Language::German, Page::InfosDeu, Qt::Key_Escape, true},
                          Case{Language::English, Page::InfosEng, Qt::Key_Return, false}}) {
        TFrmMain& w = Open(c.Lang);
        EXPECT_EQ(w.CurrentPage(), c.Help);
        EXPECT_TRUE(messages.Shown.empty());
        EXPECT_TRUE(fs::is_directory(BaseDir() / "Tessaly" / "Grubnik" / "Level"));
        QString dialogName;
        // Set before the key is sent: the dialog opens and closes while that key is being handled,
        // and the name it leaves behind is checked right after.
        test::WhenModalOpens([&](QWidget& dialog) {
            dialogName = dialog.metaObject()->className();
            w.userInfoDialog().SetNameText(QStringLiteral("anna"));
            if (w.userInfoDialog().TryApply()) static_cast<QDialog&>(dialog).accept();
        });
        // Escape is sent as a release alone and Return as a full click, so the first case shows
        // that letting go of Escape is enough to leave the page.
        c.Release ? QTest::keyRelease(&w, static_cast<Qt::Key>(c.LeaveKey))
                  : QTest::keyClick(&w, static_cast<Qt::Key>(c.LeaveKey));
        EXPECT_EQ(dialogName, "grubnik::shell::TDlgUserInfo");
        EXPECT_EQ(w.CurrentPage(), Page::Menue);
        EXPECT_EQ(w.menu().SelectedItem(), item::Name);
        EXPECT_EQ(w.menu().ItemText(item::Name), "NAME: ANNA");
        EXPECT_TRUE(w.menu().RealPlayer());
        // The window goes before its folder. A window saves its players when it closes, and a file
        // written after the deletion would keep the next case from being a first run.
        window_.reset();
        fs::remove_all(BaseDir() / "Tessaly");
    }
}

TEST_F(MainWindowTest, ADamagedPlayersFileIsReplacedByItsBackupWithOneMessage) {
    Open(Language::English).players().AddPlayer("ANNA");
    Open(Language::English);  // the previous window saved ANNA; this start backs her up
    EXPECT_TRUE(messages.Shown.empty());
    window_.reset();
    const fs::path users = BaseDir() / "Tessaly" / "Grubnik" / "Data" / "Users.dat";
    // Half a file is still there but no longer whole, so this start takes the path for damage and
    // not the one for a first run.
    fs::resize_file(users, fs::file_size(users) / 2);
    TFrmMain& w = Open(Language::English);
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Title, "Error!");
    EXPECT_EQ(messages.Shown[0].Lines.front(), "The file with the latest scores and");
    EXPECT_EQ(w.CurrentPage(), Page::Menue);
    EXPECT_EQ(w.menu().ItemText(item::Name), "NAME: ANNA");
    // With the player recovered the menu starts on the play item; after a first run it stands on
    // the name.
    EXPECT_EQ(w.menu().SelectedItem(), item::Spielen);
}

TEST_F(MainWindowTest, WithoutAPlayerTheMenuKeysSkipTheGreyItems) {
    TFrmMain& w = Open(Language::English);
    w.ShowPage(Page::Menue);
    w.menu().SelectItem(item::Name);
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(w.menu().SelectedItem(), item::Infos);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.CurrentPage(), Page::InfosEng);
}

TEST_F(MainWindowTest, WinningTheChosenLevelOpensTheNextAndShowsTheNewEntryRed) {
    TFrmMain& w = Open(Language::English);
    data::TUserInfo& bert = w.players().AddPlayer("BERT");
    // BERT's 500 is in the list of level 2, the level ANNA moves on to by winning level 1. That
    // list later has exactly one row, and it must be green although ANNA has just made a new entry
    // elsewhere.
    EnterLocalScore(w.localScores(), bert, 1, 2, 500);
    data::TUserInfo& anna = w.players().AddPlayer("ANNA");
    w.ShowPage(Page::Menue);
    w.menu().PBMenuePaint();
    PlayScript(test::FirstLevelSolution());
    w.PlaySelectedLevel();

    EXPECT_EQ(anna.CurrentLevel(), 2);
    EXPECT_EQ(anna.MaxLevel(), 2);
    EXPECT_EQ(w.menu().ItemText(item::Level), "LEVEL: 002/002");
    ASSERT_EQ(w.CurrentPage(), Page::HighScores);
    // Ranks count from 0, so this is first place; -1 means that there is no new entry.
    EXPECT_EQ(w.LocalRank(), 0);
    const auto& rows = w.highScorePage().LocalRowsShown();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Colour, RowColour::Red);
    EXPECT_EQ(rows[0].Name, "ANNA");
    // The expected score is read from the world just played, so the test holds no fixed number
    // that would change with the scoring rules.
    EXPECT_EQ(rows[0].Score, w.world().Score);
    EXPECT_EQ(w.highScorePage().LBLokal()->count(), 1);
    const auto& global = w.highScorePage().GlobalRowsShown();
    ASSERT_EQ(global.size(), 1u);
    // This is the row for an unavailable list. An empty list fetched from a server has no rows at
    // all.
    EXPECT_FALSE(global[0].HasEntry);
    EXPECT_EQ(global[0].Text, "???");
    SaveScreenshot(w, "high-scores.png");

    // Both files were written, under the account's data key: the progress and the list of the
    // level that was won.
    const std::string& key = w.account().DataKey;
    ASSERT_EQ(key.size(), data::DataKeyLength);
    // New objects read the files while the window is still open, so this checks what has reached
    // the disk by now and not what closing would write.
    data::TUserInfos players(data::Folders(BaseDir() / "Tessaly" / ""), w.groups(), key);
    ASSERT_TRUE(players.Load("Users.dat"));
    EXPECT_EQ(players.FindByName("ANNA")->CurrentLevel(), 2);
    data::THighScores scores(data::Folders(BaseDir() / "Tessaly" / ""), players, key);
    scores.Select(1, 1);
    EXPECT_EQ(scores.Count(), 1u);

    // Return leaves the page. The list of the level the player moved on to has no new row.
    QTest::keyClick(w.highScorePage().LBLokal(), Qt::Key_Return);
    EXPECT_EQ(w.CurrentPage(), Page::Menue);
    w.ShowCurrentHighScores();
    ASSERT_EQ(w.highScorePage().LocalRowsShown().size(), 1u);
    EXPECT_EQ(w.highScorePage().LocalRowsShown()[0].Colour, RowColour::Green);
    // Choosing another level forgets the new entry.
    w.menu().ChangeLevel(-1);
    EXPECT_EQ(w.LocalRank(), -1);
    w.ShowPage(Page::Menue);
    w.menu().SelectItem(item::Spielen);
    SaveScreenshot(w, "menu.png");
}

TEST_F(MainWindowTest, OptionsChangeTheLanguageOnlyWithOk) {
    for (const bool ok : {false, true}) {
        TFrmMain& w = Open(Language::German);
        w.players().AddPlayer("ANNA");
        test::WhenModalOpens([&](QWidget& dialog) {
            OptionsChoice choice = w.optionsDialog().Choice();
            choice.Lang = Language::English;
            // The new language is chosen in both passes; they differ only in how the dialog is
            // closed.
            w.optionsDialog().SetChoice(choice);
            ok ? static_cast<QDialog&>(dialog).accept() : static_cast<QDialog&>(dialog).reject();
        });
        w.ShowOptions();
        EXPECT_EQ(w.language(), ok ? Language::English : Language::German);
        EXPECT_EQ(w.menu().ItemText(item::Spielen), ok ? "PLAY" : "SPIELEN");
        // OK writes the players' file at once. After Cancel there is none, although ANNA was
        // added, because the window has not been closed yet and so has not saved.
        EXPECT_EQ(fs::exists(BaseDir() / "Tessaly" / "Grubnik" / "Data" / "Users.dat"), ok);
        window_.reset();
        fs::remove_all(BaseDir() / "Tessaly");
    }
}

}  // namespace
}  // namespace grubnik::shell
