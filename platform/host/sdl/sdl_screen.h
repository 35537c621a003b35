// The SDL host's screen of one game window: its SDL window, the key state of its event
// translation and the window handle its messages go to; and the open screens in order.
#pragma once

#include "platform/host/screen.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_window.h"

#include <memory>

union SDL_Event;

class SdlScreen final : public HostScreen {
  public:
    SdlScreen(HWND window, std::unique_ptr<SdlWindow> screen);
    ~SdlScreen() override;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    void SetIcon(const IconResource* icon) override;
    void Show() override;
    void Hide() override;
    void Raise() override;
    bool IsOutOfSight() const override;
    void SendPointer(MessageSink sink) override;
    std::uint32_t Id() const override;

    HWND Window() const { return window_; }
    // The screen opened next after this one (window handles only grow, so this is handle order),
    // null for the last.
    SdlScreen* Next() const { return next_; }
    SDL_Window* Handle() const;
    // Translates one event of this window for sink. Alt+Enter switches between the full desktop
    // and a window; over the bars around the picture the system cursor shows.
    void Apply(const SDL_Event& event, MessageSink sink);

  private:
    HWND window_;
    std::unique_ptr<SdlWindow> screen_;
    SdlKeyState keys_;
    SdlScreen* previous_ = nullptr;
    SdlScreen* next_ = nullptr;
};

// The screen opened first of those open, null when none is.
SdlScreen* FirstSdlScreen();
