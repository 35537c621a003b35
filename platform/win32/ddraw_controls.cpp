// The DirectDraw test controls' state, as the DirectDraw object and its surfaces read it.
#include "platform/win32/ddraw_controls.h"

DdrawControls ddrawControls;

HRESULT DdFaultCode(DdFault call) {
    return ddrawControls.faults[static_cast<std::size_t>(call)];
}

bool DisplayModeAvailable(DWORD bitsPerPixel) {
    return (bitsPerPixel == 16 && !ddrawControls.unavailable16) ||
           (bitsPerPixel == 32 && !ddrawControls.unavailable32);
}

void CountBltCall() {
    ++ddrawControls.bltCalls;
}

std::optional<std::uint32_t> FlipFillColour() {
    return ddrawControls.flipFill;
}
