// What every host provides as the source of events: the player's input and the window system's
// changes to the host's screens, turned into window messages.
#pragma once

#include "platform/win32/window.h"

#include <cstdint>

// Takes one message the host made for a window.
using MessageSink = void (*)(const MSG& msg);

// Hands sink the messages of every event that waits, in order; nothing when no screen is open.
void PumpHostEvents(MessageSink sink);
// Waits up to milliseconds for an event; when one comes, hands sink its messages and those of
// every event that waits behind it.
void WaitForHostEvent(MessageSink sink, std::uint32_t milliseconds);
