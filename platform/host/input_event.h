// The player's input and the window system's changes as every host reads them from its own
// events, in words of no host and of no window system; the window system turns them into messages.
#pragma once

#include <cstdint>
#include <variant>

// What moves the pointer: mouse messages come from all three.
enum class PointerKind : std::uint8_t { Mouse, Touch, Pen };

enum class PointerButton : std::uint8_t { Left, Right, Middle };

// Pointer positions are in the game's picture pixels (letterbox.h): a position over the bars
// around a scaled picture lies outside 0..kGameWidth-1 / 0..kGameHeight-1.
struct PointerMoved {
    PointerKind kind;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const PointerMoved&) const = default;
};
struct PointerPressed {
    PointerKind kind;
    PointerButton button;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const PointerPressed&) const = default;
};
struct PointerReleased {
    PointerKind kind;
    PointerButton button;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const PointerReleased&) const = default;
};

// A key of the player's keyboard. Letters and the main block's digits are named by their place,
// where a US keyboard has them, whatever the layout (so a key the game names by its letter sits in
// the same place everywhere); the other keys by what they mean, after the host has applied Num
// Lock (a keypad digit without Num Lock is the navigation key printed under it).
enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Backspace, Tab, Enter, Shift, Control, Alt, Escape, Space,
    PageUp, PageDown, End, Home, Left, Up, Right, Down, Insert, Delete,
    // clang-format on
};

// Where the key sits on the keyboard: the main block, the left or right one of a pair (Shift,
// Control, Alt), or the numeric keypad.
enum class KeyPlace : std::uint8_t { Main, Left, Right, Numpad };

struct KeyPressed {
    Key key;
    KeyPlace place;
    // Held down: the keyboard's repeat of a key already down.
    bool repeat;
    // Alt is held with it.
    bool alt;
    bool operator==(const KeyPressed&) const = default;
};
struct KeyReleased {
    Key key;
    KeyPlace place;
    bool operator==(const KeyReleased&) const = default;
};

// The wheel turned by whole notches, away from the player positive.
struct WheelTurned {
    std::int32_t notches;
    bool operator==(const WheelTurned&) const = default;
};
struct FocusChanged {
    bool focused;
    bool operator==(const FocusChanged&) const = default;
};
// The window (or the page) hidden from sight or shown again.
struct VisibilityChanged {
    bool hidden;
    bool operator==(const VisibilityChanged&) const = default;
};
enum class WindowState : std::uint8_t { Minimised, Restored, Maximised };
struct Resized {
    WindowState state;
    bool operator==(const Resized&) const = default;
};
// The player or the session asks the window to close.
struct CloseAsked {
    bool operator==(const CloseAsked&) const = default;
};

// Gamepad buttons by their place on the pad.
enum class GamepadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// pad is the host's number of the gamepad, stable while it stays connected. A pad that goes away
// is reported with every button it held released and its axes centred, as SDL does itself.
struct GamepadPressed {
    std::uint32_t pad;
    GamepadButton button;
    bool operator==(const GamepadPressed&) const = default;
};
struct GamepadReleased {
    std::uint32_t pad;
    GamepadButton button;
    bool operator==(const GamepadReleased&) const = default;
};
// A stick's axis from -32768 to 32767 (right and down positive), a trigger's from 0 to 32767.
struct GamepadAxisMoved {
    std::uint32_t pad;
    GamepadAxis axis;
    std::int16_t value;
    bool operator==(const GamepadAxisMoved&) const = default;
};

using InputEvent = std::variant<PointerMoved, PointerPressed, PointerReleased, KeyPressed,
                                KeyReleased, WheelTurned, FocusChanged, VisibilityChanged, Resized,
                                CloseAsked, GamepadPressed, GamepadReleased, GamepadAxisMoved>;

// What the host does about an event beside the window's messages.
struct InputResponse {
    // The event made messages for the window or was kept for the platform's own use (Alt+Enter):
    // the desktop or the browser is not to act on it too.
    bool taken = false;
    // Alt+Enter: switch between the full screen and a window.
    bool toggleFullscreen = false;
    // The pointer lies over the bars around the picture, where the system cursor shows.
    bool overBars = false;
    bool operator==(const InputResponse&) const = default;
};
