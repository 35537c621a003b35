// Test controls of the software DirectDraw: injected failures, missing modes, a colour that
// shows unpainted pixels after Flip, blits drawn at once, and the Blt call count. Defined in
// platform/win32/ddraw_testing.cpp, which only test builds link.
#pragma once

#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_controls.h"

#include <cstdint>
#include <optional>
#include <vector>

// From now on the call answers code without doing anything (DD_OK: works again).
void SetDdFault(DdFault call, HRESULT code);
// SetDisplayMode at this depth fails with DDERR_UNSUPPORTEDMODE.
void SetDisplayModeUnavailable(DWORD bitsPerPixel);
// From now on every Flip, after swapping, fills the buffer it hands back with one colour: word
// at 32 bits, its low half at 16 (nothing: the frame before last stays, as in a real chain).
// A screen that leaves pixels unpainted then shows that colour.
void SetFlipFillColour(std::optional<std::uint32_t> word);
// Off: every blit into a back buffer is drawn at once and every Flip shows the whole frame, as
// a display that keeps no record of what drew a frame (on from the start).
void SetBlitRecording(bool on);
// Clears every control above and those of platform/win32/d3d.h, and the Blt call count.
void ResetDdrawControls();

// Number of Blt calls made since the last ResetDdrawControls.
std::uint64_t GetBltCallCount();

// One blit that drew the picture a chain shows.
struct ShownBlit {
    // Valid only while the surface lives; the blit read it as it was then.
    IDirectDrawSurface7* source;
    RECT dest;
    RECT from;
    bool keyed;
};
// The blits, in order, that drew the picture on screen of the chain whose primary is given;
// empty when it was drawn otherwise (blits drawn at once, locks, device contexts) or primary is
// not one.
std::vector<ShownBlit> GetShownFrameBlits(IDirectDrawSurface7* primary);
