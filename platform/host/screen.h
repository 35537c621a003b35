// What every host provides for one game window on the screen: showing, hiding and raising it, its
// icon, and the system cursor over the host's windows.
#pragma once

#include "platform/host/event_source.h"
#include "platform/host/handles.h"
#include "platform/host/icon_resource.h"

#include <cstdint>
#include <memory>

class HostScreen {
  public:
    virtual ~HostScreen() = default;

    // Gives the desktop the window's icon; null keeps the desktop's default.
    virtual void SetIcon(const IconResource* icon) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Raise() = 0;
    // Minimised or hidden: nothing of it can be seen.
    virtual bool IsOutOfSight() const = 0;
    // Hands over a pointer move to where the pointer is (off the picture when it lies outside the
    // window), so the game knows it before the mouse moves.
    virtual void SendPointer() = 0;
    // The host's number for the window (tests find the host's window by it).
    virtual std::uint32_t Id() const = 0;
};

// Opens the screen of a game window, for the game's picture (its frames reach it through the
// installed presenter); it hands its input events for window to sink. Null when no window can be
// opened (no display, no video device).
std::unique_ptr<HostScreen> OpenHostScreen(HWND window, const char* title, bool visible,
                                           InputSink sink);

// Whether the system cursor shows over the game's picture; over the bars around a scaled picture
// it always shows.
void ShowHostCursor(bool shown);
