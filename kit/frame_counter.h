// XFrameCounter: counts frames and draws the frame rate once per second through a text template.
#pragma once

#include "kit/font.h"
#include "kit/surface.h"
#include "platform/win32/win_types.h"

#include <cstdint>

// Template syntax: the template is copied to the text, except that each "$f" followed by a
// decimal digit d is replaced by the frame count printed with at least d digits, padded with
// leading zeros (as printf's "%.dd"). A "$f" at the very end of the template or followed by
// anything but a digit is copied unchanged. The text holds at most 255 characters; a longer
// expansion is cut there.
class XFrameCounter {
  public:
    // Top-left corner of the text on the target; set by the user.
    std::int32_t x;
    std::int32_t y;

    XFrameCounter();
    virtual ~XFrameCounter();

    XFrameCounter(const XFrameCounter&) = delete;
    XFrameCounter& operator=(const XFrameCounter&) = delete;

    // Replaces the template by a copy of format. DD_OK; E_OUTOFMEMORY leaves no template;
    // DDERR_INVALIDOBJECT for a null format (nothing changes).
    HRESULT SetFormat(const char* format);
    // Stores the font to draw with (owned by the caller, which keeps it alive while it is used
    // here). DDERR_INVALIDOBJECT for null, nothing changes.
    HRESULT SetFont(XFont* newFont);
    // Counts one frame; when more than 1000 ms (unsigned 32-bit difference, so a wrapping tick
    // count is fine) have passed since the last refresh, rebuilds the text from the template and
    // the count and restarts the count. Then draws the text at (x, y) on target with DDBLT_WAIT
    // and DDBLT_KEYSRC and returns XFont::DrawText's result. Without a template the text is
    // empty; without a font nothing is drawn and DDERR_INVALIDOBJECT is returned.
    HRESULT Draw(XSurface* target);
    // Frees the template and resets; the font is not released. Always DD_OK.
    virtual HRESULT Release();
    // Empty text, every other field 0 or null; frees nothing.
    virtual void Reset();

    // Read access for tests.
    const char* GetText() const { return text; }
    std::int32_t GetFrames() const { return frames; }
    std::uint32_t GetLastTick() const { return lastTick; }

  private:
    std::int32_t frames;
    std::uint32_t lastTick;
    XFont* font;
    char* format;
    char text[256];
};
