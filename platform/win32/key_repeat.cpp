// Held gamepad directions repeated on the tick clock: the first repeat after the keyboard's delay,
// then at its rate.
#include "platform/win32/key_repeat.h"

#include <cstdint>

namespace {

constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

bool Repeats(WPARAM key) {
    return (key >= VK_GAMEPAD_DPAD_UP && key <= VK_GAMEPAD_DPAD_RIGHT) ||
           (key >= VK_GAMEPAD_LEFT_THUMBSTICK_UP && key <= VK_GAMEPAD_LEFT_THUMBSTICK_LEFT);
}

// Whether tick a comes before tick b, across the clock's wrap after 49.7 days.
bool Before(DWORD a, DWORD b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

} // namespace

void KeyRepeat::Follow(const MSG& msg) {
    if (!Repeats(msg.wParam)) {
        return;
    }
    if (msg.message == WM_KEYDOWN && (msg.lParam & kKeyWasDown) == 0) {
        held_ = Held{msg.hwnd, msg.wParam, msg.time + kKeyRepeatDelayMs};
    } else if (msg.message == WM_KEYUP && held_ && held_->key == msg.wParam) {
        held_.reset();
    }
}

void KeyRepeat::Emit(DWORD now, WindowMessageSink sink) {
    if (!held_ || Before(now, held_->due)) {
        return;
    }
    held_->due += kKeyRepeatIntervalMs;
    if (!Before(now, held_->due)) {
        held_->due = now + kKeyRepeatIntervalMs;
    }
    sink(MakeMessage(held_->window, WM_KEYDOWN, held_->key, 1 | kKeyWasDown), 0);
}

std::optional<DWORD> KeyRepeat::UntilDue(DWORD now) const {
    if (!held_) {
        return std::nullopt;
    }
    return Before(now, held_->due) ? held_->due - now : 0;
}
