// The web host's screen of the game window: the page's canvas, its input and its presenter. A
// page has one canvas, so one screen is open at a time.
#pragma once

#include "platform/host/screen.h"
#include "platform/host/web/web_input.h"
#include "platform/host/web/web_presenter.h"

class WebScreen final : public HostScreen {
  public:
    // Shows the canvas or hides it; input events go to sink.
    WebScreen(HWND window, bool visible, InputSink sink);
    ~WebScreen() override;
    WebScreen(const WebScreen&) = delete;
    WebScreen& operator=(const WebScreen&) = delete;

    // The page's own icon stands for the window's.
    void SetIcon(const IconResource* icon) override;
    void Show() override;
    void Hide() override;
    void Raise() override;
    // The page is hidden (another tab, a minimised browser).
    bool IsOutOfSight() const override;
    void SendPointer() override;
    std::uint32_t Id() const override;

    WebInput& Input() { return input_; }
    InputSink Sink() const { return sink_; }

  private:
    HWND window_;
    InputSink sink_;
    WebInput input_;
    WebPresenter presenter_;
};

// The open screen, null when none is.
WebScreen* OpenWebScreen();

// Whether the game asks for the system cursor over its picture.
bool WebCursorShown();
// Shows the system cursor over the canvas or not.
void ShowCanvasCursor(bool shown);
