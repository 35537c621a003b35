// SDL game window: video start and stop, full-desktop or windowed placement, cursor and toggling.
#include "platform/host/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/icon_resource.h"
#include "platform/host/letterbox.h"
#include "platform/host/presenter.h"
#include "platform/host/sdl/x11_connection.h"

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

// SDL's stand-ins for a display show nothing: SDL falls back to them when no real display can be
// opened, so they count only when SDL_VIDEODRIVER names them.
bool IsStandInDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// Whether SDL_VIDEODRIVER (a comma-separated list of drivers) names this driver.
bool DriverRequested(std::string_view driver) {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view rest = requested != nullptr ? requested : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (name.size() == driver.size() &&
            SDL_strncasecmp(name.data(), driver.data(), driver.size()) == 0) {
            return true;
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

// Names the display that could not be opened, so the player learns more than that the video
// card failed.
std::string NoDisplayReason() {
    const char* x11 = std::getenv("DISPLAY");
    if (x11 != nullptr && *x11 != '\0') {
        return std::string("cannot open the display \"") + x11 + "\"";
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0') {
        return std::string("cannot open the Wayland display \"") + wayland + "\"";
    }
    return "no display to open (DISPLAY is not set)";
}

// Starts SDL video on a driver that can show a window. On failure says on standard error which
// display could not be opened, under the window's title, and leaves SDL video stopped.
bool StartVideo(const char* title) {
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver != nullptr && (!IsStandInDriver(driver) || DriverRequested(driver))) {
        return true;
    }
    if (started) {
        StopVideo();
    }
    std::fprintf(stderr, "%s: %s.\n", title, NoDisplayReason().c_str());
    return false;
}

// The presenter of a window whose display connection was lost, kept for the process's end.
SdlPresenter* abandonedPresenter = nullptr;

// Room kept free for the title bar and frame that the window manager adds around a window.
constexpr int kDecorationRoom = 40;

// A window on this display: the game's 1024 x 768, or on a smaller screen the largest 4:3 size
// that fits its usable area with the decorations (the picture is letterboxed into it).
SDL_Rect WindowedPlace(int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) {
        return SDL_Rect{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                        static_cast<int>(SDL_WINDOWPOS_CENTERED), kGameWidth, kGameHeight};
    }
    if (usable.w >= kGameWidth && usable.h >= kGameHeight) {
        return SDL_Rect{usable.x + (usable.w - kGameWidth) / 2,
                        usable.y + (usable.h - kGameHeight) / 2, kGameWidth, kGameHeight};
    }
    const int roomWidth = usable.w;
    const int roomHeight = std::max(1, usable.h - kDecorationRoom);
    const RECT fitted = FitLetterbox(roomWidth, roomHeight, kGameWidth, kGameHeight);
    const int width = std::max(1, static_cast<int>(fitted.right - fitted.left));
    const int height = std::max(1, static_cast<int>(fitted.bottom - fitted.top));
    return SDL_Rect{usable.x + (usable.w - width) / 2,
                    usable.y + kDecorationRoom / 2 + (roomHeight - height) / 2, width, height};
}

// Full screen and focused keeps the pointer inside the window (SDL lets go while another
// window has the focus), so a click cannot land on another monitor and minimise the game.
void ConfinePointer(SDL_Window* window) {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowGrab(window, fullscreen ? SDL_TRUE : SDL_FALSE);
}

// Keeps the system pointer where the player left it across a change of the window. SDL moves the
// pointer when a window enters or leaves full screen (closing a full-screen window leaves full
// screen first), to keep its offset from the window's corner; the pointer is put back where it
// was once the change is done.
class PointerKeeper {
  public:
    explicit PointerKeeper(SDL_Window* window) {
        int windowX = 0;
        int windowY = 0;
        if (!QueryX11Pointer(window, x_, y_, windowX, windowY)) {
            SDL_GetGlobalMouseState(&x_, &y_);
        }
    }
    ~PointerKeeper() { SDL_WarpMouseGlobal(x_, y_); }
    PointerKeeper(const PointerKeeper&) = delete;
    PointerKeeper& operator=(const PointerKeeper&) = delete;

  private:
    int x_ = 0;
    int y_ = 0;
};

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title, bool visible) {
    // A full-desktop window steps aside when it loses the focus, as exclusive mode did.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    if (title == nullptr) {
        title = "";
    }
    if (!StartVideo(title)) {
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                   static_cast<int>(SDL_WINDOWPOS_CENTERED), kGameWidth, kGameHeight};
    if (WindowedRequested()) {
        place = WindowedPlace(0);
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(title, place.x, place.y, place.w, place.h, flags);
    if (window == nullptr) {
        StopVideo();
        return nullptr;
    }
    ConfinePointer(window);
    WatchX11Connection(window);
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
    if (X11ConnectionWasLost()) {
        // SDL would wait forever for the window's unmapping on a connection that is gone: the
        // window and SDL video stay as they are until the process ends.
        abandonedPresenter = presenter_.release();
        return;
    }
    presenter_.reset();
    {
        const PointerKeeper keeper(window_);
        SDL_DestroyWindow(window_);
    }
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
    const PointerKeeper keeper(window_);
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        const SDL_Rect place = WindowedPlace(SDL_GetWindowDisplayIndex(window_));
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, place.w, place.h);
        SDL_SetWindowPosition(window_, place.x, place.y);
    } else {
        // SDL takes the desktop of the display the window is on.
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    ConfinePointer(window_);
    // The switch may keep the window's size (a desktop of 1024 x 768) and so send no resize, yet
    // the window is laid out anew: the picture is drawn again even if the frame stays the same.
    presenter_->Repaint();
}

void SdlWindow::PointerPosition(int& x, int& y) const {
    int desktopX = 0;
    int desktopY = 0;
    if (QueryX11Pointer(window_, desktopX, desktopY, x, y)) {
        return;
    }
    int globalX = 0;
    int globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window_, &left, &top);
    x = globalX - left;
    y = globalY - top;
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
