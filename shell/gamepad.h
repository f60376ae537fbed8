// Game controllers as a second keyboard: the pad's buttons and left stick become keys of the
// same key table the keyboard fills, so play cannot tell the two apart and both can be used at
// once. SDL stays inside TGamepad; the mapping itself is plain data and functions.
#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "shell/key_state.h"

class QTimer;

namespace grubnik::shell {

enum class PadButton : std::uint8_t {
    South,  // snaps (Ctrl)
    East,   // lights dynamite (Shift)
    Back,   // gives up (Escape)
    Start,  // pauses (space)
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int PadButtonCount = 8;
enum class PadAxis : std::uint8_t { LeftX, LeftY };

// Stick travel (of 32767) below which the stick counts as centred, so a worn stick that rests a
// little off centre does not walk.
inline constexpr int StickDeadZone = 12000;

struct PadState {
    std::array<bool, PadButtonCount> Buttons{};
    std::int16_t LeftX = 0;
    std::int16_t LeftY = 0;  // negative is up
};

void PressPadButton(PadState& pad, PadButton button, bool down);
void MovePadAxis(PadState& pad, PadAxis axis, std::int16_t value);
// The keys a pad in this state holds.
[[nodiscard]] PlayKeys PadKeys(const PadState& pad);

class TGamepad final : public QObject {
    Q_OBJECT
public:
    // Starts SDL's controller support; without it (or without pads) the keyboard plays alone.
    TGamepad(KeyState& keys, QObject* parent);
    ~TGamepad() override;
    TGamepad(const TGamepad&) = delete;
    TGamepad& operator=(const TGamepad&) = delete;

private:
    struct Pad;
    void Poll();
    void Connect(int deviceIndex);

    KeyState& keys_;
    bool started_ = false;
    std::map<std::int32_t, std::unique_ptr<Pad>> pads_;  // by joystick instance id
    QTimer* timer_ = nullptr;
};

}  // namespace grubnik::shell
