// One game window on the screen: SDL video, the window itself, its presenter and the switch
// between the full desktop and a window.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/sdl/sdl_presenter.h"
#include "platform/pixels/basic_types.h"

struct SDL_Window;
struct IconResource;

class SdlWindow {
  public:
    // Opens a window for the game's 1024 x 768 picture: over the whole desktop of the display it
    // opens on (no mode switch), or in a 1024 x 768 window when the environment variable
    // PLONKA_WINDOWED is 1 (scaled down to fit a smaller screen). Full screen, the pointer stays
    // in the window while it has the focus. Its presenter becomes the one that flips go to until
    // the window closes. Null where no window can be opened (no display server, no video device, no
    // renderer); where no display can be opened it also says which on standard error, after the
    // title. SDL's stand-in drivers (offscreen, dummy), which show nothing, are used only when
    // SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlWindow> Open(const char* title, bool visible);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    std::uint32_t Id() const;
    SDL_Window* Handle() const { return window_; }
    SdlPresenter& FramePresenter() { return *presenter_; }

    // Gives the desktop the window's icon; null keeps the desktop's default.
    void SetIcon(const IconResource* icon);

    void Show();
    void Hide();
    void Raise();
    // Minimised or hidden: nothing of it can be seen.
    bool IsOutOfSight() const;
    // Full desktop to a window (1024 x 768, or smaller to fit) centred on the same display, or
    // back; the next frame is shown even if it did not change.
    void ToggleFullscreen();
    // The pointer's position in window coordinates as the display has it now (not as the last
    // event had it), also where it lies outside the window.
    void PointerPosition(int& x, int& y) const;
    // Where the picture sits in window coordinates, for mapping the mouse (right, bottom
    // exclusive).
    RECT PictureBox() const;

  private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlPresenter> presenter);

    SDL_Window* window_;
    std::unique_ptr<SdlPresenter> presenter_;
};

// Shows or hides the system cursor over every SDL window (only while SDL video is up).
void ShowSdlCursor(bool shown);
