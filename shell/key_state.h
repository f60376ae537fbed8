// The keys held at this moment, kept from key press and release events. The play loop asks it
// instead of reading key events, because play reads the keyboard state when a frame runs.
#pragma once

#include <QObject>

#include <array>
#include <cstdint>

#include "engine/world.h"

class QKeyEvent;

namespace grubnik::shell {

enum class PlayKey : std::uint8_t {
    Left,
    Right,
    Up,
    Down,
    Ctrl,
    Shift,
    Escape,
    Return,
    Space,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
};
inline constexpr int PlayKeyCount = 16;
using PlayKeys = std::array<bool, PlayKeyCount>;

class KeyState final : public QObject {
    Q_OBJECT
public:
    // Install as an event filter on the application to see the keys of every window.
    explicit KeyState(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool IsDown(PlayKey key) const {
        return down_[Index(key)] || padDown_[Index(key)];
    }
    // Digit n = 1..7 of the main keyboard or the keypad.
    [[nodiscard]] bool DigitDown(int n) const;
    // The engine's view of the keys, set before each tick.
    void FillInput(HeldKeys& input) const;
    void Clear();
    // The keys the game controllers hold; they add to the keyboard's, so releasing a key on one
    // never lets go of it on the other.
    void SetPadKeys(const PlayKeys& keys) { padDown_ = keys; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int Index(PlayKey key) { return static_cast<int>(key); }
    void Press(const QKeyEvent& event);
    void Release(const QKeyEvent& event);

    PlayKeys down_{};
    PlayKeys padDown_{};
    // The scan code each key went down with: with Shift pressed meanwhile a digit comes back
    // up as another key code, and must not stay held.
    std::array<std::uint32_t, PlayKeyCount> scanCodes_{};
};

}  // namespace grubnik::shell
