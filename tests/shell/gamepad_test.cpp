// The pad as keys: synthetic controller events give the held keys the engine would see, and the
// pad and the keyboard hold keys independently.
#include "shell/gamepad.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <functional>
#include <set>
#include <vector>

namespace grubnik::shell {
namespace {

using Event = std::function<void(PadState&)>;

// Each helper wraps one controller event as a function on a PadState, so a test case is a list of
// events played in order. PadKeys then turns the whole state into held keys, and Held makes them a
// set to compare. In the second test KeyState takes those keys beside the keyboard's events and
// holds a key as long as either source does.
Event Press(PadButton b) {
    return [b](PadState& p) { PressPadButton(p, b, true); };
}
Event Release(PadButton b) {
    return [b](PadState& p) { PressPadButton(p, b, false); };
}
Event Axis(PadAxis a, std::int16_t v) {
    return [a, v](PadState& p) { MovePadAxis(p, a, v); };
}

// A set leaves order aside and makes a key too many fail as surely as a missing one. Indexes are
// PlayKey values from 0 to PlayKeyCount - 1.
std::set<PlayKey> Held(const PlayKeys& keys) {
    std::set<PlayKey> held;
    for (int i = 0; i < PlayKeyCount; ++i) {
        if (keys[i]) held.insert(static_cast<PlayKey>(i));
    }
    return held;
}

TEST(GamepadTest, ControllerEventsBecomeHeldKeys) {
    using enum PlayKey;
    struct Case {
        const char* Name;
        std::vector<Event> Events;
        std::set<PlayKey> Expected;
    };
    // The edge of the dead zone counts as moved: StickDeadZone holds the key, one less does not.
    // -32768 has no positive counterpart in 16 bits, so negating it in that type would go wrong.
    // The last case needs stick and d-pad kept apart, or releasing one would drop the other's
    // Left.
    const std::vector<Case> cases = {
        {"south snaps", {Press(PadButton::South)}, {Ctrl}},
        {"east lights dynamite", {Press(PadButton::East)}, {Shift}},
        {"back gives up", {Press(PadButton::Back)}, {Escape}},
        {"start pauses", {Press(PadButton::Start)}, {Space}},
        {"d-pad walks", {Press(PadButton::DpadUp), Press(PadButton::DpadLeft)}, {Up, Left}},
        {"d-pad right and down",
         {Press(PadButton::DpadRight), Press(PadButton::DpadDown)},
         {Right, Down}},
        {"snapping with the d-pad",
         {Press(PadButton::South), Press(PadButton::DpadDown)},
         {Ctrl, Down}},
        {"released d-pad lets go", {Press(PadButton::DpadLeft), Release(PadButton::DpadLeft)}, {}},
        {"stick inside the dead zone", {Axis(PadAxis::LeftX, StickDeadZone - 1)}, {}},
        {"stick at the dead zone", {Axis(PadAxis::LeftX, StickDeadZone)}, {Right}},
        {"stick left", {Axis(PadAxis::LeftX, -32768)}, {Left}},
        {"stick up is negative", {Axis(PadAxis::LeftY, -20000)}, {Up}},
        {"stick down", {Axis(PadAxis::LeftY, 32767)}, {Down}},
        {"stick diagonal",
         {Axis(PadAxis::LeftX, 20000), Axis(PadAxis::LeftY, 20000)},
         {Right, Down}},
        {"stick back to rest lets go",
         {Axis(PadAxis::LeftX, -30000), Axis(PadAxis::LeftX, -3000)},
         {}},
        {"stick and d-pad on the same key, one let go",
         {Axis(PadAxis::LeftX, -30000), Press(PadButton::DpadLeft), Release(PadButton::DpadLeft)},
         {Left}},
    };
    for (const Case& c : cases) {
        PadState pad;
        for (const Event& event : c.Events) event(pad);
        EXPECT_EQ(Held(PadKeys(pad)), c.Expected) << c.Name;
    }
}

TEST(GamepadTest, PadAndKeyboardHoldKeysIndependently) {
    // Key events need the application: it owns the keyboard device they name.
    test::App();
    KeyState keys;
    PadState pad;
    PressPadButton(pad, PadButton::DpadLeft, true);
    keys.SetPadKeys(PadKeys(pad));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // Called directly, so no window or focus is needed to deliver the key.
    keys.eventFilter(nullptr, &press);
    PressPadButton(pad, PadButton::DpadLeft, false);
    // SetPadKeys replaces the pad's keys as a whole, so it has to follow each change of the pad.
    // Here it takes back the pad's Left and leaves the keyboard's.
    keys.SetPadKeys(PadKeys(pad));
    EXPECT_TRUE(keys.IsDown(PlayKey::Left)) << "the keyboard still holds it";

    PressPadButton(pad, PadButton::East, true);
    keys.SetPadKeys(PadKeys(pad));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    keys.eventFilter(nullptr, &release);
    // East is still held but gives Shift, so nothing holds Left any more.
    EXPECT_FALSE(keys.IsDown(PlayKey::Left));
    HeldKeys input;
    keys.FillInput(input);
    EXPECT_TRUE(input.Shift) << "the engine sees the pad's keys as keys";
}

}  // namespace
}  // namespace grubnik::shell
