// The software DirectDraw's test controls, linked by tests only.
#include "platform/win32/ddraw_testing.h"

#include "platform/win32/d3d_testing.h"
#include "platform/win32/soft_surface.h"

void SetDdFault(DdFault call, HRESULT code) {
    ddrawControls.faults[static_cast<std::size_t>(call)] = code;
}

// Depths other than 16 and 32 are ignored; nothing here gives a depth back short of
// ResetDdrawControls.
void SetDisplayModeUnavailable(DWORD bitsPerPixel) {
    if (bitsPerPixel == 16) {
        ddrawControls.unavailable16 = true;
    } else if (bitsPerPixel == 32) {
        ddrawControls.unavailable32 = true;
    }
}

void SetFlipFillColour(std::optional<std::uint32_t> word) {
    ddrawControls.flipFill = word;
}

void SetBlitRecording(bool on) {
    SoftSurface::SetRecording(on);
}

// Recording goes back on as well, since a fresh record does not hold it, and the Direct3D controls
// are cleared with these.
void ResetDdrawControls() {
    ddrawControls = DdrawControls{};
    SoftSurface::SetRecording(true);
    ResetD3DControls();
}

std::uint64_t GetBltCallCount() {
    return ddrawControls.bltCalls;
}

std::vector<ShownBlit> GetShownFrameBlits(IDirectDrawSurface7* primary) {
    std::vector<ShownBlit> blits;
    // A pointer that FromInterface does not recognise as a soft surface yields an empty list.
    if (const SoftSurface* chain = SoftSurface::FromInterface(primary)) {
        for (const BlitRecord& blit : chain->ShownBlits()) {
            blits.push_back({SoftSurface::SourceOf(blit), blit.dest, blit.from, blit.keyed});
        }
    }
    return blits;
}
