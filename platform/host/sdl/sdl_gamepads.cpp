// SDL game controllers opened as they are plugged in and closed as they go, and their buttons and
// axes read as gamepad events.
#include "platform/host/sdl/sdl_gamepads.h"

#include <SDL.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <optional>

namespace {

// The open pads by their SDL instance id. Made before main, so it outlives the windows that
// close during static destruction and stop the pads with the last of them.
std::map<SDL_JoystickID, SDL_GameController*> openPads;

// Indexed by SDL's axis number in ReadAxis, so the order must stay that of SDL's controller axes:
// left X, left Y, right X, right Y, left trigger, right trigger.
constexpr GamepadAxis kAxes[] = {GamepadAxis::LeftX,       GamepadAxis::LeftY,
                                 GamepadAxis::RightX,      GamepadAxis::RightY,
                                 GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger};

// Buttons by place: SDL's A is the bottom button (South), B the right one (East). Guide and any
// button not listed give nothing.
std::optional<GamepadButton> ReadButton(Uint8 button) {
    switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadAxis> ReadAxis(Uint8 axis) {
    // An axis number past the table gives nothing rather than reading beyond it.
    return axis < std::size(kAxes) ? std::optional<GamepadAxis>(kAxes[axis]) : std::nullopt;
}

// The instance id is the number the game sees; SDL gives a pad a new instance id when it is
// plugged in again.
std::uint32_t PadNumber(SDL_JoystickID id) {
    return static_cast<std::uint32_t>(id);
}

// Takes a device index, as the added event carries, while openPads is keyed by instance id; a pad
// that fails to open is simply left out.
void Open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A pad connected at the start may be told added twice: it is opened once.
    if (!openPads.emplace(id, pad).second) {
        SDL_GameControllerClose(pad);
    }
}

// Removed events carry the instance id; an id that was never opened is ignored.
void Close(SDL_JoystickID id) {
    const auto found = openPads.find(id);
    if (found != openPads.end()) {
        SDL_GameControllerClose(found->second);
        openPads.erase(found);
    }
}

} // namespace

void StartSdlGamepads() {
    // Buttons by their place on the pad (south, east...), not by the letter printed on them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No gamepads: %s\n", SDL_GetError());
    }
}

// SDL as a whole is shut down only when no other subsystem, such as the audio output, is still
// running.
void StopSdlGamepads() {
    for (const auto& [id, pad] : openPads) {
        SDL_GameControllerClose(pad);
    }
    openPads.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

// Must list exactly the types ReadSdlGamepadEvent handles; HandleEvent routes these here instead
// of to the windows.
bool IsSdlGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        return true;
    default:
        return false;
    }
}

// Plugging and unplugging open and close pads and give no event; a button or axis the game knows
// gives exactly one.
std::vector<InputEvent> ReadSdlGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return {};
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        return {};
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<GamepadButton> button = ReadButton(event.cbutton.button);
        if (!button) {
            return {};
        }
        const std::uint32_t pad = PadNumber(event.cbutton.which);
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            return {GamepadPressed{pad, *button}};
        }
        return {GamepadReleased{pad, *button}};
    }
    case SDL_CONTROLLERAXISMOTION: {
        const std::optional<GamepadAxis> axis = ReadAxis(event.caxis.axis);
        if (!axis) {
            return {};
        }
        // The axis value is passed on as SDL's raw signed 16-bit reading.
        return {GamepadAxisMoved{PadNumber(event.caxis.which), *axis, event.caxis.value}};
    }
    default:
        return {};
    }
}
