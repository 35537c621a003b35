// How the DirectDraw object reaches the software Direct3D: its factory, its controls and injected
// failures.
#pragma once

#include "platform/win32/d3d.h"

#include <array>
#include <cstddef>
#include <vector>

// Calls that can be made to fail with a chosen code (DD_OK: works again).
enum class D3dFault {
    QueryInterface, // IDirectDraw7::QueryInterface for IID_IDirect3D7
    SetViewport,
    BeginScene,
};

// What the test controls of platform/win32/d3d_testing.h (linked by test builds alone) set: the
// device types CreateDevice accepts, the texture caps GetCaps reports and made failures.
struct D3dControls {
    std::vector<GUID> accepted{IID_IDirect3DRGBDevice};
    DWORD textureCaps = 0;
    std::array<HRESULT, static_cast<std::size_t>(D3dFault::BeginScene) + 1> faults{};
};

D3dControls& D3dControlState();

// A new IDirect3D7 with one reference.
HRESULT CreateSoftDirect3D(IDirect3D7** out);
// The code an injected failure makes call answer, DD_OK when it should run normally.
HRESULT D3dFaultCode(D3dFault call);
