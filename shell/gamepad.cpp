// SDL's game-controller layer names every pad's buttons the same way, whatever its maker; it is
// polled from a short timer because Qt's event loop knows nothing of SDL's events.
#include "shell/gamepad.h"

#include <QTimer>

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace grubnik::shell {
namespace {

constexpr int PollMs = 8;  // well under a 20 ms frame, so no press is missed by a frame

constexpr std::array<std::pair<PadButton, PlayKey>, PadButtonCount> ButtonKeys = {{
    {PadButton::South, PlayKey::Ctrl},
    {PadButton::East, PlayKey::Shift},
    {PadButton::Back, PlayKey::Escape},
    {PadButton::Start, PlayKey::Space},
    {PadButton::DpadUp, PlayKey::Up},
    {PadButton::DpadDown, PlayKey::Down},
    {PadButton::DpadLeft, PlayKey::Left},
    {PadButton::DpadRight, PlayKey::Right},
}};

constexpr std::array<std::pair<SDL_GameControllerButton, PadButton>, PadButtonCount> SdlButtons = {{
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
}};

constexpr int Index(auto value) {
    return static_cast<int>(value);
}

std::optional<PadButton> PadButtonOf(std::uint8_t sdlButton) {
    const auto* found = std::find_if(SdlButtons.begin(), SdlButtons.end(), [&](const auto& e) {
        return e.first == static_cast<SDL_GameControllerButton>(sdlButton);
    });
    if (found == SdlButtons.end()) return std::nullopt;
    return found->second;
}

std::optional<PadAxis> PadAxisOf(std::uint8_t sdlAxis) {
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX) return PadAxis::LeftX;
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY) return PadAxis::LeftY;
    return std::nullopt;
}

}  // namespace

void PressPadButton(PadState& pad, PadButton button, bool down) {
    pad.Buttons[Index(button)] = down;
}

void MovePadAxis(PadState& pad, PadAxis axis, std::int16_t value) {
    (axis == PadAxis::LeftX ? pad.LeftX : pad.LeftY) = value;
}

PlayKeys PadKeys(const PadState& pad) {
    PlayKeys keys{};
    for (const auto& [button, key] : ButtonKeys) {
        if (pad.Buttons[Index(button)]) keys[Index(key)] = true;
    }
    if (pad.LeftX <= -StickDeadZone) keys[Index(PlayKey::Left)] = true;
    if (pad.LeftX >= StickDeadZone) keys[Index(PlayKey::Right)] = true;
    if (pad.LeftY <= -StickDeadZone) keys[Index(PlayKey::Up)] = true;
    if (pad.LeftY >= StickDeadZone) keys[Index(PlayKey::Down)] = true;
    return keys;
}

struct TGamepad::Pad {
    struct Close {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };
    std::unique_ptr<SDL_GameController, Close> Controller;
    PadState State;
};

TGamepad::TGamepad(KeyState& keys, QObject* parent) : QObject(parent), keys_(keys) {
    // The game window is a Qt window, so SDL never sees it focused; without this hint it would
    // hold back every controller event.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) return;
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &TGamepad::Poll);
    timer_->start(PollMs);
}

TGamepad::~TGamepad() {
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void TGamepad::Connect(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    auto pad = std::make_unique<Pad>();
    pad->Controller.reset(controller);
    pads_[id] = std::move(pad);
}

void TGamepad::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                Connect(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A pad pulled out lets go of everything it held.
                pads_.erase(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const auto pad = pads_.find(event.cbutton.which);
                const auto button = PadButtonOf(event.cbutton.button);
                if (pad == pads_.end() || !button) break;
                PressPadButton(pad->second->State, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const auto pad = pads_.find(event.caxis.which);
                const auto axis = PadAxisOf(event.caxis.axis);
                if (pad == pads_.end() || !axis) break;
                MovePadAxis(pad->second->State, *axis, event.caxis.value);
                break;
            }
            default:
                break;
        }
    }
    PlayKeys held{};
    for (const auto& [id, pad] : pads_) {
        const PlayKeys keys = PadKeys(pad->State);
        for (int i = 0; i < PlayKeyCount; ++i) held[i] = held[i] || keys[i];
    }
    keys_.SetPadKeys(held);
}

}  // namespace grubnik::shell
