// Browser mouse, touch, pen, key, gamepad and visibility events read as the game window's input
// events.
#include "platform/host/web/web_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/host/letterbox.h"

namespace {

// A finger that moves this far (game pixels) from where it pressed drags instead of tapping.
constexpr std::int32_t kDragDistance = 12;

// Keys matched by their KeyboardEvent key text rather than by code; the space bar's key is a
// single space. A match takes its place from PlaceOf(code), so ShiftLeft and ShiftRight give the
// same Key with different places.
constexpr std::pair<std::string_view, Key> kNamedKeys[] = {
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab},         {"Enter", Key::Enter},
    {"Shift", Key::Shift},         {"Control", Key::Control}, {"Alt", Key::Alt},
    {"Escape", Key::Escape},       {" ", Key::Space},         {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},   {"End", Key::End},         {"Home", Key::Home},
    {"ArrowLeft", Key::Left},      {"ArrowUp", Key::Up},      {"ArrowRight", Key::Right},
    {"ArrowDown", Key::Down},      {"Insert", Key::Insert},   {"Delete", Key::Delete},
};

// The standard layout's buttons by their index; the triggers (6, 7) and the home button (16) are
// left out.
constexpr std::pair<std::uint32_t, GamepadButton> kPadButtons[] = {
    {0, GamepadButton::South},        {1, GamepadButton::East},
    {2, GamepadButton::West},         {3, GamepadButton::North},
    {4, GamepadButton::LeftShoulder}, {5, GamepadButton::RightShoulder},
    {8, GamepadButton::Back},         {9, GamepadButton::Start},
    {10, GamepadButton::LeftStick},   {11, GamepadButton::RightStick},
    {12, GamepadButton::DpadUp},      {13, GamepadButton::DpadDown},
    {14, GamepadButton::DpadLeft},    {15, GamepadButton::DpadRight},
};

// A stick's axis from -1..1 to -32768..32767; a value out of range is clamped, one that is no
// number is the middle.
std::int16_t ToAxis(double value) {
    // A NaN would pass through std::clamp, since every comparison with it is false, so it is
    // caught before clamping.
    if (std::isnan(value)) {
        return 0;
    }
    const double clamped = std::clamp(value, -1.0, 1.0);
    // Negative values scale by 32768 and positive ones by 32767, so -1 gives -32768 and 1 gives
    // 32767; 0.5 gives lround(16383.5) = 16384.
    return static_cast<std::int16_t>(std::lround(clamped * (clamped < 0 ? 32768.0 : 32767.0)));
}

// Floor rather than truncation keeps points just left of or above the canvas negative: -0.5 gives
// -1, not 0. The clamp keeps the cast within int32.
std::int32_t ToArea(double value) {
    return static_cast<std::int32_t>(std::clamp(std::floor(value), -1e9, 1e9));
}

// The letterbox is fitted to the canvas size rounded to whole pixels, and the page position is
// made relative to the canvas's top-left corner before it is mapped into the game's picture.
PicturePoint ToGame(const CanvasBox& canvas, double x, double y) {
    const RECT box = FitLetterbox(ToArea(std::round(canvas.width)),
                                  ToArea(std::round(canvas.height)), kGameWidth, kGameHeight);
    return AreaToPicture(box, kGameWidth, kGameHeight, ToArea(x - canvas.left),
                         ToArea(y - canvas.top));
}

Key Offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

// Where a key sits by its code: the keypad, the left or right of a pair, or the main block.
KeyPlace PlaceOf(std::string_view code) {
    if (code.starts_with("Numpad")) {
        return KeyPlace::Numpad;
    }
    // A pair key's code is its name followed by Left or Right: ControlLeft gives Left and AltRight
    // gives Right. A bare name or any other suffix falls through to Main.
    for (const std::string_view pair : {"Shift", "Control", "Alt"}) {
        if (code.starts_with(pair)) {
            const std::string_view side = code.substr(pair.size());
            if (side == "Left") {
                return KeyPlace::Left;
            }
            if (side == "Right") {
                return KeyPlace::Right;
            }
        }
    }
    return KeyPlace::Main;
}

// The browser keeps its function keys (full screen, reload, developer tools).
bool IsFunctionKey(Key key) {
    // Relies on F1..F12 being consecutive in the enum.
    return key >= Key::F1 && key <= Key::F12;
}

} // namespace

// The converted position is stored before sending, so later SendAtLast calls reuse it.
void WebInput::Send(Act act, PointerKind kind, PointerButton button, const CanvasBox& canvas,
                    double x, double y, InputSink sink) {
    const PicturePoint game = ToGame(canvas, x, y);
    pointerX_ = game.x;
    pointerY_ = game.y;
    SendAtLast(act, kind, button, sink);
}

void WebInput::SendAtLast(Act act, PointerKind kind, PointerButton button, InputSink sink) {
    switch (act) {
    case Act::Move:
        sink(window_, PointerMoved{kind, pointerX_, pointerY_});
        return;
    case Act::Press:
        sink(window_, PointerPressed{kind, button, pointerX_, pointerY_});
        return;
    case Act::Release:
        sink(window_, PointerReleased{kind, button, pointerX_, pointerY_});
        return;
    }
}

// While a finger or pen owns the input, the last position is left untouched, but the bars test
// still uses the new position.
bool WebInput::MouseMove(const CanvasBox& canvas, double x, double y, InputSink sink) {
    if (owner_ == Owner::Touch) {
        return IsOverBars(ToGame(canvas, x, y));
    }
    Send(Act::Move, PointerKind::Mouse, PointerButton::Left, canvas, x, y, sink);
    return IsOverBars(PicturePoint{pointerX_, pointerY_});
}

void WebInput::MouseButton(const CanvasBox& canvas, int button, bool down, double x, double y,
                           InputSink sink) {
    // Only the left (0) and right (2) buttons count; the middle and other buttons are dropped.
    if ((button != 0 && button != 2) || owner_ == Owner::Touch) {
        return;
    }
    const std::uint32_t bit = button == 0 ? 1u : 2u;
    if (down) {
        owner_ = Owner::Mouse;
        mouseHeld_ |= bit;
    } else if ((mouseHeld_ & bit) == 0) {
        return;
    } else {
        mouseHeld_ &= ~bit;
        // Ownership ends only when both buttons are up. Press left, press right, release left: the
        // mouse still owns the input.
        if (mouseHeld_ == 0) {
            owner_ = Owner::None;
        }
    }
    Send(down ? Act::Press : Act::Release, PointerKind::Mouse,
         button == 0 ? PointerButton::Left : PointerButton::Right, canvas, x, y, sink);
}

void WebInput::Touch(const CanvasBox& canvas, TouchPhase phase, std::int32_t pointerId,
                     PointerKind kind, double x, double y, InputSink sink) {
    constexpr PointerButton left = PointerButton::Left;
    // A touch is taken only when no pointer owns the input, so a second finger is ignored. A move
    // goes first so the game sees the position before the press.
    if (phase == TouchPhase::Down) {
        if (owner_ != Owner::None) {
            return;
        }
        Send(Act::Move, kind, left, canvas, x, y, sink);
        SendAtLast(Act::Press, kind, left, sink);
        owner_ = Owner::Touch;
        touchKind_ = kind;
        touchId_ = pointerId;
        touchX_ = pointerX_;
        touchY_ = pointerY_;
        touchDragged_ = false;
        return;
    }
    // Phases from any other pointer id are ignored.
    if (owner_ != Owner::Touch || pointerId != touchId_) {
        return;
    }
    switch (phase) {
    // Down was handled above and is listed only so the switch covers every phase.
    case TouchPhase::Down:
        return;
    case TouchPhase::Move:
        Send(Act::Move, touchKind_, left, canvas, x, y, sink);
        // Once set, the flag stays set. A press at (100,100) moved to (113,100) gives 13 > 12 and
        // so a drag, even if the finger comes back.
        touchDragged_ = touchDragged_ || std::abs(pointerX_ - touchX_) > kDragDistance ||
                        std::abs(pointerY_ - touchY_) > kDragDistance;
        return;
    case TouchPhase::Up:
        owner_ = Owner::None;
        Send(Act::Release, touchKind_, left, canvas, x, y, sink);
        if (touchDragged_) {
            // The piece carried along is put down with a click where the finger left.
            SendAtLast(Act::Press, touchKind_, left, sink);
            SendAtLast(Act::Release, touchKind_, left, sink);
        }
        return;
    // A cancelled touch is released without the extra click, even after a drag.
    case TouchPhase::Cancel:
        owner_ = Owner::None;
        Send(Act::Release, touchKind_, left, canvas, x, y, sink);
        return;
    }
}

KeyOutcome WebInput::Key(bool down, std::string_view key, std::string_view code, bool alt,
                         bool repeat, InputSink sink) {
    // A key ReadWebKey does not name yields the default outcome: not consumed and no full-screen
    // switch.
    const std::optional<PlacedKey> read = ReadWebKey(key, code);
    if (!read) {
        return KeyOutcome{};
    }
    const InputResponse response =
        down ? sink(window_, KeyPressed{read->key, read->place, repeat, alt})
             : sink(window_, KeyReleased{read->key, read->place});
    KeyOutcome outcome;
    outcome.toggleFullscreen = response.toggleFullscreen;
    // Function keys are never consumed, even when the game took them, so the browser still acts on
    // them.
    outcome.consumed = response.taken && !IsFunctionKey(read->key);
    return outcome;
}

void WebInput::Gamepad(std::uint32_t pad, const std::optional<PadReading>& reading,
                       InputSink sink) {
    if (pad >= kWebPads) {
        return;
    }
    // A pad that is gone reads as all zeros: each held button is released and the stick is
    // centred.
    const PadReading now = reading.value_or(PadReading{});
    PadHeld& held = pads_[pad];
    for (const auto& [index, button] : kPadButtons) {
        // Indices go up to 15, so the shift fits. Bits absent from the table (6, 7, 16 and above)
        // never make events.
        const std::uint32_t bit = 1u << index;
        if ((now.buttons & bit) == (held.buttons & bit)) {
            continue;
        }
        if ((now.buttons & bit) != 0) {
            sink(window_, GamepadPressed{pad, button});
        } else {
            sink(window_, GamepadReleased{pad, button});
        }
    }
    // Every bit is stored, unmapped ones included.
    held.buttons = now.buttons;
    const std::int16_t x = ToAxis(now.leftX);
    const std::int16_t y = ToAxis(now.leftY);
    // Only changes are sent, with no dead zone: leftX 0.0001 gives lround(3.2767) = 3, which
    // differs from 0 and is sent.
    if (x != held.x) {
        held.x = x;
        sink(window_, GamepadAxisMoved{pad, GamepadAxis::LeftX, x});
    }
    if (y != held.y) {
        held.y = y;
        sink(window_, GamepadAxisMoved{pad, GamepadAxis::LeftY, y});
    }
}

void WebInput::Visibility(bool hidden, InputSink sink) {
    if (hidden) {
        for (std::uint32_t pad = 0; pad < kWebPads; ++pad) {
            Gamepad(pad, std::nullopt, sink);
        }
        // The release of what is down may never come to a hidden page: it is released here, at
        // the last position.
        if (owner_ == Owner::Touch) {
            // A touch's release comes at the last position; otherwise a held left mouse button is
            // released.
            SendAtLast(Act::Release, touchKind_, PointerButton::Left, sink);
        } else if ((mouseHeld_ & 1u) != 0) {
            SendAtLast(Act::Release, PointerKind::Mouse, PointerButton::Left, sink);
        }
        // The right button is checked separately, since it can be held whatever owns the left
        // release.
        if ((mouseHeld_ & 2u) != 0) {
            SendAtLast(Act::Release, PointerKind::Mouse, PointerButton::Right, sink);
        }
        // With ownership and held bits cleared, a late mouse release fails the held-bit check and
        // a late touch phase fails the owner check, so neither makes an event.
        owner_ = Owner::None;
        mouseHeld_ = 0;
    }
    // Sent whether hidden or shown, and after the releases.
    sink(window_, VisibilityChanged{hidden});
}

std::optional<PlacedKey> ReadWebKey(std::string_view key, std::string_view code) {
    // A code KeyA..KeyZ wins over key, so letters follow their place and not the layout.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return PlacedKey{Offset(Key::A, code[3] - 'A'), KeyPlace::Main};
    }
    const bool digitKey = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
    // A keypad digit counts only when key is a digit (Num Lock on). Otherwise the keypad's keys
    // fall through to the named keys, such as ArrowUp, and PlaceOf still gives them the place
    // Numpad.
    if (code.starts_with("Numpad") && digitKey) {
        return PlacedKey{Offset(Key::Digit0, key[0] - '0'), KeyPlace::Numpad};
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        // Shifted or not, a digit key is its digit, as the desktop's key codes have it.
        return PlacedKey{Offset(Key::Digit0, code[5] - '0'), KeyPlace::Main};
    }
    // Letters are read from key only when there is no usable code.
    const bool noCode = code.empty() || code == "Unidentified";
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z' && noCode) {
            return PlacedKey{Offset(Key::A, c - 'a'), KeyPlace::Main};
        }
        if (c >= 'A' && c <= 'Z' && noCode) {
            return PlacedKey{Offset(Key::A, c - 'A'), KeyPlace::Main};
        }
        // A digit key with some other code is taken as a main-block digit.
        if (digitKey) {
            return PlacedKey{Offset(Key::Digit0, c - '0'), KeyPlace::Main};
        }
    }
    // F5 gives 5 and so F5. F13 and names with a non-digit after F give nothing.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int value = 0;
        for (const char digit : key.substr(1)) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            value = value * 10 + (digit - '0');
        }
        if (value >= 1 && value <= 12) {
            return PlacedKey{Offset(Key::F1, value - 1), KeyPlace::Main};
        }
        return std::nullopt;
    }
    for (const auto& [name, named] : kNamedKeys) {
        if (key == name) {
            return PlacedKey{named, PlaceOf(code)};
        }
    }
    return std::nullopt;
}
