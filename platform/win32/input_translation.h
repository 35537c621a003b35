// The hosts' input events turned into the messages a game window's procedure receives.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/host/input_event.h"
#include "platform/win32/messages.h"

// Takes one message made for a window, with the extra information GetMessageExtraInfo gives for
// it.
using WindowMessageSink = void (*)(const MSG& msg, LPARAM extraInfo);

// One window's translation, which remembers what it needs between events.
//
// Pointer messages carry the position in game pixels packed as Win32 packs it: x in the low 16
// bits and y in the high 16 bits, each as a signed 16-bit value clamped to that range, so a
// position in a bar left of or above the picture reads as 65535 and below when taken as unsigned;
// wParam is 0 and the message's point is the position. Those made from a finger or a pen carry
// MI_WP_SIGNATURE as their extra information, a finger's with kTouchExtraInfoBit set too. Only
// the left and right buttons make messages. Keys become WM_KEYDOWN / WM_KEYUP with virtual-key
// codes; Alt+Enter switches the full screen once while held, and neither its repeats nor its
// release (even after Alt was let go first) reach the window. A window minimised or hidden gets
// WM_SIZE with SIZE_MINIMIZED, restored, maximised or shown again WM_SIZE with the game's size;
// a close asked for WM_CLOSE.
//
// Gamepad buttons become WM_KEYDOWN / WM_KEYUP with the VK_GAMEPAD_* codes (South A, East B, West
// X, North Y, Back VIEW, Start MENU, the shoulders, the stick buttons and the D-pad); the left
// stick holds VK_GAMEPAD_LEFT_THUMBSTICK_UP, _DOWN, _LEFT or _RIGHT down while pushed that way
// past kStickPressed and lets it go once back within kStickReleased, so a stick resting near one
// edge does not chatter. With several pads a key is down while any pad holds it: its first holder
// presses it and its last one releases it. Losing the focus releases every key the pads hold (a
// pad let go meanwhile would never tell). The right stick, the triggers and the wheel make no
// message, nor does the focus otherwise: the game's window procedure takes none.
class InputTranslation {
  public:
    // Hands sink the messages of event for window; answers what the host does beside them.
    InputResponse Translate(HWND window, const InputEvent& event, WindowMessageSink sink);

  private:
    InputResponse Key(HWND window, const KeyPressed& key, WindowMessageSink sink);
    InputResponse Key(HWND window, const KeyReleased& key, WindowMessageSink sink);
    // Sets what pad holds (bits of the gamepad keys) and sends the keys whose state changed.
    InputResponse PadHolds(HWND window, std::uint32_t pad, std::uint32_t keys,
                           WindowMessageSink sink);
    // Sends the gamepad keys whose state differs between before and after.
    static InputResponse PadKeysChanged(HWND window, std::uint32_t before, std::uint32_t after,
                                        WindowMessageSink sink);
    std::uint32_t PadKeys(std::uint32_t pad) const;
    std::uint32_t HeldPadKeys() const;

    // Where the Enter key held as part of Alt+Enter sits, while it is held.
    std::optional<KeyPlace> swallowedEnter_;
    // The gamepad keys each pad holds down, for the pads holding any.
    std::map<std::uint32_t, std::uint32_t> padKeys_;
};

// How far the left stick is pushed (of 32767) to hold a direction, and within how far it comes
// back to let it go.
inline constexpr std::int16_t kStickPressed = 16384;
inline constexpr std::int16_t kStickReleased = 8192;

// Set in the extra information of a message made from a finger (beside MI_WP_SIGNATURE).
inline constexpr LPARAM kTouchExtraInfoBit = 0x80;

// The virtual-key code of a key where it sits: the keypad's digits are VK_NUMPAD0..9.
WPARAM VirtualKey(Key key, KeyPlace place);
