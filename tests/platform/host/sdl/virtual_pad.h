// A game controller made by SDL's virtual joysticks, plugged in on making and pulled out on
// destruction, whose buttons and axes a test sets.
#pragma once

#include <SDL.h>

class VirtualPad {
  public:
    // Plugs in a pad with a game controller's buttons (up to the D-pad) and axes, in SDL's
    // controller order; SDL's joysticks must have been started (a window of the SDL host does).
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down);
    void Axis(SDL_GameControllerAxis axis, Sint16 value);
    // Pulls the pad out; nothing once it is out.
    void Detach();

  private:
    SDL_Joystick* joystick_ = nullptr;
};
