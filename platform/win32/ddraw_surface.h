// DirectDraw 7 surfaces: the surface interface and the records, flags and result codes it shares
// with the display object (ddraw.h), Direct3D and the memory surfaces that implement it.
#pragma once

#include "platform/pixels/surface_records.h"
#include "platform/win32/win_types.h"

#include <cstdint>
#include <cstring>

using ULONG = std::uint32_t;
using HANDLE = void*;

// A 128-bit interface or class identifier.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// Byte-for-byte comparison of two identifiers. Inline, so that every interface's QueryInterface
// compares without calling into the DirectDraw object's code.
inline bool IsEqualGUID(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// {15E65EC0-3B9C-11D2-B92F-00609797EA5B}
inline constexpr GUID IID_IDirectDraw7 = {
    0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
// {06675A80-3B9B-11D2-B92F-00609797EA5B}
inline constexpr GUID IID_IDirectDrawSurface7 = {
    0x06675A80, 0x3B9B, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};

// Common base of every interface: reference counting and interface lookup.
class IUnknown {
  public:
    virtual HRESULT QueryInterface(const GUID& riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    // Drops one reference; the object frees itself when the last one goes.
    virtual ULONG Release() = 0;

  protected:
    ~IUnknown() = default;
};

// Records. ---------------------------------------------------------------------------------------
// The colour key and the pixel format are the software pixels' records (surface_records.h).

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};

// Surface description. dwSize must be 124, the record's size: it is packed to 4 bytes so the
// 64-bit lpSurface keeps the record at 124 bytes, and a 32-bit one is followed by padding.
#pragma pack(push, 4)
struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch; // bytes from one row to the next
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    DWORD dwAlphaBitDepth;
    void* lpSurface; // Lock: the first pixel of the locked rectangle
#if UINTPTR_MAX == 0xFFFFFFFFu
    DWORD dwSurfacePadding; // where pointers are 32 bits
#endif
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};
#pragma pack(pop)
static_assert(sizeof(DDSURFACEDESC2) == 124);

inline constexpr DWORD DDSURFACEDESC2_SIZE = 124;

// Blit effects are not supported; Blt refuses a non-null record.
struct DDBLTFX;

// DDSURFACEDESC2::dwFlags: which fields are valid.
inline constexpr DWORD DDSD_CAPS = 0x1;
inline constexpr DWORD DDSD_HEIGHT = 0x2;
inline constexpr DWORD DDSD_WIDTH = 0x4;
inline constexpr DWORD DDSD_PITCH = 0x8;
inline constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
inline constexpr DWORD DDSD_LPSURFACE = 0x800;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
inline constexpr DWORD DDSD_CKSRCBLT = 0x10000;
inline constexpr DWORD DDSD_REFRESHRATE = 0x40000;

// DDSCAPS2::dwCaps.
inline constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
inline constexpr DWORD DDSCAPS_COMPLEX = 0x8;
inline constexpr DWORD DDSCAPS_FLIP = 0x10;
inline constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;
inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
inline constexpr DWORD DDSCAPS_TEXTURE = 0x1000;
inline constexpr DWORD DDSCAPS_3DDEVICE = 0x2000;
inline constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;
inline constexpr DWORD DDSCAPS_LOCALVIDMEM = 0x10000000;
// DDSCAPS2::dwCaps2.
inline constexpr DWORD DDSCAPS2_TEXTUREMANAGE = 0x10;

// Colour-key selector for GetColorKey.
inline constexpr DWORD DDCKEY_SRCBLT = 0x8;

// Blt flags.
inline constexpr DWORD DDBLT_KEYSRC = 0x8000;
inline constexpr DWORD DDBLT_WAIT = 0x1000000;
// Flip flags.
inline constexpr DWORD DDFLIP_WAIT = 0x1;
// Lock flags (all accepted; memory surfaces never make the caller wait).
inline constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x0;
inline constexpr DWORD DDLOCK_WAIT = 0x1;
inline constexpr DWORD DDLOCK_READONLY = 0x10;
inline constexpr DWORD DDLOCK_WRITEONLY = 0x20;

// SetCooperativeLevel flags.
inline constexpr DWORD DDSCL_FULLSCREEN = 0x1;
inline constexpr DWORD DDSCL_ALLOWREBOOT = 0x2;
inline constexpr DWORD DDSCL_NOWINDOWCHANGES = 0x4;
inline constexpr DWORD DDSCL_NORMAL = 0x8;
inline constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

// Result codes. ----------------------------------------------------------------------------------

constexpr HRESULT MakeDdHresult(std::uint32_t code) {
    return MakeHresult(0x88760000u + code);
}

inline constexpr HRESULT DD_OK = S_OK;
inline constexpr HRESULT DDERR_GENERIC = E_FAIL;
inline constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
inline constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HRESULT DDERR_UNSUPPORTED = MakeHresult(0x80004001u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110u);
inline constexpr HRESULT DDERR_INVALIDCAPS = MakeDdHresult(100);
inline constexpr HRESULT DDERR_INVALIDMODE = MakeDdHresult(120);
inline constexpr HRESULT DDERR_INVALIDOBJECT = MakeDdHresult(130);
inline constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDdHresult(145);
inline constexpr HRESULT DDERR_INVALIDRECT = MakeDdHresult(150);
inline constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = MakeDdHresult(212);
inline constexpr HRESULT DDERR_NOCOLORKEY = MakeDdHresult(215);
inline constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDdHresult(225);
inline constexpr HRESULT DDERR_NOTFOUND = MakeDdHresult(255);
inline constexpr HRESULT DDERR_NOSTRETCHHW = MakeDdHresult(310);
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDdHresult(380);
inline constexpr HRESULT DDERR_SURFACEBUSY = MakeDdHresult(430);
inline constexpr HRESULT DDERR_SURFACELOST = MakeDdHresult(450);
inline constexpr HRESULT DDERR_TOOBIGHEIGHT = MakeDdHresult(540);
inline constexpr HRESULT DDERR_TOOBIGWIDTH = MakeDdHresult(560);
inline constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID = MakeDdHresult(561);
inline constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDdHresult(564);
inline constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDdHresult(582);
inline constexpr HRESULT DDERR_NOTLOCKED = MakeDdHresult(584);
inline constexpr HRESULT DDERR_UNSUPPORTEDMODE = MakeDdHresult(590);
inline constexpr HRESULT DDERR_DCALREADYCREATED = MakeDdHresult(620);

// Largest surface side in pixels; larger requests fail with DDERR_TOOBIGWIDTH/HEIGHT.
inline constexpr DWORD kMaxSurfaceSide = 16384;

// Interfaces. ------------------------------------------------------------------------------------

class IDirectDrawSurface7 : public IUnknown {
  public:
    // Copies srcRect of src onto destRect of this surface (null rectangle: the whole surface).
    // Both rectangles must lie inside their surfaces and have the same size (no stretching):
    // otherwise DDERR_INVALIDRECT or DDERR_NOSTRETCHHW and no pixel is touched. With DDBLT_KEYSRC
    // source pixels inside the source's colour-key range are skipped. DDERR_SURFACELOST when
    // either surface is lost, DDERR_SURFACEBUSY when either is locked or has a device context
    // out, DDERR_INVALIDPIXELFORMAT when the formats differ.
    virtual HRESULT Blt(const RECT* destRect, IDirectDrawSurface7* src, const RECT* srcRect,
                        DWORD flags, DDBLTFX* fx) = 0;
    // Primary only: hands the back buffer to the installed presenter (platform/host/presenter.h).
    // The back buffer keeps its contents. target must be null or the back buffer.
    virtual HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) = 0;
    // Primary only, caps DDSCAPS_BACKBUFFER: the back buffer. It belongs to the flipping chain
    // and lives exactly as long as the primary: no reference is added for the caller.
    virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) = 0;
    // Gives lost memory back with undefined contents; DD_OK at once when not lost. Restoring the
    // primary restores its back buffer.
    virtual HRESULT Restore() = 0;
    virtual HRESULT IsLost() = 0;
    // Hands out the pixel address of rect (null: the whole surface) in desc->lpSurface with the
    // pitch, size and pixel format. desc->dwSize must be 124. One lock at a time.
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) = 0;
    virtual HRESULT Unlock(RECT* rect) = 0;
    // A device context drawing into the surface (platform/win32/gdi.h), valid until ReleaseDC.
    virtual HRESULT GetDC(HDC* dc) = 0;
    virtual HRESULT ReleaseDC(HDC dc) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) = 0;
    // DDCKEY_SRCBLT only; DDERR_NOCOLORKEY when the surface was created without one.
    virtual HRESULT GetColorKey(DWORD flags, DDCOLORKEY* key) = 0;

  protected:
    ~IDirectDrawSurface7() = default;
};
