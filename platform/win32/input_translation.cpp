// Host input events as window messages: coordinate packing, key bits, Alt+Enter, gamepads as keys,
// the minimise message and the pointer over the bars, in one place for every host.
#include "platform/win32/input_translation.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <variant>

#include "platform/host/letterbox.h"

namespace {

// Keypad digits are kVkNumpad0 plus the digit.
constexpr WPARAM kVkNumpad0 = 0x60;
// Key message lParam bits: a repeat count of 1 in the low 16 bits, bit 30 set when the key was
// already down, and bit 31 set on release.
constexpr LPARAM kKeyRepeatCountOne = 1;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr LPARAM kKeyReleased = LPARAM{1} << 31;

// Indexed by the Key's distance from Key::Backspace, so the order must follow the Key enum; the
// static_assert checks only the count.
constexpr WPARAM kNamedKeys[] = {
    VK_BACK, VK_TAB, VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU,  VK_ESCAPE, VK_SPACE,  VK_PRIOR,
    VK_NEXT, VK_END, VK_HOME,   VK_LEFT,  VK_UP,      VK_RIGHT, VK_DOWN,   VK_INSERT, VK_DELETE,
};
static_assert(std::size(kNamedKeys) ==
              static_cast<std::size_t>(Key::Delete) - static_cast<std::size_t>(Key::Backspace) + 1);

// The key codes of the pad's buttons in GamepadButton order, then of the left stick's directions.
constexpr WPARAM kGamepadKeys[] = {
    VK_GAMEPAD_A,
    VK_GAMEPAD_B,
    VK_GAMEPAD_X,
    VK_GAMEPAD_Y,
    VK_GAMEPAD_VIEW,
    VK_GAMEPAD_MENU,
    VK_GAMEPAD_LEFT_SHOULDER,
    VK_GAMEPAD_RIGHT_SHOULDER,
    VK_GAMEPAD_LEFT_THUMBSTICK_BUTTON,
    VK_GAMEPAD_RIGHT_THUMBSTICK_BUTTON,
    VK_GAMEPAD_DPAD_UP,
    VK_GAMEPAD_DPAD_DOWN,
    VK_GAMEPAD_DPAD_LEFT,
    VK_GAMEPAD_DPAD_RIGHT,
    VK_GAMEPAD_LEFT_THUMBSTICK_UP,
    VK_GAMEPAD_LEFT_THUMBSTICK_DOWN,
    VK_GAMEPAD_LEFT_THUMBSTICK_LEFT,
    VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT,
};
// Button bits come first, numbered by GamepadButton up to DpadRight, and the stick's four
// directions take the next bits. Bit n stands for kGamepadKeys[n], so the table must stay under 32
// entries.
constexpr std::uint32_t kStickKeysFirst = static_cast<std::uint32_t>(GamepadButton::DpadRight) + 1;
static_assert(std::size(kGamepadKeys) == kStickKeysFirst + 4);
constexpr std::uint32_t kStickUp = 1u << kStickKeysFirst;
constexpr std::uint32_t kStickDown = 1u << (kStickKeysFirst + 1);
constexpr std::uint32_t kStickLeft = 1u << (kStickKeysFirst + 2);
constexpr std::uint32_t kStickRight = 1u << (kStickKeysFirst + 3);

// A value beyond the buttons named holds nothing.
constexpr std::uint32_t ButtonBit(GamepadButton button) {
    // A press or release of such a button leaves the held keys unchanged, so PadHolds sends
    // nothing.
    const auto index = static_cast<std::uint32_t>(button);
    return index < kStickKeysFirst ? 1u << index : 0;
}

// What the left stick holds after one of its axes moved to value: a direction already held stays
// until the axis comes back within kStickReleased, and one is taken once past kStickPressed.
std::uint32_t StickKeys(std::uint32_t held, std::uint32_t negative, std::uint32_t positive,
                        std::int16_t value) {
    // Hysteresis, with pressed at 16384 and released at 8192. While positive is held, 12000 keeps
    // it and 5000 lets it go. From positive held, -20000 clears positive and sets negative. With
    // nothing held, 10000 takes nothing.
    if (value > -kStickReleased) {
        held &= ~negative;
    }
    if (value < kStickReleased) {
        held &= ~positive;
    }
    if (value <= -kStickPressed) {
        held |= negative;
    }
    if (value >= kStickPressed) {
        held |= positive;
    }
    return held;
}

// Win32 carries each coordinate as 16 signed bits; clamp so that a far position cannot wrap
// around into the picture.
WORD PackCoordinate(std::int32_t value) {
    // Clamp first, then truncate: -40000 becomes -32768, which reads as 32768 unsigned; -1 reads
    // as 65535.
    return static_cast<WORD>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

LPARAM ExtraInfo(PointerKind kind) {
    switch (kind) {
    case PointerKind::Mouse:
        return 0;
    case PointerKind::Touch:
        return MI_WP_SIGNATURE | kTouchExtraInfoBit;
    case PointerKind::Pen:
        return MI_WP_SIGNATURE;
    }
    // Reached only for a value outside the enum.
    return 0;
}

InputResponse Pointer(HWND window, UINT message, PointerKind kind, std::int32_t x, std::int32_t y,
                      WindowMessageSink sink) {
    // lParam carries the clamped position, while msg.pt keeps the full one.
    MSG msg = MakeMessage(window, message, 0, MAKELPARAM(PackCoordinate(x), PackCoordinate(y)));
    msg.pt = POINT{x, y};
    sink(msg, ExtraInfo(kind));
    InputResponse response;
    response.taken = true;
    // Over the black bars around a scaled picture the game draws no pointer: the system's shows
    // there instead.
    response.overBars = IsOverBars(PicturePoint{x, y});
    return response;
}

template <typename Button>
InputResponse PointerButtonMessage(HWND window, const Button& button, UINT left, UINT right,
                                   WindowMessageSink sink) {
    // Any button other than left or right gives an empty response and no message.
    switch (button.button) {
    case PointerButton::Left:
        return Pointer(window, left, button.kind, button.x, button.y, sink);
    case PointerButton::Right:
        return Pointer(window, right, button.kind, button.x, button.y, sink);
    case PointerButton::Middle:
        break;
    }
    return {};
}

InputResponse Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                   WindowMessageSink sink) {
    // Messages posted here carry no extra information.
    sink(MakeMessage(window, message, wParam, lParam), 0);
    InputResponse response;
    response.taken = true;
    return response;
}

InputResponse Size(HWND window, WPARAM how, WindowMessageSink sink) {
    // Minimised carries a size of 0; any other state carries the game's fixed size, whatever the
    // host window's size.
    const LPARAM size = how == SIZE_MINIMIZED ? 0 : MAKELPARAM(kGameWidth, kGameHeight);
    return Post(window, WM_SIZE, how, size, sink);
}

// Taken without any message reaching the window.
InputResponse Swallowed(bool toggleFullscreen) {
    InputResponse response;
    response.taken = true;
    response.toggleFullscreen = toggleFullscreen;
    return response;
}

} // namespace

// Relies on the Key enum order: letters from index 0, then digits, then F keys, then named keys.
// Examples: Digit5 on the keypad gives 0x65 and elsewhere '5'; F3 gives VK_F1 + 2. Values past the
// named keys give 0.
WPARAM VirtualKey(Key key, KeyPlace place) {
    const auto index = static_cast<int>(key);
    if (key <= Key::Z) {
        return static_cast<WPARAM>('A' + index);
    }
    if (key <= Key::Digit9) {
        const auto digit = static_cast<WPARAM>(index - static_cast<int>(Key::Digit0));
        return place == KeyPlace::Numpad ? kVkNumpad0 + digit : '0' + digit;
    }
    if (key <= Key::F12) {
        return VK_F1 + static_cast<WPARAM>(index - static_cast<int>(Key::F1));
    }
    const auto named = static_cast<std::size_t>(index - static_cast<int>(Key::Backspace));
    return named < std::size(kNamedKeys) ? kNamedKeys[named] : 0;
}

InputResponse InputTranslation::Key(HWND window, const KeyPressed& key, WindowMessageSink sink) {
    // swallowedEnter_ records where the Alt+Enter Enter sits. Further presses of that Enter, such
    // as repeats after Alt is let go, are swallowed until its release. An Enter at the other place
    // passes through.
    if (key.key == Key::Enter) {
        // Alt+Enter belongs to the platform; holding it toggles only once, and neither its repeats
        // nor its release reach the game.
        if (key.alt) {
            swallowedEnter_ = key.place;
            // Only the first press toggles, not its repeats.
            return Swallowed(!key.repeat);
        }
        if (swallowedEnter_ == key.place) {
            return Swallowed(false);
        }
    }
    const LPARAM bits = kKeyRepeatCountOne | (key.repeat ? kKeyWasDown : 0);
    return Post(window, WM_KEYDOWN, VirtualKey(key.key, key.place), bits, sink);
}

InputResponse InputTranslation::Key(HWND window, const KeyReleased& key, WindowMessageSink sink) {
    // Clearing here lets the next plain Enter reach the window.
    if (key.key == Key::Enter && swallowedEnter_ == key.place) {
        swallowedEnter_.reset();
        return Swallowed(false);
    }
    return Post(window, WM_KEYUP, VirtualKey(key.key, key.place),
                kKeyRepeatCountOne | kKeyWasDown | kKeyReleased, sink);
}

std::uint32_t InputTranslation::PadKeys(std::uint32_t pad) const {
    const auto found = padKeys_.find(pad);
    return found == padKeys_.end() ? 0 : found->second;
}

// A key counts as down while any pad holds it.
std::uint32_t InputTranslation::HeldPadKeys() const {
    std::uint32_t held = 0;
    for (const auto& [pad, keys] : padKeys_) {
        held |= keys;
    }
    return held;
}

InputResponse InputTranslation::PadHolds(HWND window, std::uint32_t pad, std::uint32_t keys,
                                         WindowMessageSink sink) {
    // Comparing the union before and after means a second pad pressing a key already held, or one
    // of two holders letting go, sends nothing.
    const std::uint32_t before = HeldPadKeys();
    if (keys != 0) {
        // A pad holding nothing is erased, so the map keeps only pads that hold keys.
        padKeys_[pad] = keys;
    } else {
        padKeys_.erase(pad);
    }
    return PadKeysChanged(window, before, HeldPadKeys(), sink);
}

InputResponse InputTranslation::PadKeysChanged(HWND window, std::uint32_t before,
                                               std::uint32_t after, WindowMessageSink sink) {
    InputResponse response;
    // Releases first: a stick swung from one side to the other lets the first side go before it
    // holds the other.
    for (const bool down : {false, true}) {
        for (std::size_t index = 0; index < std::size(kGamepadKeys); ++index) {
            const std::uint32_t bit = 1u << index;
            if ((before & bit) != (after & bit) && ((after & bit) != 0) == down) {
                const LPARAM bits =
                    down ? kKeyRepeatCountOne : kKeyRepeatCountOne | kKeyWasDown | kKeyReleased;
                // Each post answers taken, so the response is taken when at least one key changed
                // and empty when none did.
                response =
                    Post(window, down ? WM_KEYDOWN : WM_KEYUP, kGamepadKeys[index], bits, sink);
            }
        }
    }
    return response;
}

InputResponse InputTranslation::Translate(HWND window, const InputEvent& event,
                                          WindowMessageSink sink) {
    return std::visit(
        [&](const auto& e) -> InputResponse {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PointerMoved>) {
                return Pointer(window, WM_MOUSEMOVE, e.kind, e.x, e.y, sink);
            } else if constexpr (std::is_same_v<E, PointerPressed>) {
                return PointerButtonMessage(window, e, WM_LBUTTONDOWN, WM_RBUTTONDOWN, sink);
            } else if constexpr (std::is_same_v<E, PointerReleased>) {
                return PointerButtonMessage(window, e, WM_LBUTTONUP, WM_RBUTTONUP, sink);
            } else if constexpr (std::is_same_v<E, KeyPressed> || std::is_same_v<E, KeyReleased>) {
                // Overload resolution picks the press or release handler by the event's type.
                return Key(window, e, sink);
            } else if constexpr (std::is_same_v<E, VisibilityChanged>) {
                return Size(window, e.hidden ? SIZE_MINIMIZED : SIZE_RESTORED, sink);
            } else if constexpr (std::is_same_v<E, Resized>) {
                switch (e.state) {
                case WindowState::Minimised:
                    return Size(window, SIZE_MINIMIZED, sink);
                case WindowState::Restored:
                    return Size(window, SIZE_RESTORED, sink);
                case WindowState::Maximised:
                    return Size(window, SIZE_MAXIMIZED, sink);
                }
                // Reached only for a state outside the enum.
                return InputResponse{};
            } else if constexpr (std::is_same_v<E, CloseAsked>) {
                return Post(window, WM_CLOSE, 0, 0, sink);
            } else if constexpr (std::is_same_v<E, GamepadPressed>) {
                // A press adds the button's bit to the pad's keys; the release below removes it.
                return PadHolds(window, e.pad, PadKeys(e.pad) | ButtonBit(e.button), sink);
            } else if constexpr (std::is_same_v<E, GamepadReleased>) {
                return PadHolds(window, e.pad, PadKeys(e.pad) & ~ButtonBit(e.button), sink);
            } else if constexpr (std::is_same_v<E, GamepadAxisMoved>) {
                // Each axis updates only its own pair of directions; the other axes make no
                // message.
                const std::uint32_t keys = PadKeys(e.pad);
                switch (e.axis) {
                case GamepadAxis::LeftX:
                    return PadHolds(window, e.pad,
                                    StickKeys(keys, kStickLeft, kStickRight, e.value), sink);
                case GamepadAxis::LeftY:
                    return PadHolds(window, e.pad, StickKeys(keys, kStickUp, kStickDown, e.value),
                                    sink);
                default:
                    return InputResponse{};
                }
            } else if constexpr (std::is_same_v<E, FocusChanged>) {
                // Gaining the focus sends nothing.
                if (e.focused) {
                    return InputResponse{};
                }
                // The map is cleared so later pad events start from nothing held, and every key
                // any pad held gets its WM_KEYUP.
                const std::uint32_t held = HeldPadKeys();
                padKeys_.clear();
                return PadKeysChanged(window, held, 0, sink);
            } else {
                // The wheel: no message of the game's takes it.
                return InputResponse{};
            }
        },
        event);
}
