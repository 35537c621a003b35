// The DirectDraw test controls' state and the calls of ddraw_testing.h that only set or read it.
#include "platform/win32/ddraw_controls.h"

#include <array>
#include <cstddef>

namespace {

struct Controls {
    std::array<HRESULT, static_cast<std::size_t>(DdFault::GetDC) + 1> faults{};
    bool unavailable16 = false;
    bool unavailable32 = false;
    std::uint64_t bltCalls = 0;
    std::optional<std::uint32_t> flipFill;
};

Controls controls;

} // namespace

HRESULT DdFaultCode(DdFault call) {
    return controls.faults[static_cast<std::size_t>(call)];
}

bool DisplayModeAvailable(DWORD bitsPerPixel) {
    return (bitsPerPixel == 16 && !controls.unavailable16) ||
           (bitsPerPixel == 32 && !controls.unavailable32);
}

void CountBltCall() {
    ++controls.bltCalls;
}

std::optional<std::uint32_t> FlipFillColour() {
    return controls.flipFill;
}

void ClearDdrawControls() {
    controls = Controls{};
}

void SetDdFault(DdFault call, HRESULT code) {
    controls.faults[static_cast<std::size_t>(call)] = code;
}

void SetDisplayModeUnavailable(DWORD bitsPerPixel) {
    if (bitsPerPixel == 16) {
        controls.unavailable16 = true;
    } else if (bitsPerPixel == 32) {
        controls.unavailable32 = true;
    }
}

void SetFlipFillColour(std::optional<std::uint32_t> word) {
    controls.flipFill = word;
}

std::uint64_t GetBltCallCount() {
    return controls.bltCalls;
}
