// The DirectDraw object: cooperative level, display mode, surface creation.
#include "platform/win32/ddraw.h"

#include "platform/pixels/pixel_format.h"
#include "platform/win32/ddraw_controls.h"
#include "platform/win32/soft_d3d.h"
#include "platform/win32/soft_surface.h"

#include <new>

namespace {

// The one display mode offered: SetDisplayMode accepts only this size, and primary chains and
// GetDisplayMode always use it, whatever the depth.
constexpr DWORD kModeWidth = 1024;
constexpr DWORD kModeHeight = 768;

// Holds only a reference count, the cooperative-level flags and the mode depth; the surfaces it
// makes are separate objects.
class SoftDirectDraw final : public IDirectDraw7 {
  public:
    HRESULT QueryInterface(const GUID& riid, void** object) override;
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                           DWORD flags) override;
    HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out,
                          IUnknown* outer) override;
    HRESULT GetDisplayMode(DDSURFACEDESC2* desc) override;

  private:
    bool Exclusive() const { return (level_ & DDSCL_EXCLUSIVE) != 0; }
    HRESULT CreatePrimary(const DDSURFACEDESC2& desc, IDirectDrawSurface7** out);
    HRESULT CreatePlain(const DDSURFACEDESC2& desc, IDirectDrawSurface7** out);

    // Starts at one: the reference DirectDrawCreateEx hands to the caller.
    ULONG refs_ = 1;
    DWORD level_ = 0; // 0 until SetCooperativeLevel succeeds
    // Depth of the current mode; it sets the primary chain, plain surfaces given no
    // DDSD_PIXELFORMAT, and GetDisplayMode's answer.
    DWORD bitsPerPixel_ = 32;
};

HRESULT SoftDirectDraw::QueryInterface(const GUID& riid, void** object) {
    if (object == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *object = nullptr;
    if (IsEqualGUID(riid, IID_IDirectDraw7)) {
        AddRef();
        *object = static_cast<IDirectDraw7*>(this);
        return DD_OK;
    }
    // Answers with a new Direct3D object rather than this one; an injected Direct3D fault is
    // returned before it is made, leaving *object null.
    if (IsEqualGUID(riid, IID_IDirect3D7)) {
        if (const HRESULT fault = D3dFaultCode(D3dFault::QueryInterface); fault != DD_OK) {
            return fault;
        }
        IDirect3D7* d3d = nullptr;
        const HRESULT result = CreateSoftDirect3D(&d3d);
        *object = d3d;
        return result;
    }
    return E_NOINTERFACE;
}

ULONG SoftDirectDraw::Release() {
    // The count is read into left before delete, since members must not be touched once the object
    // is freed.
    const ULONG left = --refs_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT SoftDirectDraw::SetCooperativeLevel(HWND, DWORD flags) {
    if (const HRESULT fault = DdFaultCode(DdFault::SetCooperativeLevel); fault != DD_OK) {
        return fault;
    }
    const bool normal = (flags & DDSCL_NORMAL) != 0;
    const bool fullscreen = (flags & DDSCL_FULLSCREEN) != 0;
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    // Accepts DDSCL_NORMAL without the other two, or DDSCL_FULLSCREEN together with
    // DDSCL_EXCLUSIVE; other bits such as DDSCL_ALLOWREBOOT pass. Example: 0x18 (normal plus
    // exclusive) and 0x1 (fullscreen alone) both fail, while 0x13 succeeds.
    if (normal ? (fullscreen || exclusive) : !(fullscreen && exclusive)) {
        return DDERR_INVALIDPARAMS;
    }
    // The whole flag word is kept: Exclusive() tests it later, and it is never zero here, which
    // CreateSurface relies on to tell whether a level was set.
    level_ = flags;
    return DD_OK;
}

HRESULT SoftDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel,
                                       DWORD refreshRate, DWORD flags) {
    // Checks run in order (flags, then level, then mode), so nonzero flags fail with
    // DDERR_INVALIDPARAMS even without the exclusive level.
    if (flags != 0) {
        return DDERR_INVALIDPARAMS;
    }
    if (!Exclusive()) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    const bool supported = width == kModeWidth && height == kModeHeight &&
                           (refreshRate == 0 || refreshRate == 60) &&
                           DisplayModeAvailable(bitsPerPixel);
    if (!supported) {
        return DDERR_UNSUPPORTEDMODE;
    }
    bitsPerPixel_ = bitsPerPixel;
    return DD_OK;
}

HRESULT SoftDirectDraw::CreatePrimary(const DDSURFACEDESC2& desc, IDirectDrawSurface7** out) {
    constexpr DWORD chain = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    if (!Exclusive()) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    // Missing chain caps or no back-buffer count give DDERR_INVALIDCAPS; a count other than one,
    // or any size given, gives DDERR_INVALIDPARAMS, since the chain always takes the mode's size.
    if ((desc.ddsCaps.dwCaps & chain) != chain || (desc.dwFlags & DDSD_BACKBUFFERCOUNT) == 0) {
        return DDERR_INVALIDCAPS;
    }
    if (desc.dwBackBufferCount != 1 || (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != 0) {
        return DDERR_INVALIDPARAMS;
    }
    SoftSurface* primary = nullptr;
    const HRESULT result =
        SoftSurface::CreateChain(kModeWidth, kModeHeight, bitsPerPixel_, desc.ddsCaps, &primary);
    *out = primary;
    return result;
}

HRESULT SoftDirectDraw::CreatePlain(const DDSURFACEDESC2& desc, IDirectDrawSurface7** out) {
    if ((desc.ddsCaps.dwCaps & (DDSCAPS_OFFSCREENPLAIN | DDSCAPS_TEXTURE)) == 0) {
        return DDERR_INVALIDCAPS;
    }
    if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) ||
        desc.dwWidth == 0 || desc.dwHeight == 0) {
        return DDERR_INVALIDPARAMS;
    }
    // Width is checked before height, so 20000 x 20000 answers DDERR_TOOBIGWIDTH.
    if (desc.dwWidth > kMaxSurfaceSide) {
        return DDERR_TOOBIGWIDTH;
    }
    if (desc.dwHeight > kMaxSurfaceSide) {
        return DDERR_TOOBIGHEIGHT;
    }
    DWORD depth = bitsPerPixel_;
    if ((desc.dwFlags & DDSD_PIXELFORMAT) != 0) {
        depth = DepthOfPixelFormat(desc.ddpfPixelFormat);
        if (depth == 0) {
            return DDERR_INVALIDPIXELFORMAT;
        }
    }
    // Without DDSD_CKSRCBLT the surface gets no colour key, whatever ddckCKSrcBlt holds.
    const DDCOLORKEY* key = (desc.dwFlags & DDSD_CKSRCBLT) != 0 ? &desc.ddckCKSrcBlt : nullptr;
    SoftSurface* surface = nullptr;
    const HRESULT result =
        SoftSurface::CreatePlain(desc.dwWidth, desc.dwHeight, depth, desc.ddsCaps, key, &surface);
    *out = surface;
    return result;
}

HRESULT SoftDirectDraw::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out,
                                      IUnknown* outer) {
    if (out != nullptr) {
        *out = nullptr;
    }
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    if (desc == nullptr || out == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE) {
        return DDERR_INVALIDPARAMS;
    }
    // Injected faults come after the null, aggregation and size checks, so those bad arguments
    // still answer their own codes, but before the level and DDSD_CAPS checks.
    if (const HRESULT fault = DdFaultCode(DdFault::CreateSurface); fault != DD_OK) {
        return fault;
    }
    if (level_ == 0) {
        return DDERR_NOCOOPERATIVELEVELSET;
    }
    if ((desc->dwFlags & DDSD_CAPS) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    // The primary cap alone picks the chain path; a plain surface's caps are checked in
    // CreatePlain.
    if ((desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) {
        return CreatePrimary(*desc, out);
    }
    return CreatePlain(*desc, out);
}

HRESULT SoftDirectDraw::GetDisplayMode(DDSURFACEDESC2* desc) {
    if (desc == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE) {
        return DDERR_INVALIDPARAMS;
    }
    if (const HRESULT fault = DdFaultCode(DdFault::GetDisplayMode); fault != DD_OK) {
        return fault;
    }
    *desc = {};
    desc->dwSize = DDSURFACEDESC2_SIZE;
    desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    desc->dwWidth = kModeWidth;
    desc->dwHeight = kModeHeight;
    // Pitch is packed rows: 1024 x 4 = 4096 bytes at 32 bits, 2048 at 16.
    desc->lPitch = static_cast<LONG>(kModeWidth * (bitsPerPixel_ / 8));
    desc->dwRefreshRate = 60;
    DescribePixelFormat(bitsPerPixel_, &desc->ddpfPixelFormat);
    return DD_OK;
}

} // namespace

HRESULT DirectDrawCreateEx(GUID* driver, void** object, const GUID& iid, IUnknown* outer) {
    if (object == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *object = nullptr;
    // The injected fault answers before the other argument checks, so it wins over a bad driver,
    // outer or iid.
    if (const HRESULT fault = DdFaultCode(DdFault::DirectDrawCreate); fault != DD_OK) {
        return fault;
    }
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    if (driver != nullptr) {
        return DDERR_INVALIDDIRECTDRAWGUID;
    }
    if (!IsEqualGUID(iid, IID_IDirectDraw7)) {
        return DDERR_INVALIDPARAMS;
    }
    // The nothrow new turns a failed allocation into DDERR_OUTOFMEMORY instead of an exception;
    // the caller owns the single reference.
    IDirectDraw7* ddraw = new (std::nothrow) SoftDirectDraw;
    if (ddraw == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    *object = ddraw;
    return DD_OK;
}

void LoseAllSurfaces() {
    SoftSurface::LoseAll();
}

int LiveSurfaceCount() {
    return SoftSurface::LiveCount();
}
