// Key events to held keys. Auto-repeat says nothing about the state and is ignored; when the
// application loses the focus its releases go elsewhere, so everything counts as up again.
#include "shell/key_state.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <optional>
#include <utility>

namespace grubnik::shell {
namespace {

// Turns key events into an array of held keys that can be asked at any time. eventFilter hands
// presses and releases to Press and Release, which look the key up in this table, and clears
// everything when the focus is lost. Return and Enter share one play key, so 17 codes map to 16
// keys.
constexpr std::array<std::pair<int, PlayKey>, 17> KeyTable = {{
    {Qt::Key_Left, PlayKey::Left},
    {Qt::Key_Right, PlayKey::Right},
    {Qt::Key_Up, PlayKey::Up},
    {Qt::Key_Down, PlayKey::Down},
    {Qt::Key_Control, PlayKey::Ctrl},
    {Qt::Key_Shift, PlayKey::Shift},
    {Qt::Key_Escape, PlayKey::Escape},
    {Qt::Key_Return, PlayKey::Return},
    {Qt::Key_Enter, PlayKey::Return},
    {Qt::Key_Space, PlayKey::Space},
    {Qt::Key_1, PlayKey::Digit1},
    {Qt::Key_2, PlayKey::Digit2},
    {Qt::Key_3, PlayKey::Digit3},
    {Qt::Key_4, PlayKey::Digit4},
    {Qt::Key_5, PlayKey::Digit5},
    {Qt::Key_6, PlayKey::Digit6},
    {Qt::Key_7, PlayKey::Digit7},
}};

std::optional<PlayKey> PlayKeyOf(int qtKey) {
    const auto* entry = std::find_if(KeyTable.begin(), KeyTable.end(),
                                     [qtKey](const auto& e) { return e.first == qtKey; });
    if (entry == KeyTable.end()) return std::nullopt;
    return entry->second;
}

bool LosesFocus(const QEvent& event) {
    if (event.type() == QEvent::ApplicationDeactivate) return true;
    return event.type() == QEvent::ApplicationStateChange &&
           static_cast<const QApplicationStateChangeEvent&>(event).applicationState() !=
               Qt::ApplicationActive;
}

}  // namespace

bool KeyState::DigitDown(int n) const {
    if (n < 1 || n > 7) return false;
    // Relies on Digit1 to Digit7 being consecutive in PlayKey: n = 3 gives 9 + 3 - 1 = 11, which
    // is Digit3.
    return IsDown(static_cast<PlayKey>(Index(PlayKey::Digit1) + n - 1));
}

// Space and the digits are left out; IsDown and DigitDown answer for them.
void KeyState::FillInput(HeldKeys& input) const {
    input.Left = IsDown(PlayKey::Left);
    input.Right = IsDown(PlayKey::Right);
    input.Up = IsDown(PlayKey::Up);
    input.Down = IsDown(PlayKey::Down);
    input.Ctrl = IsDown(PlayKey::Ctrl);
    input.Shift = IsDown(PlayKey::Shift);
    input.Escape = IsDown(PlayKey::Escape);
    input.Return = IsDown(PlayKey::Return);
}

void KeyState::Clear() {
    down_.fill(false);
    // Keys held on a controller are dropped too, until the next SetPadKeys.
    padDown_.fill(false);
    scanCodes_.fill(0);
}

void KeyState::Press(const QKeyEvent& event) {
    const auto key = PlayKeyOf(event.key());
    if (!key) return;
    down_[Index(*key)] = true;
    scanCodes_[Index(*key)] = event.nativeScanCode();
}

void KeyState::Release(const QKeyEvent& event) {
    if (const auto key = PlayKeyOf(event.key())) down_[Index(*key)] = false;
    const std::uint32_t scanCode = event.nativeScanCode();
    // Slots without a recorded scan code hold 0 as well, so going on would release all of them.
    if (scanCode == 0) return;
    // A 1 pressed alone may come up as an exclamation mark once Shift is down. The lookup above
    // then finds nothing, but the scan code still matches the slot of Digit1.
    for (int i = 0; i < PlayKeyCount; ++i) {
        if (scanCodes_[i] == scanCode) down_[i] = false;
    }
}

bool KeyState::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!key.isAutoRepeat()) type == QEvent::KeyPress ? Press(key) : Release(key);
    } else if (LosesFocus(*event)) {
        Clear();
    }
    // The base class returns false, so the events still reach the watched object.
    return QObject::eventFilter(watched, event);
}

}  // namespace grubnik::shell
