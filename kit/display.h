// XDisplay: the full-screen DirectDraw display with its flipping chain, and colour packing.
#pragma once

#include "kit/surface.h"
#include "platform/win32/d3d.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/win_types.h"

// Colour masks of the open display mode (0 while no display is open).
extern DWORD redMask;
extern DWORD greenMask;
extern DWORD blueMask;

// A pixel value of the display mode for 8-bit components r, g, b: each component's top bit lands
// on the top bit of its mask and surplus low bits are dropped. 0 while no display is open.
DWORD PackColor(DWORD r, DWORD g, DWORD b);

// As an XSurface the display stands for the back buffer: blits onto it draw the next frame,
// clipped to its clip rectangle, and Flip shows that frame.
class XDisplay : public XSurface {
  public:
    XDisplay();
    ~XDisplay() override;

    using XSurface::Create;

    // Closes everything opened; DDERR_INVALIDOBJECT when closed.
    HRESULT Release() override;
    // Restores the primary (and with it the back buffer); reloads nothing.
    HRESULT Restore() override;
    // Stores the clip rectangle and, with a 3-D device, makes it the device's viewport.
    void SetClipRect(const RECT* rect) override;
    void Reset() override;
    // Opens the display mode with a primary and one back buffer, and with use3D a Direct3D
    // device on the back buffer. DD_OK; the failing call's HRESULT (display closed again);
    // with use3D, E_INVALIDARG (no Direct3D) or 1 (no device type accepted) with the 2-D display
    // left open. DDERR_INVALIDOBJECT when the display is already open. The window may be null.
    virtual HRESULT Create(DWORD width, DWORD height, DWORD bitsPerPixel, HWND window,
                           DWORD coopFlags, BYTE use3D);

    // Shows the back buffer; DDERR_SURFACELOST when surface memory was lost, DDERR_INVALIDOBJECT
    // when closed.
    HRESULT Flip(DWORD flags);

    IDirectDraw7* GetDirectDraw() const { return ddraw; }
    IDirectDrawSurface7* GetPrimary() const { return primary; }
    IDirect3D7* GetDirect3D() const { return d3d; }
    IDirect3DDevice7* GetDevice() const { return device; }

  private:
    IDirectDrawSurface7* primary;
    IDirectDraw7* ddraw;
    IDirect3D7* d3d;
    IDirect3DDevice7* device;
};
