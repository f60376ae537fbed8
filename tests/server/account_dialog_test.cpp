// The account dialog on Qt's offscreen platform: what it offers with and without an account,
// its enabling rules, and its messages on failure and on success against the real server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <vector>

#include "game_server_process.h"
#include "server/account_dialog.h"
#include "server_test_support.h"

namespace grubnik::server {
namespace {

using testing::FreeLoopbackPort;
using testing::TempBase;

// Each test builds a TDlgKennung over the fixture's account, an HTTP client and a Recorder, works
// its widgets or calls its Apply methods, and then reads back widget states, account fields and
// message titles. The application object has to exist before the first widget; being a function
// static, it is made once and shared by the tests. Its argc and argv are static as well, because
// QApplication keeps referring to them. A platform already set in the environment wins over the
// offscreen one.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test_server_ui";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// Takes the place of message boxes: it notes the title and answers at once, so no modal window
// holds up a test.
class Recorder final : public kit::MessagePresenter {
public:
    kit::MessageAnswer Show(QWidget* /*parent*/, const kit::MessageSpec& spec) override {
        Titles.push_back(spec.Title);
        return {0, false};
    }
    std::vector<QString> Titles;
};

// The order of the members matters: account_ is built from the folders of base_. The client points
// at a port nobody listens on, so its requests fail without a server.
class AccountDialog : public ::testing::Test {
protected:
    AccountDialog() : account_(base_.Folders()) {
        App();
        account_.Create(false, nullptr);
    }
    TempBase base_;
    TKennung account_;
    Recorder messages_;
    THTTPClient unreachable_{"http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/"};
};

TEST_F(AccountDialog, WithoutAnAccountBothChoicesAreOpenAndApplyNeedsTheRequiredFields) {
    TDlgKennung dialog(account_, unreachable_, messages_);
    const auto& ui = dialog.Ui();
    EXPECT_TRUE(ui.RBExisting->isEnabled());
    EXPECT_TRUE(ui.RBNew->isChecked());
    EXPECT_EQ(ui.RBNew->text(), "Register a new account:");
    EXPECT_FALSE(ui.PnExisting->isEnabled());
    EXPECT_FALSE(ui.BtnApplyNew->isEnabled());
    ui.EdtLastName->setText("Ann");
    // Last name, first name and e-mail are all filled in now, but the first name holds only
    // spaces, which keeps the button disabled.
    ui.EdtFirstName->setText("  ");
    ui.EdtEMail->setText("a@example.org");
    EXPECT_FALSE(ui.BtnApplyNew->isEnabled()) << "blanks do not count";
    ui.EdtFirstName->setText("Bea");
    EXPECT_TRUE(ui.BtnApplyNew->isEnabled());

    ui.RBExisting->setChecked(true);
    EXPECT_TRUE(ui.PnExisting->isEnabled());
    EXPECT_FALSE(ui.PnNew->isEnabled());
    // The three fields are still filled in; the button is off because the other choice is
    // selected.
    EXPECT_FALSE(ui.BtnApplyNew->isEnabled());
    ui.EdtUserName->setText("u1");
    EXPECT_FALSE(ui.BtnApplyExisting->isEnabled());
    ui.EdtPassword->setText("secret");
    EXPECT_TRUE(ui.BtnApplyExisting->isEnabled());
    EXPECT_EQ(ui.EdtPassword->echoMode(), QLineEdit::Password);
}

TEST_F(AccountDialog, WithAnAccountOnlyItsDataCanChangeInEitherLanguage) {
    account_.UserName = "u1";
    // The record keeps one byte per character, here 0xFC for the umlaut, while the widget holds
    // Unicode text.
    account_.LastName = "M\xFCller";
    TDlgKennung dialog(account_, unreachable_, messages_);
    const auto& ui = dialog.Ui();
    EXPECT_FALSE(ui.RBExisting->isEnabled());
    EXPECT_FALSE(ui.RBNew->isEnabled());
    EXPECT_TRUE(ui.PnNew->isEnabled());
    EXPECT_EQ(ui.EdtLastName->text(), QString::fromUtf8("M\u00fcller"));
    EXPECT_EQ(ui.RBNew->text(), "Change account data:");
    ui.RBDeutsch->setChecked(true);
    EXPECT_EQ(ui.RBNew->text(), QString::fromUtf8("Angaben zur Kennung \u00e4ndern:"));
    EXPECT_EQ(ui.BtnApplyNew->text(), QString::fromUtf8("\u00dcbernehmen"));
    EXPECT_EQ(account_.Language, LanguageEnglish) << "the dialog's language is its own";
    EXPECT_EQ(dialog.windowTitle(), "Server-Account:");
}

TEST_F(AccountDialog, FailedRequestsTellTheUserAndKeepTheTypedData) {
    TDlgKennung dialog(account_, unreachable_, messages_);
    const auto& ui = dialog.Ui();
    ui.EdtLastName->setText(" M\u00fcller ");
    ui.EdtFirstName->setText("Ann");
    ui.EdtEMail->setText("ann@example.org");
    dialog.ApplyNew();
    // The typed values are trimmed and copied into the account before the request goes out, so
    // they outlast its failure; the account number stays 0.
    EXPECT_EQ(account_.LastName, "M\xFCller");
    EXPECT_EQ(account_.AccountNo, 0);
    dialog.ChooseExisting(true);
    ui.EdtUserName->setText("u1");
    ui.EdtPassword->setText("wrong");
    dialog.ApplyExisting();
    // One message per failed request, in the order of the two calls.
    EXPECT_EQ(messages_.Titles, (std::vector<QString>{"Error creating account!", "Error!"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(AccountDialog, ANewAccountIsCreatedOnTheServerAndAnnounced) {
    // Declared before the server, so the folder with the database is still there when the server
    // is stopped.
    TempBase serverFolder;
    testing::GameServer server(serverFolder.Path());
    THTTPClient client(server.Url());
    // Generated keys may hold DEL, which the server refuses for now (a test of its own shows it).
    account_.DataKey = std::string(64, 'k');
    TDlgKennung dialog(account_, client, messages_);
    const auto& ui = dialog.Ui();
    ui.EdtLastName->setText("Ann");
    ui.EdtFirstName->setText("Bea");
    ui.EdtEMail->setText("ann@example.org");
    ui.CBInfoMails->setChecked(false);
    dialog.ApplyNew();
    EXPECT_EQ(messages_.Titles, (std::vector<QString>{"Create new account:"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_GT(account_.AccountNo, 0);
    EXPECT_FALSE(account_.InfoMails);
    // A second record on the same folders reads the file, which shows that the account was saved
    // and not just changed in memory.
    TKennung saved(base_.Folders());
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.UserName, account_.UserName);
}

}  // namespace
}  // namespace grubnik::server
