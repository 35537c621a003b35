// Shared state of the DirectDraw test controls: injected failures, missing modes, the flip fill
// colour and the Blt call count. It calls nothing, so the DirectDraw object and its surfaces both
// read it without calling each other.
#pragma once

#include "platform/win32/ddraw_testing.h"

#include <cstdint>
#include <optional>

// The code an injected failure makes call answer, DD_OK when it should run normally.
HRESULT DdFaultCode(DdFault call);
// False when SetDisplayModeUnavailable took that depth away.
bool DisplayModeAvailable(DWORD bitsPerPixel);
void CountBltCall();
// The colour Flip fills the handed-back buffer with, if one was set.
std::optional<std::uint32_t> FlipFillColour();
// Back to no failures, every mode, no fill colour and a Blt count of 0.
void ClearDdrawControls();
