// The repeat of a window's held gamepad directions at the keyboard's rate.
#pragma once

#include <optional>

#include "platform/win32/input_translation.h"
#include "platform/win32/messages.h"

// A keyboard repeats its held keys itself; a gamepad does not. The window repeats the D-pad's and
// the left stick's directions as the keyboard does: WM_KEYDOWN with the previous-state bit (30)
// set, first kKeyRepeatDelayMs after the press and then every kKeyRepeatIntervalMs, for the
// direction pressed last, while it stays down.
inline constexpr DWORD kKeyRepeatDelayMs = 500;
inline constexpr DWORD kKeyRepeatIntervalMs = 33;

class KeyRepeat {
  public:
    // Follows a message made for the window: a direction's WM_KEYDOWN (not a repeat) starts its
    // repeat from msg.time, its WM_KEYUP ends it.
    void Follow(const MSG& msg);
    // Hands sink the repeat due at tick now, if one is. One at most: repeats a slow caller missed
    // are skipped, not made up for in a burst.
    void Emit(DWORD now, WindowMessageSink sink);
    // Milliseconds from now until the next repeat is due (0 when it is); nothing while no
    // direction is held.
    std::optional<DWORD> UntilDue(DWORD now) const;

  private:
    struct Held {
        HWND window;
        WPARAM key;
        DWORD due;
    };
    std::optional<Held> held_;
};
