// What every host provides as the source of events: the player's input and the window system's
// changes to the host's screens, read into input events (input_event.h) that each screen hands to
// the sink it was opened with (screen.h).
#pragma once

#include "platform/host/handles.h"
#include "platform/host/input_event.h"

#include <cstdint>

// Takes one event a host read for the game window `window`; answers what the host does about it.
using InputSink = InputResponse (*)(HWND window, const InputEvent& event);

// Hands over every event that waits, in order; nothing when no screen is open.
void PumpHostEvents();
// Waits up to milliseconds for an event; when one comes, hands it over with every event that
// waits behind it.
void WaitForHostEvent(std::uint32_t milliseconds);
