// The browser's message loop seen from the page's events: a hidden page gets no animation
// frames, so what it must still do (save on being hidden or left) runs from the event itself.
#pragma once

#include <cstddef>

// Runs passes of the loop at once until the waiting messages are handled: one pass more than
// waiting messages, as each pass that stops early for a click's frame has handled at least one
// of them. Does nothing before the loop runs or after it has ended (which this may cause, with
// the loop's own ending).
void RunWaitingMessagesNow(std::size_t waiting);
