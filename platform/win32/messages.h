// The message record, the messages a game window receives and their values, and how they pack.
#pragma once

#include "platform/win32/win_types.h"

struct POINT {
    LONG x;
    LONG y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Messages.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;

// WM_SIZE wParam values.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;
inline constexpr WPARAM SIZE_MAXSHOW = 3;
inline constexpr WPARAM SIZE_MAXHIDE = 4;

// Virtual-key codes.
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_F1 = 0x70;

// Gamepad virtual-key codes: a pad's buttons, and its left stick pushed past the middle, arrive as
// key messages like the keyboard's.
inline constexpr WPARAM VK_GAMEPAD_A = 0xC3;
inline constexpr WPARAM VK_GAMEPAD_B = 0xC4;
inline constexpr WPARAM VK_GAMEPAD_X = 0xC5;
inline constexpr WPARAM VK_GAMEPAD_Y = 0xC6;
inline constexpr WPARAM VK_GAMEPAD_RIGHT_SHOULDER = 0xC7;
inline constexpr WPARAM VK_GAMEPAD_LEFT_SHOULDER = 0xC8;
inline constexpr WPARAM VK_GAMEPAD_LEFT_TRIGGER = 0xC9;
inline constexpr WPARAM VK_GAMEPAD_RIGHT_TRIGGER = 0xCA;
inline constexpr WPARAM VK_GAMEPAD_DPAD_UP = 0xCB;
inline constexpr WPARAM VK_GAMEPAD_DPAD_DOWN = 0xCC;
inline constexpr WPARAM VK_GAMEPAD_DPAD_LEFT = 0xCD;
inline constexpr WPARAM VK_GAMEPAD_DPAD_RIGHT = 0xCE;
inline constexpr WPARAM VK_GAMEPAD_MENU = 0xCF; // Start
inline constexpr WPARAM VK_GAMEPAD_VIEW = 0xD0; // Back, Select
inline constexpr WPARAM VK_GAMEPAD_LEFT_THUMBSTICK_BUTTON = 0xD1;
inline constexpr WPARAM VK_GAMEPAD_RIGHT_THUMBSTICK_BUTTON = 0xD2;
inline constexpr WPARAM VK_GAMEPAD_LEFT_THUMBSTICK_UP = 0xD3;
inline constexpr WPARAM VK_GAMEPAD_LEFT_THUMBSTICK_DOWN = 0xD4;
inline constexpr WPARAM VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT = 0xD5;
inline constexpr WPARAM VK_GAMEPAD_LEFT_THUMBSTICK_LEFT = 0xD6;

// Packs a position into an LPARAM as mouse messages carry it: x in the low 16 bits, y above.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// A message record for window, with the time and point left 0 (the platform fills in no more).
inline MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

// The extra information of a message (GetMessageExtraInfo): 0 for messages of the mouse and of the
// platform; mouse messages made from a finger or a pen carry MI_WP_SIGNATURE in the bits of
// SIGNATURE_MASK.
inline constexpr LPARAM MI_WP_SIGNATURE = 0xFF515700;
inline constexpr LPARAM SIGNATURE_MASK = 0xFFFFFF00;
