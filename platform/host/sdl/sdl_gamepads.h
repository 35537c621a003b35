// Game controllers through SDL's game controller API: hot-plugged pads read as gamepad events.
#pragma once

#include <vector>

#include "platform/host/input_event.h"

union SDL_Event;

// Starts SDL's game controller subsystem, after which the pads already connected arrive as added
// events. Where it cannot start, says so in one line on standard error; the game plays on
// without pads.
void StartSdlGamepads();
// Closes every open pad and stops the subsystem.
void StopSdlGamepads();

// Whether event is one of a game controller (added, removed, a button or an axis).
bool IsSdlGamepadEvent(const SDL_Event& event);
// Reads a game controller event: an added pad is opened, a removed one closed (SDL tells its held
// buttons released and its axes centred before it tells the removal); buttons by their place and
// axes become gamepad events numbered by SDL's instance id, which no other pad takes during the
// run. Buttons the vocabulary does not name (the guide button, paddles, the touchpad) give
// nothing.
std::vector<InputEvent> ReadSdlGamepadEvent(const SDL_Event& event);
