// SDL screens of game windows: the open ones in opening order, event translation with the
// fullscreen switch and the cursor over the bars, and the cursor the game asks for.
#include "platform/host/sdl/sdl_screen.h"

#include <SDL.h>

#include <utility>

namespace {

// The open screens, linked in opening order. Plain pointers: windows still open when the program
// ends close during static destruction, and these must outlive them.
SdlScreen* firstScreen = nullptr;
SdlScreen* lastScreen = nullptr;

// What the game last asked for over its picture (shown until it asks otherwise).
bool cursorShown = true;

} // namespace

SdlScreen::SdlScreen(HWND window, std::unique_ptr<SdlWindow> screen)
    : window_(window), screen_(std::move(screen)), previous_(lastScreen) {
    (lastScreen != nullptr ? lastScreen->next_ : firstScreen) = this;
    lastScreen = this;
}

SdlScreen::~SdlScreen() {
    (previous_ != nullptr ? previous_->next_ : firstScreen) = next_;
    (next_ != nullptr ? next_->previous_ : lastScreen) = previous_;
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

void SdlScreen::SendPointer(MessageSink sink) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = screen_->Id();
    screen_->PointerPosition(motion.motion.x, motion.motion.y);
    Apply(motion, sink);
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

void SdlScreen::Apply(const SDL_Event& event, MessageSink sink) {
    const TranslatedEvent translated =
        TranslateSdlEvent(event, window_, screen_->PictureBox(), keys_);
    if (translated.toggleFullscreen) {
        screen_->ToggleFullscreen();
        // Some window systems show the cursor again after the switch.
        ShowSdlCursor(cursorShown);
        SendPointer(sink);
    }
    if (PointerPlaceChanges(event)) {
        SendPointer(sink);
    }
    if (event.type == SDL_MOUSEMOTION) {
        // Over the black bars around a scaled picture the game draws no pointer: the system's
        // shows there instead.
        const RECT box = screen_->PictureBox();
        const bool overBars = event.motion.x < box.left || event.motion.x >= box.right ||
                              event.motion.y < box.top || event.motion.y >= box.bottom;
        ShowSdlCursor(cursorShown || overBars);
    }
    if (translated.post) {
        sink(translated.msg);
    }
}

SdlScreen* FirstSdlScreen() {
    return firstScreen;
}

std::unique_ptr<HostScreen> OpenHostScreen(HWND window, const char* title, bool visible) {
    std::unique_ptr<SdlWindow> screen = SdlWindow::Open(title, visible);
    if (screen == nullptr) {
        return nullptr;
    }
    return std::make_unique<SdlScreen>(window, std::move(screen));
}

void ShowHostCursor(bool shown) {
    cursorShown = shown;
    ShowSdlCursor(shown);
}
