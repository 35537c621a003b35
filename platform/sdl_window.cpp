// SDL game window: video start and stop, full-desktop or windowed placement, cursor and toggling.
#include "platform/sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/icon_resource.h"
#include "platform/letterbox.h"
#include "platform/presenter.h"

namespace {

bool WindowedRequested() {
    const char* value = std::getenv("PLONKA_WINDOWED");
    return value != nullptr && std::string_view(value) == "1";
}

// Drops this window's hold on SDL video; the last user also lets SDL free what it keeps beyond
// its subsystems (its D-Bus connection among them).
void StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title, bool visible) {
    // A full-desktop window steps aside when it loses the focus, as exclusive mode did.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (!WindowedRequested()) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kGameWidth, kGameHeight, flags);
    if (window == nullptr) {
        StopVideo();
        return nullptr;
    }
    std::unique_ptr<SdlPresenter> presenter = SdlPresenter::Create(window);
    if (presenter == nullptr) {
        SDL_DestroyWindow(window);
        StopVideo();
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(presenter)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlPresenter> presenter)
    : window_(window), presenter_(std::move(presenter)) {
    SetPresenter(presenter_.get());
}

SdlWindow::~SdlWindow() {
    if (GetPresenter() == presenter_.get()) {
        SetPresenter(nullptr);
    }
    presenter_.reset();
    SDL_DestroyWindow(window_);
    StopVideo();
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::Show() {
    SDL_ShowWindow(window_);
}

void SdlWindow::Hide() {
    SDL_HideWindow(window_);
}

void SdlWindow::Raise() {
    SDL_RaiseWindow(window_);
}

bool SdlWindow::IsOutOfSight() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::ToggleFullscreen() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        const int display = SDL_GetWindowDisplayIndex(window_);
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, kGameWidth, kGameHeight);
        const int centred =
            static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
        SDL_SetWindowPosition(window_, centred, centred);
    } else {
        // SDL takes the desktop of the display the window is on.
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // The switch may keep the window's size (a desktop of 1024 x 768) and so send no resize, yet
    // the window is laid out anew: the picture is drawn again even if the frame stays the same.
    presenter_->Repaint();
}

RECT SdlWindow::PictureBox() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return FitLetterbox(width, height, kGameWidth, kGameHeight);
}

void ShowSdlCursor(bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlWindow::SetIcon(const IconResource* icon) {
    if (icon == nullptr || icon->width <= 0 || icon->height <= 0 || icon->rgba == nullptr) {
        return;
    }
    // The surface only borrows the pixels, which live as long as the program.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon->rgba), icon->width, icon->height, 32, icon->width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}
