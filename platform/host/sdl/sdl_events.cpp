// Translation of SDL keyboard, mouse and window events into Win32 window messages.
#include "platform/host/sdl/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/host/letterbox.h"

namespace {

constexpr WPARAM kVkNumpad0 = 0x60;
constexpr LPARAM kKeyRepeatCountOne = 1;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr LPARAM kKeyReleased = LPARAM{1} << 31;

constexpr std::pair<SDL_Keycode, WPARAM> kKeypadNavigation[] = {
    {SDLK_KP_0, VK_INSERT}, {SDLK_KP_1, VK_END},         {SDLK_KP_2, VK_DOWN}, {SDLK_KP_3, VK_NEXT},
    {SDLK_KP_4, VK_LEFT},   {SDLK_KP_6, VK_RIGHT},       {SDLK_KP_7, VK_HOME}, {SDLK_KP_8, VK_UP},
    {SDLK_KP_9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DELETE},
};

TranslatedEvent Post(const MSG& msg) {
    TranslatedEvent result;
    result.post = true;
    result.msg = msg;
    return result;
}

// Win32 carries each coordinate as 16 signed bits; clamp so that a far position cannot wrap
// around into the picture.
WORD PackCoordinate(std::int32_t value) {
    return static_cast<WORD>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

TranslatedEvent MouseMessage(HWND window, UINT message, const RECT& letterbox, std::int32_t x,
                             std::int32_t y) {
    const PicturePoint game = AreaToPicture(letterbox, kGameWidth, kGameHeight, x, y);
    MSG msg =
        MakeMessage(window, message, 0, MAKELPARAM(PackCoordinate(game.x), PackCoordinate(game.y)));
    msg.pt = POINT{game.x, game.y};
    return Post(msg);
}

TranslatedEvent ButtonMessage(HWND window, const SDL_MouseButtonEvent& button, bool down,
                              const RECT& letterbox) {
    UINT message = 0;
    if (button.button == SDL_BUTTON_LEFT) {
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    } else if (button.button == SDL_BUTTON_RIGHT) {
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    } else {
        return {};
    }
    return MouseMessage(window, message, letterbox, button.x, button.y);
}

bool IsEnterKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

TranslatedEvent KeyMessage(HWND window, const SDL_KeyboardEvent& key, bool down,
                           SdlKeyState& keys) {
    const SDL_Keycode code = key.keysym.sym;
    if (IsEnterKey(code)) {
        // Alt+Enter belongs to the platform; holding it toggles only once, and neither its
        // repeats nor its release reach the game.
        if (down && (key.keysym.mod & KMOD_ALT) != 0) {
            keys.swallowedEnter = code;
            TranslatedEvent result;
            result.toggleFullscreen = key.repeat == 0;
            return result;
        }
        if (keys.swallowedEnter == code) {
            if (!down) {
                keys.swallowedEnter = 0;
            }
            return {};
        }
    }
    WPARAM vk = VirtualKeyFromSdl(code);
    if ((key.keysym.mod & KMOD_NUM) == 0) {
        // Without Num Lock the keypad is the navigation block, as on Windows.
        for (const auto& [pad, navigation] : kKeypadNavigation) {
            if (code == pad) {
                vk = navigation;
            }
        }
    }
    if (vk == 0) {
        return {};
    }
    if (down) {
        const LPARAM lParam = kKeyRepeatCountOne | (key.repeat != 0 ? kKeyWasDown : 0);
        return Post(MakeMessage(window, WM_KEYDOWN, vk, lParam));
    }
    return Post(MakeMessage(window, WM_KEYUP, vk, kKeyRepeatCountOne | kKeyWasDown | kKeyReleased));
}

TranslatedEvent WindowMessage(HWND window, const SDL_WindowEvent& event) {
    const LPARAM gameSize = MAKELPARAM(kGameWidth, kGameHeight);
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        return Post(MakeMessage(window, WM_SIZE, SIZE_MINIMIZED, 0));
    case SDL_WINDOWEVENT_RESTORED:
        return Post(MakeMessage(window, WM_SIZE, SIZE_RESTORED, gameSize));
    case SDL_WINDOWEVENT_MAXIMIZED:
        return Post(MakeMessage(window, WM_SIZE, SIZE_MAXIMIZED, gameSize));
    case SDL_WINDOWEVENT_CLOSE:
        return Post(MakeMessage(window, WM_CLOSE, 0, 0));
    default:
        return {};
    }
}

} // namespace

TranslatedEvent TranslateSdlEvent(const SDL_Event& event, HWND window, const RECT& letterbox,
                                  SdlKeyState& keys) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return MouseMessage(window, WM_MOUSEMOVE, letterbox, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
        return ButtonMessage(window, event.button, true, letterbox);
    case SDL_MOUSEBUTTONUP:
        return ButtonMessage(window, event.button, false, letterbox);
    case SDL_KEYDOWN:
        return KeyMessage(window, event.key, true, keys);
    case SDL_KEYUP:
        return KeyMessage(window, event.key, false, keys);
    case SDL_WINDOWEVENT:
        return WindowMessage(window, event.window);
    case SDL_QUIT:
        return Post(MakeMessage(window, WM_CLOSE, 0, 0));
    default:
        return {};
    }
}

std::uint32_t SdlEventWindowId(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        return 0;
    }
}

WPARAM VirtualKeyFromSdl(std::int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<WPARAM>('A' + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<WPARAM>(keycode);
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return VK_F1 + static_cast<WPARAM>(keycode - SDLK_F1);
    }
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
        return kVkNumpad0 + 1 + static_cast<WPARAM>(keycode - SDLK_KP_1);
    }
    switch (keycode) {
    case SDLK_KP_0:
        return kVkNumpad0;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    default:
        return 0;
    }
}
