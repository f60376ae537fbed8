// The local half of the player-information dialog: what the name field keeps, when Apply may be
// pressed, the duplicate-name message, and new and renamed players in the players file.
#include "shell/player_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include <memory>

#include "data/folders.h"
#include "data/groups.h"
#include "data/players.h"
#include "tests/data/test_support.h"
#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

// Checks the name rules as plain functions first, then the dialog against a real players file in a
// temporary folder. A dialog test calls Prepare with a player to edit, or null for a new one, then
// SetNameText for the typing and TryApply for the button; TryApply checks the name, changes the
// player list and saves it. The fixture starts with ANNA and CARL behind a placeholder entry,
// hence the count of 3. The same key goes to the fixture's stores and to Reloaded, which has to
// read what they wrote.
constexpr const char* DataKey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#";

TEST(PlayerNameRules, TheNameFieldKeepsAcceptedCharactersInUpperCase) {
    struct Case {
        const char* Typed;
        const char* Kept;
    };
    // Letters, umlauts, digits, spaces, hyphens and full stops stay; other characters are dropped,
    // not replaced. The ß goes too, although Qt's upper-casing would turn it into "SS".
    const Case cases[] = {
        {"anna", "ANNA"},
        {"Jo-Jo 2.", "JO-JO 2."},
        {"äöü ÄÖÜ", "ÄÖÜ ÄÖÜ"},
        {"a_b!c?d/ß€", "ABCD"},
        {"abcdefghijklmnop", "ABCDEFGHIJKL"},  // 12 characters at most
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterNameText(QString::fromUtf8(c.Typed), MaxPlayerNameLength, true),
                  QString::fromUtf8(c.Kept))
            << c.Typed;
    }
    // The nickname keeps its case and up to 20 characters.
    EXPECT_EQ(
        FilterNameText(QStringLiteral("Nick_Name-with-many-letters"), MaxNicknameLength, false),
        QStringLiteral("NickName-with-many-l"));
}

TEST(PlayerNameRules, ApplyNeedsANameAndANicknameOnlyForRealGlobalLists) {
    struct Case {
        const char* Name;
        bool PanelEnabled;
        bool Checked;
        const char* Nickname;
        bool Allowed;
    };
    // The name must hold more than spaces. A nickname is needed as well when the panel is enabled
    // and the box is checked; with the panel disabled the check mark has no effect.
    const Case cases[] = {
        {"", false, true, "", false},      {"   ", false, false, "", false},
        {"ANNA", false, true, "", true},  // offline: no nickname can be asked for
        {"ANNA", true, true, "  ", false}, {"ANNA", true, true, "Nick", true},
        {"ANNA", true, false, "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyAllowed(QString::fromUtf8(c.Name), c.PanelEnabled, c.Checked,
                               QString::fromUtf8(c.Nickname)),
                  c.Allowed)
            << '"' << c.Name << "\" panel " << c.PanelEnabled << c.Checked;
    }
}

class PlayerDialogTest : public ::testing::Test {
protected:
    PlayerDialogTest()
        : folders_(temp_.Path() / "Tessaly" / ""),
          groups_(folders_, DataKey),
          players_(folders_, groups_, DataKey) {
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(folders_.CreateGameFolders());
        groups_.StartUp();
        players_.AddPlayer("ANNA");
        players_.AddPlayer("CARL");
    }

    // The players file as the next start reads it.
    std::unique_ptr<data::TUserInfos> Reloaded() {
        // A new object with the same folders and key sees what was saved, not what players_ still
        // holds in memory.
        auto reloaded = std::make_unique<data::TUserInfos>(folders_, groups_, DataKey);
        EXPECT_TRUE(reloaded->Load("Users.dat"));
        return reloaded;
    }

    QApplication& app_ = test::App();  // before any widget member
    // The order of these members matters: each of the stores is built from the ones above it, and
    // the temporary folder is destroyed after them.
    data::testing::TempFolder temp_;
    data::Folders folders_;
    data::TGrpInfos groups_;
    data::TUserInfos players_;
    test::RecordingPresenter messages_;
    TDlgUserInfo dialog_{players_, messages_, nullptr};
};

TEST_F(PlayerDialogTest, ANameOfAnotherPlayerInAnyCaseIsRefusedWithTheMessage) {
    for (const Language language : {Language::German, Language::English}) {
        messages_.Shown.clear();
        dialog_.Prepare(nullptr, language);
        dialog_.SetNameText(QStringLiteral(" anna "));
        // A duplicate does not disable Apply; it is found when TryApply runs, which compares the
        // trimmed, upper-case name, so " anna " is reported as "ANNA".
        EXPECT_TRUE(dialog_.ApplyEnabled());
        EXPECT_FALSE(dialog_.TryApply());
        ASSERT_EQ(messages_.Shown.size(), 1U);
        const kit::MessageSpec& message = messages_.Shown[0];
        if (language == Language::German) {
            EXPECT_EQ(message.Title, "Doppelter Name!");
            // The name stands in the second line in German and in the first in English. value()
            // gives an empty string for a missing line, so a short message fails the check without
            // a crash.
            EXPECT_EQ(message.Lines.value(1), "\"ANNA\"");
        } else {
            EXPECT_EQ(message.Title, "Name already exists!");
            EXPECT_EQ(message.Lines.value(0), "The player name \"ANNA\" already exists!");
        }
    }
    EXPECT_EQ(players_.Count(), 3U);  // the placeholder and the two players
    // Editing CARL into ANNA's name is refused as well; keeping his own name is not.
    dialog_.Prepare(players_.FindByName("CARL"), Language::German);
    dialog_.SetNameText(QStringLiteral("Anna"));
    EXPECT_FALSE(dialog_.TryApply());
    // "carl" becomes CARL, which the list does contain, but as the player being edited; the
    // duplicate check has to leave him out.
    dialog_.SetNameText(QStringLiteral("carl"));
    EXPECT_TRUE(dialog_.TryApply());
}

TEST_F(PlayerDialogTest, AnEmptyNameCannotBeApplied) {
    dialog_.Prepare(nullptr, Language::English);
    EXPECT_FALSE(dialog_.ApplyEnabled());
    dialog_.SetNameText(QStringLiteral("  "));
    EXPECT_FALSE(dialog_.ApplyEnabled());
    // TryApply tests the name itself and does not rely on the button being disabled.
    EXPECT_FALSE(dialog_.TryApply());
    EXPECT_EQ(players_.Count(), 3U);
}

TEST_F(PlayerDialogTest, ANewPlayerIsAddedMadeCurrentAndSaved) {
    dialog_.Prepare(nullptr, Language::German);
    dialog_.SetNameText(QString::fromUtf8("bärbel"));
    ASSERT_TRUE(dialog_.TryApply());
    EXPECT_TRUE(messages_.Shown.empty());
    EXPECT_EQ(players_.Count(), 4U);
    const data::TUserInfo& added = players_.CurrentPlayer();
    EXPECT_EQ(added.Name, "B\xC4RBEL");  // code page 1252
    EXPECT_TRUE(added.GlobalLists);
    EXPECT_FALSE(added.AutoSubmit);
    // Finding the stored \xC4 by \xE4 shows that the lookup ignores case for umlauts too, not just
    // for ASCII letters.
    EXPECT_NE(Reloaded()->FindByName("b\xE4rbel"), nullptr);
}

TEST_F(PlayerDialogTest, RenamingKeepsTheNameOrderAndTheCurrentPlayer) {
    data::TUserInfo* anna = players_.FindByName("ANNA");
    players_.SetCurrent(1);  // ANNA, after the placeholder "????"
    ASSERT_EQ(&players_.CurrentPlayer(), anna);
    dialog_.Prepare(anna, Language::English);
    dialog_.SetNameText(QStringLiteral("zora"));
    ASSERT_TRUE(dialog_.TryApply());
    // Compared by address: the rename must change the existing object and keep it current although
    // its place in the name order moves. Other code may still hold the pointer.
    EXPECT_EQ(&players_.CurrentPlayer(), anna);
    EXPECT_EQ(anna->Name, "ZORA");
    EXPECT_EQ(players_.FindByName("zora"), anna);
    EXPECT_NE(players_.FindByName("carl"), nullptr);
    EXPECT_EQ(players_.FindByName("anna"), nullptr);
    EXPECT_EQ(players_.ByName(players_.Count() - 1).Name, "ZORA");
    EXPECT_EQ(Reloaded()->CurrentPlayer().Name, "ZORA");
}

TEST_F(PlayerDialogTest, CancelChangesNothing) {
    // Queued first, because Open blocks until the dialog is closed.
    QTimer::singleShot(0, &dialog_, [this] {
        dialog_.SetNameText(QStringLiteral("DORA"));
        dialog_.findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
    });
    EXPECT_FALSE(dialog_.Open(nullptr, Language::German));
    EXPECT_EQ(players_.Count(), 3U);
    EXPECT_EQ(players_.FindByName("DORA"), nullptr);
}

TEST_F(PlayerDialogTest, TheGlobalListControlsAreShownButDisabled) {
    dialog_.Prepare(players_.FindByName("CARL"), Language::English);
    auto* panel = dialog_.findChild<QWidget*>(QStringLiteral("PnGlobal"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_EQ(dialog_.windowTitle(), "Player info:");
    EXPECT_EQ(dialog_.findChild<QPushButton*>(QStringLiteral("BtnApply"))->text(), "Apply");
}

}  // namespace
}  // namespace grubnik::shell
