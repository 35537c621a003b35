// The SDL host's screen of one game window: its SDL window, and the window handle and sink its
// input events go to; and the open screens in order.
#pragma once

#include "platform/host/screen.h"
#include "platform/host/sdl/sdl_window.h"

#include <memory>

union SDL_Event;

class SdlScreen final : public HostScreen {
  public:
    SdlScreen(HWND window, std::unique_ptr<SdlWindow> screen, InputSink sink);
    ~SdlScreen() override;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    void SetIcon(const IconResource* icon) override;
    void Show() override;
    void Hide() override;
    void Raise() override;
    bool IsOutOfSight() const override;
    void SendPointer() override;
    std::uint32_t Id() const override;

    // The screen opened next after this one (window handles only grow, so this is handle order),
    // null for the last.
    SdlScreen* Next() const { return next_; }
    SDL_Window* Handle() const;
    // Reads one event of this window and hands it over. Alt+Enter switches between the full
    // desktop and a window; over the bars around the picture the system cursor shows.
    void Apply(const SDL_Event& event);
    // Hands over an event the window's SDL events do not tell.
    void Send(const InputEvent& event) { sink_(window_, event); }

  private:
    HWND window_;
    std::unique_ptr<SdlWindow> screen_;
    InputSink sink_;
    SdlScreen* previous_ = nullptr;
    SdlScreen* next_ = nullptr;
};

// The screen opened first of those open, null when none is.
SdlScreen* FirstSdlScreen();
