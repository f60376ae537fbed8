// The key-state table: held keys from press and release events, auto-repeat ignored, everything
// up again when the application loses the focus.
#include "shell/key_state.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

// Drives the key table by handing hand-built Qt events straight to its event filter, so no window,
// focus or event loop takes part. Each test starts with a fresh table, sends presses and releases
// through the fixture's helpers and reads the result back by play key, by digit or as a filled
// input record. Nothing is sent before the shared application object has been asked for in the
// constructor.
class KeyStateTest : public ::testing::Test {
protected:
    KeyStateTest() { test::App(); }

    // The scan code is a parameter because a release can carry another key code than its press;
    // tests that do not depend on it leave it at 0.
    void Send(QEvent::Type type, int key, bool autoRepeat = false, quint32 scanCode = 0,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
        keys.eventFilter(nullptr, &event);
    }
    void Press(int key) { Send(QEvent::KeyPress, key); }
    void Release(int key) { Send(QEvent::KeyRelease, key); }

    KeyState keys;
};

TEST_F(KeyStateTest, KeysAreHeldFromPressToRelease) {
    struct Case {
        int QtKey;
        PlayKey Key;
    };
    // Key_Enter is the Enter of the keypad. It shares PlayKey::Return with the main Return key,
    // which the next test presses.
    const Case cases[] = {
        {Qt::Key_Left, PlayKey::Left},     {Qt::Key_Down, PlayKey::Down},
        {Qt::Key_Control, PlayKey::Ctrl},  {Qt::Key_Shift, PlayKey::Shift},
        {Qt::Key_Escape, PlayKey::Escape}, {Qt::Key_Enter, PlayKey::Return},
        {Qt::Key_Space, PlayKey::Space},   {Qt::Key_7, PlayKey::Digit7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.QtKey);
        Press(c.QtKey);
        EXPECT_TRUE(keys.IsDown(c.Key));
        Release(c.QtKey);
        EXPECT_FALSE(keys.IsDown(c.Key));
    }
}

TEST_F(KeyStateTest, TheEngineSeesTheHeldPlayKeys) {
    Press(Qt::Key_Right);
    Press(Qt::Key_Shift);
    Press(Qt::Key_Return);
    HeldKeys input;
    input.Left = true;  // stale: must be overwritten
    keys.FillInput(input);
    EXPECT_TRUE(input.Right && input.Shift && input.Return);
    EXPECT_FALSE(input.Left || input.Up || input.Down || input.Ctrl || input.Escape);
}

TEST_F(KeyStateTest, AutoRepeatNeitherPressesNorReleases) {
    Send(QEvent::KeyPress, Qt::Key_Up, true);
    EXPECT_FALSE(keys.IsDown(PlayKey::Up));
    Press(Qt::Key_Up);
    Send(QEvent::KeyRelease, Qt::Key_Up, true);  // the release half of a repeat
    EXPECT_TRUE(keys.IsDown(PlayKey::Up));
}

TEST_F(KeyStateTest, KeypadDigitsCountAsDigits) {
    Send(QEvent::KeyPress, Qt::Key_3, false, 0, Qt::KeypadModifier);
    EXPECT_TRUE(keys.DigitDown(3));
    EXPECT_FALSE(keys.DigitDown(2));
    EXPECT_FALSE(keys.DigitDown(8));
}

TEST_F(KeyStateTest, ADigitReleasedAsAnotherKeyByItsScanCodeIsUp) {
    // "1" pressed, Shift pressed meanwhile: the release arrives as "!".
    Send(QEvent::KeyPress, Qt::Key_1, false, 10);
    // Key_Exclam is no digit, so scan code 10, the same as in the press, is all that ties this
    // release to the held 1.
    Send(QEvent::KeyRelease, Qt::Key_Exclam, false, 10, Qt::ShiftModifier);
    EXPECT_FALSE(keys.DigitDown(1));
}

TEST_F(KeyStateTest, LosingTheFocusReleasesEverything) {
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    // No release of Left or Space is ever sent. Without the reset on this event both would stay
    // held after the focus has gone.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    keys.eventFilter(nullptr, &inactive);
    EXPECT_FALSE(keys.IsDown(PlayKey::Left));
    EXPECT_FALSE(keys.IsDown(PlayKey::Space));
}

}  // namespace
}  // namespace grubnik::shell
