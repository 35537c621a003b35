// SDL screens of game windows: the open ones in opening order, their events read for the window
// with the fullscreen switch and the cursor over the bars, and the cursor the game asks for.
#include "platform/host/sdl/sdl_screen.h"

#include <SDL.h>

#include <optional>
#include <utility>

#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_gamepads.h"

namespace {

// The open screens, linked in opening order. Plain pointers: windows still open when the program
// ends close during static destruction, and these must outlive them.
SdlScreen* firstScreen = nullptr;
SdlScreen* lastScreen = nullptr;

// What the game last asked for over its picture (shown until it asks otherwise).
bool cursorShown = true;

} // namespace

// The pads are read while any screen is open.
SdlScreen::SdlScreen(HWND window, std::unique_ptr<SdlWindow> screen, InputSink sink)
    : window_(window), screen_(std::move(screen)), sink_(sink), previous_(lastScreen) {
    if (firstScreen == nullptr) {
        StartSdlGamepads();
    }
    (lastScreen != nullptr ? lastScreen->next_ : firstScreen) = this;
    lastScreen = this;
}

SdlScreen::~SdlScreen() {
    (previous_ != nullptr ? previous_->next_ : firstScreen) = next_;
    (next_ != nullptr ? next_->previous_ : lastScreen) = previous_;
    if (firstScreen == nullptr) {
        StopSdlGamepads();
    }
}

void SdlScreen::SetIcon(const IconResource* icon) {
    screen_->SetIcon(icon);
}

void SdlScreen::Show() {
    screen_->Show();
}

void SdlScreen::Hide() {
    screen_->Hide();
}

void SdlScreen::Raise() {
    screen_->Raise();
}

bool SdlScreen::IsOutOfSight() const {
    return screen_->IsOutOfSight();
}

std::uint32_t SdlScreen::Id() const {
    return screen_->Id();
}

SDL_Window* SdlScreen::Handle() const {
    return screen_->Handle();
}

void SdlScreen::SendPointer() {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = screen_->Id();
    screen_->PointerPosition(motion.motion.x, motion.motion.y);
    Apply(motion);
}

namespace {

// Whether the pointer's place in the picture may have changed without a motion of the mouse: the
// window moved or changed size under it, or the pointer left it (SDL's last motion then lies on
// the window's edge).
bool PointerPlaceChanges(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    const Uint8 what = event.window.event;
    return what == SDL_WINDOWEVENT_MOVED || what == SDL_WINDOWEVENT_SIZE_CHANGED ||
           what == SDL_WINDOWEVENT_LEAVE;
}

} // namespace

void SdlScreen::Apply(const SDL_Event& event) {
    const std::optional<InputEvent> input = ReadSdlEvent(event, screen_->PictureBox());
    const InputResponse response = input ? sink_(window_, *input) : InputResponse{};
    if (response.toggleFullscreen) {
        screen_->ToggleFullscreen();
        // Some window systems show the cursor again after the switch.
        ShowSdlCursor(cursorShown);
        SendPointer();
    }
    if (PointerPlaceChanges(event)) {
        SendPointer();
    }
    if (event.type == SDL_MOUSEMOTION) {
        ShowSdlCursor(cursorShown || response.overBars);
    }
}

SdlScreen* FirstSdlScreen() {
    return firstScreen;
}

std::unique_ptr<HostScreen> OpenHostScreen(HWND window, const char* title, bool visible,
                                           InputSink sink) {
    std::unique_ptr<SdlWindow> screen = SdlWindow::Open(title, visible);
    if (screen == nullptr) {
        return nullptr;
    }
    return std::make_unique<SdlScreen>(window, std::move(screen), sink);
}

void ShowHostCursor(bool shown) {
    cursorShown = shown;
    ShowSdlCursor(shown);
}
