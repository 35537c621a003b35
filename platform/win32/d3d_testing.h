// Test controls of the software Direct3D: the accepted device types, the texture caps and made
// failures (ResetDdrawControls in platform/win32/ddraw_testing.h also resets these). Defined in
// platform/win32/d3d_testing.cpp, which only test builds link.
#pragma once

#include <initializer_list>

#include "platform/win32/d3d.h"
#include "platform/win32/soft_d3d.h"

// The device types CreateDevice accepts.
void SetAcceptedD3DDevices(std::initializer_list<GUID> deviceTypes);
// dpcTriCaps.dwTextureCaps reported by GetCaps (default 0: any size); deviceGUID is always the
// type the device was created with.
void SetD3DTextureCaps(DWORD textureCaps);
void SetD3dFault(D3dFault call, HRESULT code);
void ResetD3DControls();
