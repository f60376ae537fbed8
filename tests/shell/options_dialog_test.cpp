// The options dialog through its modal entry point: Cancel keeps the language and every sound
// choice, OK stores what the buttons say, and the rows follow the sound switch.
#include "shell/options_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

// Runs the options dialog through its blocking OpenOptions call, then checks the language and
// sound options that were passed in by reference. OpenAndPress queues the clicks, enters the modal
// loop and hands back the dialog's answer, so whatever a test wants to see of the open dialog has
// to be read inside its click callback. Controls are found by object name, which ties the tests to
// the names set in the dialog.
class OptionsDialogTest : public ::testing::Test {
protected:
    // Runs `clicks` once the modal loop is running, then presses `button`.
    bool OpenAndPress(Language& language, data::SoundOptions& sound, const char* button,
                      const std::function<void()>& clicks = {}) {
        // Queued before OpenOptions, because that call blocks; the timer fires once the modal loop
        // handles events. The clicks come before the button because pressing it ends the dialog.
        QTimer::singleShot(0, &dialog, [this, button, clicks] {
            if (clicks) clicks();
            Button<QPushButton>(button)->click();
        });
        return dialog.OpenOptions(language, sound);
    }
    template <typename T>
    T* Button(const char* name) {
        auto* button = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    void Click(const char* name) { Button<QRadioButton>(name)->click(); }

    // Members are built in declaration order, and a QWidget cannot be built before the
    // QApplication exists.
    QApplication& app_ = test::App();  // before any widget member
    TDlgOptionen dialog{nullptr};
};

data::SoundOptions SomeSounds() {
    data::SoundOptions sound;
    sound.KaeferSound = 1;
    sound.FraesenSound = 2;
    sound.PilzSound = false;
    return sound;
}

TEST_F(OptionsDialogTest, CancelKeepsTheLanguageAndEverySound) {
    Language language = Language::German;
    data::SoundOptions sound = SomeSounds();
    QString titleAfterSwitch;
    const bool ok = OpenAndPress(language, sound, "BtnCancel", [&] {
        Click("RBEnglish");
        titleAfterSwitch = dialog.windowTitle();
        Click("RBSndAus");
        Click("RBKaeferAus");
        Click("RBTropfenAus");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(titleAfterSwitch, "Options ...");  // the texts switch at once
    EXPECT_EQ(language, Language::German);
    EXPECT_EQ(sound, SomeSounds());

    // The next opening shows the language that was kept.
    QString titleAtOpening;
    // The same dialog object showed English texts when it was cancelled, so a German title here
    // means that opening sets the texts from its argument and does not keep what the last run left
    // behind.
    OpenAndPress(language, sound, "BtnCancel", [&] { titleAtOpening = dialog.windowTitle(); });
    EXPECT_EQ(titleAtOpening, "Optionen ...");
    EXPECT_EQ(Button<QPushButton>("BtnCancel")->text(), "Abbrechen");
}

TEST_F(OptionsDialogTest, OkStoresEveryRowInItsOwnField) {
    Language language = Language::German;
    data::SoundOptions sound;
    const bool ok = OpenAndPress(language, sound, "BtnOK", [&] {
        Click("RBEnglish");
        Click("RBKaeferRW");
        Click("RBFliegerAus");
        Click("RBFraesenEin");
        Click("RBJamJamAus");
        Click("RBPilzEin");
        Click("RBTropfenAus");
        Click("RBFeuerballEin");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(language, Language::English);
    // Starts from the defaults, so the rows clicked to Ein must end at their default. On the
    // three-way rows RBFraesenEin gives 0, RBKaeferRW 1 and RBFliegerAus 2; the differing values
    // expose buttons wired to a neighbour's field.
    data::SoundOptions expected;
    expected.KaeferSound = 1;
    expected.FliegerSound = 2;
    expected.FraesenSound = 0;
    expected.JamJamSound = false;
    expected.TropfenSound = false;
    EXPECT_EQ(sound, expected);
}

TEST_F(OptionsDialogTest, SoundsOffGreysTheRowsAndKeepsTheirChoices) {
    Language language = Language::English;
    data::SoundOptions sound = SomeSounds();
    bool rowsEnabledWhenOff = true;
    bool rowsEnabledWhenOn = false;
    const bool ok = OpenAndPress(language, sound, "BtnOK", [&] {
        auto* rows = dialog.findChild<QWidget*>(QStringLiteral("PnGeraeusche"));
        Click("RBSndAus");
        rowsEnabledWhenOff = rows->isEnabled();
        Click("RBSndEin");
        rowsEnabledWhenOn = rows->isEnabled();
        // Ends with the sound off, so that OK stores the choices while the rows are grey:
        // KaeferSound 1, FraesenSound 2 and PilzSound false must survive.
        Click("RBSndAus");
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(rowsEnabledWhenOff);
    EXPECT_TRUE(rowsEnabledWhenOn);
    data::SoundOptions expected = SomeSounds();
    expected.SoundOn = false;
    EXPECT_EQ(sound, expected);
    EXPECT_EQ(language, Language::English);
}

TEST_F(OptionsDialogTest, OpeningShowsThePlayersChoices) {
    data::SoundOptions sound = SomeSounds();
    sound.SoundOn = false;
    Language language = Language::English;
    OptionsChoice shown;
    bool rowsEnabled = true;
    OpenAndPress(language, sound, "BtnCancel", [&] {
        shown = dialog.Choice();
        rowsEnabled = dialog.findChild<QWidget*>(QStringLiteral("PnGeraeusche"))->isEnabled();
    });
    EXPECT_EQ(shown, ChoiceFrom(Language::English, sound));
    // The way back matters too: the comparison above could miss a field that ChoiceFrom drops,
    // since its expected side would lack it as well.
    EXPECT_EQ(SoundFrom(shown), sound);
    EXPECT_FALSE(rowsEnabled);
}

}  // namespace
}  // namespace grubnik::shell
