// Shared state of the DirectDraw test controls: injected failures, missing modes, the flip fill
// colour and the Blt call count. It calls nothing, so the DirectDraw object and its surfaces both
// read it without calling each other; only the test controls of platform/win32/ddraw_testing.h
// (linked by test builds alone) change it.
#pragma once

#include "platform/win32/ddraw_surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// Calls that can be made to fail with a chosen code.
enum class DdFault {
    DirectDrawCreate,
    SetCooperativeLevel,
    CreateSurface,
    GetAttachedSurface,
    GetDisplayMode,
    Restore,
    Lock,
    Unlock,
    GetDC,
};

struct DdrawControls {
    std::array<HRESULT, static_cast<std::size_t>(DdFault::GetDC) + 1> faults{};
    bool unavailable16 = false;
    bool unavailable32 = false;
    std::uint64_t bltCalls = 0;
    std::optional<std::uint32_t> flipFill;
};

extern DdrawControls ddrawControls;

// The code an injected failure makes call answer, DD_OK when it should run normally.
HRESULT DdFaultCode(DdFault call);
// False when SetDisplayModeUnavailable took that depth away.
bool DisplayModeAvailable(DWORD bitsPerPixel);
void CountBltCall();
// The colour Flip fills the handed-back buffer with, if one was set.
std::optional<std::uint32_t> FlipFillColour();
