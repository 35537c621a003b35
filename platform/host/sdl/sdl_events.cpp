// Reading of SDL keyboard, mouse, wheel and window events as input events.
#include "platform/host/sdl/sdl_events.h"

#include <SDL.h>

#include <utility>

#include "platform/host/letterbox.h"

namespace {

// A game key together with which copy of it was pressed (main block, keypad, left or right).
struct PlacedKey {
    Key key;
    KeyPlace place;
};

// Without Num Lock the keypad is the navigation block.
constexpr std::pair<SDL_Keycode, Key> kKeypadNavigation[] = {
    {SDLK_KP_0, Key::Insert},      {SDLK_KP_1, Key::End},  {SDLK_KP_2, Key::Down},
    {SDLK_KP_3, Key::PageDown},    {SDLK_KP_4, Key::Left}, {SDLK_KP_6, Key::Right},
    {SDLK_KP_7, Key::Home},        {SDLK_KP_8, Key::Up},   {SDLK_KP_9, Key::PageUp},
    {SDLK_KP_PERIOD, Key::Delete},
};

// Looked up last, only for codes that no letter, digit, function-key or keypad check before it
// claimed; the keypad's Enter is told apart from the main one by its place.
constexpr std::pair<SDL_Keycode, PlacedKey> kNamedKeys[] = {
    {SDLK_BACKSPACE, {Key::Backspace, KeyPlace::Main}},
    {SDLK_TAB, {Key::Tab, KeyPlace::Main}},
    {SDLK_RETURN, {Key::Enter, KeyPlace::Main}},
    {SDLK_KP_ENTER, {Key::Enter, KeyPlace::Numpad}},
    {SDLK_LSHIFT, {Key::Shift, KeyPlace::Left}},
    {SDLK_RSHIFT, {Key::Shift, KeyPlace::Right}},
    {SDLK_LCTRL, {Key::Control, KeyPlace::Left}},
    {SDLK_RCTRL, {Key::Control, KeyPlace::Right}},
    {SDLK_LALT, {Key::Alt, KeyPlace::Left}},
    {SDLK_RALT, {Key::Alt, KeyPlace::Right}},
    {SDLK_ESCAPE, {Key::Escape, KeyPlace::Main}},
    {SDLK_SPACE, {Key::Space, KeyPlace::Main}},
    {SDLK_PAGEUP, {Key::PageUp, KeyPlace::Main}},
    {SDLK_PAGEDOWN, {Key::PageDown, KeyPlace::Main}},
    {SDLK_END, {Key::End, KeyPlace::Main}},
    {SDLK_HOME, {Key::Home, KeyPlace::Main}},
    {SDLK_LEFT, {Key::Left, KeyPlace::Main}},
    {SDLK_UP, {Key::Up, KeyPlace::Main}},
    {SDLK_RIGHT, {Key::Right, KeyPlace::Main}},
    {SDLK_DOWN, {Key::Down, KeyPlace::Main}},
    {SDLK_INSERT, {Key::Insert, KeyPlace::Main}},
    {SDLK_DELETE, {Key::Delete, KeyPlace::Main}},
};

// Assumes Key keeps A..Z, Digit1..Digit9 and F1..F12 consecutive, in the same order as the SDL
// ranges they are offset from.
Key Offset(Key first, std::int32_t by) {
    return static_cast<Key>(static_cast<std::int32_t>(first) + by);
}

// Letters and the main block's digits by where they sit (a US keyboard's names for the places),
// so that a key the game names by its letter is in the same place whatever the layout; the other
// keys by what they mean.
std::optional<PlacedKey> ReadKey(const SDL_Keysym& keysym) {
    const SDL_Scancode place = keysym.scancode;
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
        // Example: SDL_SCANCODE_C minus SDL_SCANCODE_A is 2, so Key::A + 2, whatever letter the
        // layout prints on that key.
        return PlacedKey{Offset(Key::A, place - SDL_SCANCODE_A), KeyPlace::Main};
    }
    // The digit row runs 1..9, then 0.
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) {
        // Example: SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1, giving Digit1 + 2.
        return PlacedKey{Offset(Key::Digit1, place - SDL_SCANCODE_1), KeyPlace::Main};
    }
    if (place == SDL_SCANCODE_0) {
        return PlacedKey{Key::Digit0, KeyPlace::Main};
    }
    const SDL_Keycode code = keysym.sym;
    const Uint16 mod = keysym.mod;
    // Function keys are read by meaning, F1..F12 only; F13 and above fall through to nothing.
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return PlacedKey{Offset(Key::F1, code - SDLK_F1), KeyPlace::Main};
    }
    // With Num Lock off the keypad 5 has no navigation entry, so it falls through and still reads
    // as Digit5 on the keypad.
    if ((mod & KMOD_NUM) == 0) {
        for (const auto& [pad, navigation] : kKeypadNavigation) {
            if (code == pad) {
                return PlacedKey{navigation, KeyPlace::Numpad};
            }
        }
    }
    // As in the digit row, the keypad's 0 is read on its own and 1..9 by offset. With Num Lock on
    // the keypad period matches nothing and is not read.
    if (code == SDLK_KP_0) {
        return PlacedKey{Key::Digit0, KeyPlace::Numpad};
    }
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return PlacedKey{Offset(Key::Digit1, code - SDLK_KP_1), KeyPlace::Numpad};
    }
    for (const auto& [sdl, placed] : kNamedKeys) {
        if (code == sdl) {
            return placed;
        }
    }
    return std::nullopt;
}

std::optional<InputEvent> ReadKeyEvent(const SDL_KeyboardEvent& key) {
    const std::optional<PlacedKey> read = ReadKey(key.keysym);
    if (!read) {
        return std::nullopt;
    }
    if (key.type == SDL_KEYDOWN) {
        // A press carries SDL's repeat flag and whether either Alt was held; a release carries
        // only the key and its place.
        return KeyPressed{read->key, read->place, key.repeat != 0,
                          (key.keysym.mod & KMOD_ALT) != 0};
    }
    return KeyReleased{read->key, read->place};
}

// Only the left, right and middle buttons are read; any other button gives nothing. Its window
// position is mapped into game pixels through the letterbox, as for motion.
std::optional<InputEvent> ReadButton(const SDL_MouseButtonEvent& button, const RECT& letterbox) {
    PointerButton which = PointerButton::Left;
    if (button.button == SDL_BUTTON_RIGHT) {
        which = PointerButton::Right;
    } else if (button.button == SDL_BUTTON_MIDDLE) {
        which = PointerButton::Middle;
    } else if (button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
    }
    const PicturePoint at = AreaToPicture(letterbox, kGameWidth, kGameHeight, button.x, button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        return PointerPressed{PointerKind::Mouse, which, at.x, at.y};
    }
    return PointerReleased{PointerKind::Mouse, which, at.x, at.y};
}

// Only these changes are read; moves, size changes, exposure and the rest give nothing.
std::optional<InputEvent> ReadWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        return Resized{WindowState::Minimised};
    case SDL_WINDOWEVENT_RESTORED:
        return Resized{WindowState::Restored};
    case SDL_WINDOWEVENT_MAXIMIZED:
        return Resized{WindowState::Maximised};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return FocusChanged{true};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return FocusChanged{false};
    case SDL_WINDOWEVENT_CLOSE:
        return CloseAsked{};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<InputEvent> ReadSdlEvent(const SDL_Event& event, const RECT& letterbox) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const PicturePoint at =
            AreaToPicture(letterbox, kGameWidth, kGameHeight, event.motion.x, event.motion.y);
        return PointerMoved{PointerKind::Mouse, at.x, at.y};
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return ReadButton(event.button, letterbox);
    case SDL_MOUSEWHEEL:
        // A flipped wheel is negated, so one direction of turning always gives the same sign; only
        // the vertical turn is read.
        return WheelTurned{event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                           : event.wheel.y};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return ReadKeyEvent(event.key);
    case SDL_WINDOWEVENT:
        return ReadWindowEvent(event.window);
    case SDL_QUIT:
        // The end of the whole program is read as the window's close, so it takes the same path as
        // the close button.
        return CloseAsked{};
    default:
        return std::nullopt;
    }
}

// Every event type not listed here, SDL_QUIT and the gamepad events among them, gives 0;
// HandleEvent sends SDL_QUIT to every screen and gamepad events to the focused one instead.
std::uint32_t SdlEventWindowId(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        return 0;
    }
}
