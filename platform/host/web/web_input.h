// Browser input read as the game window's input events: the mouse, touch and pen through the
// letterboxed canvas, one pointer at a time, keys by their meaning and place, gamepads of the
// standard layout by their changes, and the page being hidden.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host/event_source.h"
#include "platform/host/handles.h"
#include "platform/host/input_event.h"

// Where the canvas lies on the page, in CSS pixels (the page's client coordinates).
struct CanvasBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// What a key event asks of the page beside its input event.
struct KeyOutcome {
    // Alt+Enter: switch the page's full screen on or off.
    bool toggleFullscreen = false;
    // The browser must not act on the key itself (scroll, go back, move the focus).
    bool consumed = false;
};

enum class TouchPhase { Down, Move, Up, Cancel };

// A gamepad of the standard layout as the page reads it in one frame: the buttons pressed (bit i
// for the layout's button i: 0..3 south, east, west, north; 4, 5 the shoulders; 8 back, 9 start;
// 10, 11 the sticks pressed; 12..15 the D-pad up, down, left, right) and the left stick from -1
// to 1, right and down positive.
struct PadReading {
    std::uint32_t buttons = 0;
    double leftX = 0;
    double leftY = 0;
};

// The gamepads the page numbers below this are read; others are ignored.
constexpr std::uint32_t kWebPads = 8;

class WebInput {
  public:
    explicit WebInput(HWND window) : window_(window) {}

    // One pointer at a time: while the mouse holds a button or a finger or pen is down, every
    // other pointer is ignored until it lifts, so a second finger never clicks.

    // A mouse move to a page position; returns whether it lies over the bars around the picture.
    // Ignored (no event) while a finger or pen is down.
    bool MouseMove(const CanvasBox& canvas, double x, double y, InputSink sink);
    // A press or release of button (0 left, 2 right; others are ignored). A release of a button
    // whose press was not taken is ignored too.
    void MouseButton(const CanvasBox& canvas, int button, bool down, double x, double y,
                     InputSink sink);
    // A finger or pen (kind) by its pointer id: a tap is a left click where it lands. A press
    // carries a picked-up piece while it moves, and lifting it after a drag clicks where it was
    // lifted, so a drag from a stone to a column picks the stone up and sends it there.
    void Touch(const CanvasBox& canvas, TouchPhase phase, std::int32_t pointerId, PointerKind kind,
               double x, double y, InputSink sink);
    // A key by its KeyboardEvent key and code (ReadWebKey); keys it does not name make no event.
    KeyOutcome Key(bool down, std::string_view key, std::string_view code, bool alt, bool repeat,
                   InputSink sink);
    // The gamepad the page numbers pad as read in this frame, or gone (nothing): what changed
    // since its last reading becomes button presses and releases and left-stick moves. A pad gone
    // releases what it held and centres its stick.
    void Gamepad(std::uint32_t pad, const std::optional<PadReading>& reading, InputSink sink);
    // The page hidden (another tab, a minimised browser) or shown again. Hiding releases the
    // pointer that is down first (its release may never come), and every gamepad's buttons and
    // stick (a hidden page reads no pads; the next reading presses what is still held).
    void Visibility(bool hidden, InputSink sink);

    // The last pointer position in game pixels (off the picture before any).
    std::int32_t PointerX() const { return pointerX_; }
    std::int32_t PointerY() const { return pointerY_; }

  private:
    // The pointer moved to, pressed or released at a page position (which becomes the last one).
    enum class Act { Move, Press, Release };
    void Send(Act act, PointerKind kind, PointerButton button, const CanvasBox& canvas, double x,
              double y, InputSink sink);
    // Hands sink the pointer event of act at the last position.
    void SendAtLast(Act act, PointerKind kind, PointerButton button, InputSink sink);

    HWND window_;
    std::int32_t pointerX_ = -1;
    std::int32_t pointerY_ = -1;
    // The pointer that is down, whose input alone counts until it lifts.
    enum class Owner { None, Mouse, Touch };
    Owner owner_ = Owner::None;
    // The mouse buttons held (bit 0 left, bit 1 right) while the mouse owns the input.
    std::uint32_t mouseHeld_ = 0;
    // The finger or pen that is down: its kind, its pointer id, its press in game pixels, and
    // whether it has moved away since.
    PointerKind touchKind_ = PointerKind::Touch;
    std::int32_t touchId_ = 0;
    std::int32_t touchX_ = 0;
    std::int32_t touchY_ = 0;
    bool touchDragged_ = false;
    // Each pad's last reading as reported: the buttons held and the left stick's axes.
    struct PadHeld {
        std::uint32_t buttons = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
    };
    std::array<PadHeld, kWebPads> pads_{};
};

struct PlacedKey {
    Key key;
    KeyPlace place;
};

// The key of a KeyboardEvent key and code, nothing for keys the game does not name. Letters and
// digits are read by their place on the keyboard (code KeyA..KeyZ, Digit0..9), so they work on any
// layout; a letter key without a code (some on-screen keyboards) by its key. The keypad's digits
// are its digits with Num Lock (the key a digit), its navigation keys without.
std::optional<PlacedKey> ReadWebKey(std::string_view key, std::string_view code);
