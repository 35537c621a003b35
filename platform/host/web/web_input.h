// Browser input turned into the window messages of the game window: the mouse, touch and pen
// through the letterboxed canvas, one pointer at a time, keys as the desktop names them, and the
// page being hidden.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/event_source.h"
#include "platform/win32/window.h"

// Where the canvas lies on the page, in CSS pixels (the page's client coordinates).
struct CanvasBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// What a key event asks of the page beside its messages.
struct KeyOutcome {
    // Alt+Enter: switch the page's full screen on or off.
    bool toggleFullscreen = false;
    // The browser must not act on the key itself (scroll, go back, move the focus).
    bool consumed = false;
};

enum class TouchPhase { Down, Move, Up, Cancel };

class WebInput {
  public:
    explicit WebInput(HWND window) : window_(window) {}

    // One pointer at a time: while the mouse holds a button or a finger or pen is down, every
    // other pointer is ignored until it lifts, so a second finger never clicks.

    // A mouse move to a page position; returns whether it lies over the bars around the picture.
    // Ignored (no message) while a finger or pen is down.
    bool MouseMove(const CanvasBox& canvas, double x, double y, MessageSink sink);
    // A press or release of button (0 left, 2 right; others are ignored). A release of a button
    // whose press was not taken is ignored too.
    void MouseButton(const CanvasBox& canvas, int button, bool down, double x, double y,
                     MessageSink sink);
    // A finger or pen by its pointer id: a tap is a left click where it lands, its messages marked
    // as a touch's (GetMessageExtraInfo). A press carries a
    // picked-up piece while it moves, and lifting it after a drag clicks where it was lifted, so
    // a drag from a stone to a column picks the stone up and sends it there.
    void Touch(const CanvasBox& canvas, TouchPhase phase, std::int32_t pointerId, double x,
               double y, MessageSink sink);
    // A key by its KeyboardEvent key and code, as the desktop's virtual keys: a letter as its
    // capital, keypad digits as VK_NUMPAD0..9, the keypad's navigation without Num Lock as the
    // navigation keys. Alt+Enter toggles the full screen once while held; neither its repeats
    // nor its release reach the game.
    KeyOutcome Key(bool down, std::string_view key, std::string_view code, bool alt, bool repeat,
                   MessageSink sink);
    // The page hidden (another tab, a minimised browser) or shown again, as a window minimised
    // and restored. Hiding releases the pointer that is down (its release may never come).
    void Visibility(bool hidden, MessageSink sink);

    // The last pointer position in game pixels (off the picture before any).
    std::int32_t PointerX() const { return pointerX_; }
    std::int32_t PointerY() const { return pointerY_; }

  private:
    // A mouse message at a page position; a finger's or pen's carries MI_WP_SIGNATURE.
    void Post(UINT message, const CanvasBox& canvas, double x, double y, MessageSink sink,
              LPARAM extraInfo = 0);
    void PostTouch(UINT message, const CanvasBox& canvas, double x, double y, MessageSink sink) {
        Post(message, canvas, x, y, sink, MI_WP_SIGNATURE);
    }

    HWND window_;
    std::int32_t pointerX_ = -1;
    std::int32_t pointerY_ = -1;
    // The pointer that is down, whose input alone counts until it lifts.
    enum class Owner { None, Mouse, Touch };
    Owner owner_ = Owner::None;
    // The mouse buttons held (bit 0 left, bit 1 right) while the mouse owns the input.
    std::uint32_t mouseHeld_ = 0;
    // The finger or pen that is down: its pointer id, its press in game pixels, and whether it
    // has moved away since.
    std::int32_t touchId_ = 0;
    std::int32_t touchX_ = 0;
    std::int32_t touchY_ = 0;
    bool touchDragged_ = false;
    // The Enter key held as part of Alt+Enter (its code), empty when none.
    char swallowedEnter_[16] = {};
};

// The desktop's virtual-key code for a KeyboardEvent key and code; 0 for keys it does not name.
// Letters and digits are read by their place on the keyboard (code KeyA..KeyZ, Digit0..9), so
// they work on any layout; a letter key without a code (some on-screen keyboards) by its key.
WPARAM VirtualKeyFromWeb(std::string_view key, std::string_view code);
