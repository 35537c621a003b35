// Browser mouse, touch, pen, key and visibility events as the game window's messages.
#include "platform/host/web/web_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/host/letterbox.h"

namespace {

constexpr WPARAM kVkNumpad0 = 0x60;
constexpr LPARAM kKeyRepeatCountOne = 1;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr LPARAM kKeyReleased = LPARAM{1} << 31;
// A finger that moves this far (game pixels) from where it pressed drags instead of tapping.
constexpr std::int32_t kDragDistance = 12;

constexpr std::pair<std::string_view, WPARAM> kNamedKeys[] = {
    {"Backspace", VK_BACK}, {"Tab", VK_TAB},         {"Enter", VK_RETURN},
    {"Shift", VK_SHIFT},    {"Control", VK_CONTROL}, {"Alt", VK_MENU},
    {"Escape", VK_ESCAPE},  {" ", VK_SPACE},         {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},  {"End", VK_END},         {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP},      {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN}, {"Insert", VK_INSERT},   {"Delete", VK_DELETE},
};

// Win32 carries each coordinate as 16 signed bits; clamp so that a far position cannot wrap
// around into the picture.
WORD PackCoordinate(std::int32_t value) {
    return static_cast<WORD>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

std::int32_t ToArea(double value) {
    return static_cast<std::int32_t>(std::clamp(std::floor(value), -1e9, 1e9));
}

PicturePoint ToGame(const CanvasBox& canvas, double x, double y) {
    const RECT box = FitLetterbox(ToArea(std::round(canvas.width)),
                                  ToArea(std::round(canvas.height)), kGameWidth, kGameHeight);
    return AreaToPicture(box, kGameWidth, kGameHeight, ToArea(x - canvas.left),
                         ToArea(y - canvas.top));
}

bool OverBars(PicturePoint point) {
    return point.x < 0 || point.y < 0 || point.x >= kGameWidth || point.y >= kGameHeight;
}

} // namespace

void WebInput::Post(UINT message, const CanvasBox& canvas, double x, double y, MessageSink sink,
                    LPARAM extraInfo) {
    const PicturePoint game = ToGame(canvas, x, y);
    pointerX_ = game.x;
    pointerY_ = game.y;
    MSG msg = MakeMessage(window_, message, 0,
                          MAKELPARAM(PackCoordinate(game.x), PackCoordinate(game.y)));
    msg.pt = POINT{game.x, game.y};
    msg.extraInfo = extraInfo;
    sink(msg);
}

bool WebInput::MouseMove(const CanvasBox& canvas, double x, double y, MessageSink sink) {
    if (owner_ == Owner::Touch) {
        return OverBars(ToGame(canvas, x, y));
    }
    Post(WM_MOUSEMOVE, canvas, x, y, sink);
    return OverBars(PicturePoint{pointerX_, pointerY_});
}

void WebInput::MouseButton(const CanvasBox& canvas, int button, bool down, double x, double y,
                           MessageSink sink) {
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
        if (mouseHeld_ == 0) {
            owner_ = Owner::None;
        }
    }
    if (button == 0) {
        Post(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, canvas, x, y, sink);
    } else {
        Post(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, canvas, x, y, sink);
    }
}

void WebInput::Touch(const CanvasBox& canvas, TouchPhase phase, std::int32_t pointerId, double x,
                     double y, MessageSink sink) {
    if (phase == TouchPhase::Down) {
        if (owner_ != Owner::None) {
            return;
        }
        PostTouch(WM_MOUSEMOVE, canvas, x, y, sink);
        PostTouch(WM_LBUTTONDOWN, canvas, x, y, sink);
        owner_ = Owner::Touch;
        touchId_ = pointerId;
        touchX_ = pointerX_;
        touchY_ = pointerY_;
        touchDragged_ = false;
        return;
    }
    if (owner_ != Owner::Touch || pointerId != touchId_) {
        return;
    }
    switch (phase) {
    case TouchPhase::Down:
        return;
    case TouchPhase::Move:
        PostTouch(WM_MOUSEMOVE, canvas, x, y, sink);
        touchDragged_ = touchDragged_ || std::abs(pointerX_ - touchX_) > kDragDistance ||
                        std::abs(pointerY_ - touchY_) > kDragDistance;
        return;
    case TouchPhase::Up:
        owner_ = Owner::None;
        PostTouch(WM_LBUTTONUP, canvas, x, y, sink);
        if (touchDragged_) {
            // The piece carried along is put down with a click where the finger left.
            PostTouch(WM_LBUTTONDOWN, canvas, x, y, sink);
            PostTouch(WM_LBUTTONUP, canvas, x, y, sink);
        }
        return;
    case TouchPhase::Cancel:
        owner_ = Owner::None;
        PostTouch(WM_LBUTTONUP, canvas, x, y, sink);
        return;
    }
}

KeyOutcome WebInput::Key(bool down, std::string_view key, std::string_view code, bool alt,
                         bool repeat, MessageSink sink) {
    KeyOutcome outcome;
    if (key == "Enter") {
        if (down && alt) {
            const std::size_t length = std::min(code.size(), sizeof swallowedEnter_ - 1);
            std::memcpy(swallowedEnter_, code.data(), length);
            swallowedEnter_[length] = '\0';
            outcome.toggleFullscreen = !repeat;
            outcome.consumed = true;
            return outcome;
        }
        if (swallowedEnter_[0] != '\0' && code == swallowedEnter_) {
            if (!down) {
                swallowedEnter_[0] = '\0';
            }
            outcome.consumed = true;
            return outcome;
        }
    }
    const WPARAM vk = VirtualKeyFromWeb(key, code);
    if (vk == 0) {
        return outcome;
    }
    // The browser keeps its function keys (full screen, reload, developer tools).
    outcome.consumed = vk < VK_F1 || vk > VK_F1 + 11;
    if (down) {
        const LPARAM lParam = kKeyRepeatCountOne | (repeat ? kKeyWasDown : 0);
        sink(MakeMessage(window_, WM_KEYDOWN, vk, lParam));
    } else {
        sink(MakeMessage(window_, WM_KEYUP, vk, kKeyRepeatCountOne | kKeyWasDown | kKeyReleased));
    }
    return outcome;
}

void WebInput::Visibility(bool hidden, MessageSink sink) {
    if (hidden) {
        // The release of what is down may never come to a hidden page: it is released here, at
        // the last position.
        const LPARAM at = MAKELPARAM(PackCoordinate(pointerX_), PackCoordinate(pointerY_));
        if (owner_ == Owner::Touch || (mouseHeld_ & 1u) != 0) {
            sink(MakeMessage(window_, WM_LBUTTONUP, 0, at));
        }
        if ((mouseHeld_ & 2u) != 0) {
            sink(MakeMessage(window_, WM_RBUTTONUP, 0, at));
        }
        owner_ = Owner::None;
        mouseHeld_ = 0;
    }
    sink(hidden
             ? MakeMessage(window_, WM_SIZE, SIZE_MINIMIZED, 0)
             : MakeMessage(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kGameWidth, kGameHeight)));
}

WPARAM VirtualKeyFromWeb(std::string_view key, std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<WPARAM>(code[3]);
    }
    if (code.starts_with("Numpad") && key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        return kVkNumpad0 + static_cast<WPARAM>(key[0] - '0');
    }
    if (code.size() == 6 && code.starts_with("Digit")) {
        // Shifted or not, a digit key is its digit, as the desktop's key codes have it.
        return static_cast<WPARAM>(code[5]);
    }
    const bool noCode = code.empty() || code == "Unidentified";
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z' && noCode) {
            return static_cast<WPARAM>('A' + (c - 'a'));
        }
        if ((c >= 'A' && c <= 'Z' && noCode) || (c >= '0' && c <= '9')) {
            return static_cast<WPARAM>(c);
        }
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        const std::string_view number = key.substr(1);
        int value = 0;
        for (const char digit : number) {
            if (digit < '0' || digit > '9') {
                return 0;
            }
            value = value * 10 + (digit - '0');
        }
        return value >= 1 && value <= 12 ? VK_F1 + static_cast<WPARAM>(value - 1) : 0;
    }
    for (const auto& [name, vk] : kNamedKeys) {
        if (key == name) {
            return vk;
        }
    }
    return 0;
}
