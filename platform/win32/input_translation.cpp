// Host input events as window messages: coordinate packing, key bits, Alt+Enter, the minimise
// message and the pointer over the bars, in one place for every host.
#include "platform/win32/input_translation.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <variant>

#include "platform/host/letterbox.h"

namespace {

constexpr WPARAM kVkNumpad0 = 0x60;
constexpr LPARAM kKeyRepeatCountOne = 1;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr LPARAM kKeyReleased = LPARAM{1} << 31;

constexpr WPARAM kNamedKeys[] = {
    VK_BACK, VK_TAB, VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU,  VK_ESCAPE, VK_SPACE,  VK_PRIOR,
    VK_NEXT, VK_END, VK_HOME,   VK_LEFT,  VK_UP,      VK_RIGHT, VK_DOWN,   VK_INSERT, VK_DELETE,
};
static_assert(std::size(kNamedKeys) ==
              static_cast<std::size_t>(Key::Delete) - static_cast<std::size_t>(Key::Backspace) + 1);

// Win32 carries each coordinate as 16 signed bits; clamp so that a far position cannot wrap
// around into the picture.
WORD PackCoordinate(std::int32_t value) {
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
    return 0;
}

InputResponse Pointer(HWND window, UINT message, PointerKind kind, std::int32_t x, std::int32_t y,
                      WindowMessageSink sink) {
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
    sink(MakeMessage(window, message, wParam, lParam), 0);
    InputResponse response;
    response.taken = true;
    return response;
}

InputResponse Size(HWND window, WPARAM how, WindowMessageSink sink) {
    const LPARAM size = how == SIZE_MINIMIZED ? 0 : MAKELPARAM(kGameWidth, kGameHeight);
    return Post(window, WM_SIZE, how, size, sink);
}

InputResponse Swallowed(bool toggleFullscreen) {
    InputResponse response;
    response.taken = true;
    response.toggleFullscreen = toggleFullscreen;
    return response;
}

} // namespace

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
    if (key.key == Key::Enter) {
        // Alt+Enter belongs to the platform; holding it toggles only once, and neither its repeats
        // nor its release reach the game.
        if (key.alt) {
            swallowedEnter_ = key.place;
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
    if (key.key == Key::Enter && swallowedEnter_ == key.place) {
        swallowedEnter_.reset();
        return Swallowed(false);
    }
    return Post(window, WM_KEYUP, VirtualKey(key.key, key.place),
                kKeyRepeatCountOne | kKeyWasDown | kKeyReleased, sink);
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
                return InputResponse{};
            } else if constexpr (std::is_same_v<E, CloseAsked>) {
                return Post(window, WM_CLOSE, 0, 0, sink);
            } else {
                // The wheel, the focus and gamepads: no message of the game's takes them.
                return InputResponse{};
            }
        },
        event);
}
