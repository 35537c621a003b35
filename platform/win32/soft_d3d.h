// How the DirectDraw object reaches the software Direct3D: its factory and injected failures.
#pragma once

#include "platform/win32/d3d.h"
#include "platform/win32/d3d_testing.h"

// A new IDirect3D7 with one reference.
HRESULT CreateSoftDirect3D(IDirect3D7** out);
// The code an injected failure makes call answer, DD_OK when it should run normally.
HRESULT D3dFaultCode(D3dFault call);
