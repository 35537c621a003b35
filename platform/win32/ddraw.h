// DirectDraw 7 in software: the display object that makes the memory surfaces (ddraw_surface.h).
#pragma once

#include "platform/win32/ddraw_surface.h"

class IDirectDraw7 : public IUnknown {
  public:
    // DDSCL_NORMAL, or DDSCL_FULLSCREEN with DDSCL_EXCLUSIVE. The window may be null.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // 1024 x 768 at 16 or 32 bits (needs the exclusive level); anything else fails with
    // DDERR_UNSUPPORTEDMODE.
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                                   DWORD flags) = 0;
    // A primary with one back buffer (DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX,
    // DDSD_BACKBUFFERCOUNT 1, exclusive level), or an off-screen plain surface or texture of
    // dwWidth x dwHeight in the display mode's format (or ddpfPixelFormat with DDSD_PIXELFORMAT),
    // optionally with a source colour key (DDSD_CKSRCBLT). desc->dwSize must be 124.
    virtual HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out,
                                  IUnknown* outer) = 0;
    // The current mode (1024 x 768 x 32 before any SetDisplayMode). desc->dwSize must be 124.
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* desc) = 0;

  protected:
    ~IDirectDraw7() = default;
};

// driver must be null (the default display); iid must be IID_IDirectDraw7.
HRESULT DirectDrawCreateEx(GUID* driver, void** object, const GUID& iid, IUnknown* outer);

// Platform controls (tests have more in platform/win32/ddraw_testing.h).
// ------------------------------

// Every live surface becomes lost: Blt, Flip, Lock and GetDC answer DDERR_SURFACELOST until
// Restore gives the memory back, filled with garbage. The window layer calls this on minimise.
void LoseAllSurfaces();
// Number of surfaces alive (a flipping chain counts as two).
int LiveSurfaceCount();
