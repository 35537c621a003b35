// Message boxes through SDL, over the owner's SDL window.
#include "platform/host/message_box.h"

#include "platform/host/sdl/sdl_screen.h"

#include <SDL.h>

bool ShowHostMessageBox(const HostScreen* owner, const char* title, const char* text, bool error) {
    // The SDL host opens only SDL screens.
    SDL_Window* parent =
        owner != nullptr ? static_cast<const SdlScreen*>(owner)->Handle() : nullptr;
    const Uint32 icon = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    return SDL_ShowSimpleMessageBox(icon, title, text, parent) == 0;
}
