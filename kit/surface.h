// XSurface: a rectangle of pixels in one DirectDraw surface, blitted with clipping and colour keys.
#pragma once

#include "platform/win32/ddraw.h"
#include "platform/win32/win_types.h"

class XDisplay;

// Two-phase life: construction leaves the object empty, Create or LoadBitmap make it live, the
// last Release empties it again. Rectangles are right and bottom exclusive. Every operation that
// can fail returns an HRESULT: DD_OK, DDERR_INVALIDOBJECT when the kit declines, or DirectDraw's
// own code passed through.
class XSurface {
  public:
    XSurface();
    // Releases once if the object is live (an owner sharing it keeps it alive).
    virtual ~XSurface();

    XSurface(const XSurface&) = delete;
    XSurface& operator=(const XSurface&) = delete;

    // Makes a surface of the bitmap file's size and copies the picture onto it (kit/bitmap.cpp).
    // DD_OK, DDERR_INVALIDOBJECT or E_OUTOFMEMORY; every failure leaves an empty object empty.
    virtual HRESULT LoadBitmap(XDisplay* display, const char* path, const DDCOLORKEY* colorKey,
                               DWORD caps);
    // A width x height surface on the open display; caps becomes ddsCaps.dwCaps. With
    // DDSCAPS_TEXTURE the display needs its 3-D device and the size may be enlarged to what the
    // device accepts (GetWidth/GetHeight keep the requested size).
    virtual HRESULT Create(XDisplay* display, DWORD width, DWORD height, const DDCOLORKEY* colorKey,
                           DWORD caps);
    // Drops one owner; the last one frees the surface and the path and empties the object.
    virtual HRESULT Release();
    // Gives lost memory back and reloads the picture from the remembered file, if any.
    virtual HRESULT Restore();
    virtual void SetClipRect(const RECT* rect);
    virtual RECT GetClipRect();
    // Back to the empty state; forgets (does not free) the path.
    virtual void Reset();

    // Draws srcRect of this surface (null: all of it) with its top-left corner at (x, y) on
    // target, clipped to target's clip rectangle; flags go to IDirectDrawSurface7::Blt (DDBLT_WAIT,
    // DDBLT_KEYSRC). DD_OK without drawing when nothing is visible or the picture has no area;
    // DDERR_INVALIDOBJECT when either side has no surface.
    HRESULT Blit(XSurface* target, LONG x, LONG y, const RECT* srcRect, DWORD flags);
    // Draws this texture alpha-blended (alpha 0..255) at (x, y) through the display's 3-D device.
    // DDERR_INVALIDOBJECT when the display has no device or this object no surface.
    HRESULT BlitAlpha(XDisplay* display, LONG x, LONG y, BYTE alpha);
    // Direct pixel access to rect (null: the whole surface). The pitch is not handed out.
    HRESULT Lock(void** pixels, RECT* rect, DWORD flags);
    HRESULT Unlock();

    DWORD GetWidth() const { return width; }
    DWORD GetHeight() const { return height; }
    LONG AddRef();
    LONG GetRefCount() const { return refCount; }

    // Copies the top-left width x height pixels of a .bmp file onto this live surface
    // (kit/bitmap.cpp). DD_OK, DDERR_NOTFOUND or DDERR_INVALIDOBJECT.
    HRESULT LoadPixels(const char* path);

    // Read access for the kit and for tests.
    IDirectDrawSurface7* GetSurface() const { return surface; }
    bool IsCreated() const { return created != 0; }
    bool IsLocked() const { return locked != 0; }
    const char* GetFileName() const { return fileName; }
    float GetTexScaleU() const { return texScaleU; }
    float GetTexScaleV() const { return texScaleV; }

  protected:
    IDirectDrawSurface7* surface;
    DWORD width;
    DWORD height;
    BYTE created;
    RECT clipRect;
    LONG refCount;
    BYTE locked;
    RECT* lockedRect;
    char* fileName;
    float texScaleU;
    float texScaleV;
};
