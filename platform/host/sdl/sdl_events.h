// Reads SDL events as the input events of the game window they belong to.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/input_event.h"
#include "platform/pixels/basic_types.h"

union SDL_Event;

// Reads one event of a window whose picture of kGameWidth x kGameHeight game pixels sits at
// `letterbox` in window coordinates (right and bottom exclusive): mouse positions become game
// pixels, letters and the main block's digits are named by their place on the keyboard (its
// scancode), the other keys by their meaning with Num Lock applied to the keypad and by where they
// sit, window changes and SDL_QUIT become the window's state and its close. Nothing for events the
// game has no word for (keys it does not name among them; gamepads are read in sdl_gamepads.h).
std::optional<InputEvent> ReadSdlEvent(const SDL_Event& event, const RECT& letterbox);

// The SDL window id an event belongs to; 0 for events of no window (SDL_QUIT among them).
std::uint32_t SdlEventWindowId(const SDL_Event& event);
