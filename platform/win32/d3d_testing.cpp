// The software Direct3D's test controls, linked by tests only.
#include "platform/win32/d3d_testing.h"

// Replaces the whole list, so types named by an earlier call are dropped.
void SetAcceptedD3DDevices(std::initializer_list<GUID> deviceTypes) {
    D3dControlState().accepted.assign(deviceTypes.begin(), deviceTypes.end());
}

void SetD3DTextureCaps(DWORD textureCaps) {
    D3dControlState().textureCaps = textureCaps;
}

void SetD3dFault(D3dFault call, HRESULT code) {
    D3dControlState().faults[static_cast<std::size_t>(call)] = code;
}

// Assigns a fresh record, putting every field back to its default initialiser at once.
void ResetD3DControls() {
    D3dControlState() = D3dControls{};
}
