// Virtual game controllers for the tests of gamepads through the SDL host.
#include "tests/platform/host/sdl/virtual_pad.h"

// Needs SDL's joystick system to be started before it runs, as the header requires.
VirtualPad::VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Buttons count from 0 through the D-pad's right, so each SDL_GameControllerButton value is a
    // valid button index on the pad.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = "Test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    // If attaching fails, joystick_ stays null and Attached() reports false.
    joystick_ = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
}

VirtualPad::~VirtualPad() {
    Detach();
}

void VirtualPad::Button(SDL_GameControllerButton button, bool down) {
    // The controller button enum is used directly as the joystick's button index, which holds
    // because of the button count set in the constructor.
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualPad::Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

// The instance id is read before the joystick is closed. Detaching needs a device index, so the
// index is found by searching all devices for that id.
void VirtualPad::Detach() {
    if (joystick_ == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    // Cleared first, so a second Detach, or the destructor after one, returns at once.
    joystick_ = nullptr;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == id) {
            SDL_JoystickDetachVirtual(device);
            return;
        }
    }
}
