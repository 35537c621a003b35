// Software Direct3D 7: device creation, stage and render states, scenes and triangle drawing.
#include "platform/win32/d3d.h"

#include "platform/pixels/soft_raster.h"
#include "platform/win32/soft_d3d.h"
#include "platform/win32/soft_surface.h"

#include <array>
#include <new>
#include <optional>
#include <vector>

namespace {

// Returns true only when the type equals one of the GUIDs in the shared control state's accepted
// list. With an empty list every type is refused, and CreateDevice answers D3DERR_INVALID_DEVICE.
bool Accepted(const GUID& type) {
    for (const GUID& accepted : D3dControlState().accepted) {
        if (IsEqualGUID(type, accepted)) {
            return true;
        }
    }
    return false;
}

// Locks a surface for the length of one draw.
class ScopedLock {
  public:
    // Locks the whole surface and waits for it. A failed lock is only stored, not reported;
    // callers must check Result before using Image. The description's size is set before the call
    // so that Lock can fill it.
    explicit ScopedLock(IDirectDrawSurface7* surface) : surface_(surface) {
        desc_.dwSize = DDSURFACEDESC2_SIZE;
        result_ = surface_->Lock(nullptr, &desc_, DDLOCK_WAIT, nullptr);
    }
    // Unlocks only after a successful lock, so a failed Lock is never paired with an Unlock.
    // Because of this, every early return in DrawPrimitive releases what it locked.
    ~ScopedLock() {
        if (SUCCEEDED(result_)) {
            surface_->Unlock(nullptr);
        }
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    HRESULT Result() const { return result_; }
    // The pixel pointer comes from the lock and is valid only while this object lives. After a
    // failed lock the zeroed description gives a null image.
    RasterImage Image() const {
        return {static_cast<std::uint8_t*>(desc_.lpSurface), desc_.lPitch, desc_.dwWidth,
                desc_.dwHeight, desc_.ddpfPixelFormat.dwRGBBitCount};
    }

  private:
    IDirectDrawSurface7* surface_;
    DDSURFACEDESC2 desc_{};
    HRESULT result_;
};

// A Direct3D device that draws into its target surface in software. It holds a reference on the
// target for its whole life, and one on the bound texture while a texture is set.
class SoftDevice final : public IDirect3DDevice7 {
  public:
    SoftDevice(const GUID& type, IDirectDrawSurface7* target, DWORD width, DWORD height)
        : type_(type), target_(target), width_(width), height_(height) {
        target_->AddRef();
        // By default the viewport covers the whole target, with depth from 0 to 1.
        viewport_ = {0, 0, width, height, 0.0f, 1.0f};
    }

    // No other interface is offered; the out pointer is cleared so callers never read a stale
    // value.
    HRESULT QueryInterface(const GUID&, void** object) override {
        if (object != nullptr) {
            *object = nullptr;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    // At zero the device drops its texture reference, then its target reference, and then deletes
    // itself.
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            if (texture_ != nullptr) {
                texture_->Release();
            }
            target_->Release();
            delete this;
        }
        return left;
    }
    HRESULT GetCaps(D3DDEVICEDESC7* desc) override;
    HRESULT SetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                          DWORD vertexCount, DWORD flags) override;

  private:
    GUID type_;
    IDirectDrawSurface7* target_;
    DWORD width_;
    DWORD height_;
    ULONG refs_ = 1;
    D3DVIEWPORT7 viewport_;
    IDirectDrawSurface7* texture_ = nullptr;
    bool inScene_ = false;
    // The starting state has blending off with ONE/ZERO factors and the colour key off. Colour
    // modulates texture by current, and alpha selects the texture. The clip and key fields are
    // overwritten on each draw.
    RasterState state_{0,
                       0,
                       0,
                       0,
                       false,
                       D3DBLEND_ONE,
                       D3DBLEND_ZERO,
                       false,
                       D3DTOP_MODULATE,
                       D3DTA_TEXTURE,
                       D3DTA_CURRENT,
                       D3DTOP_SELECTARG1,
                       D3DTA_TEXTURE,
                       D3DTA_CURRENT,
                       false,
                       {0, 0}};
};

// Zeroes the whole description and then fills only what the rasteriser supports: one texture stage
// and texture sides from 1 to kMaxSurfaceSide. The texture caps come from the control state, so a
// test can change them.
HRESULT SoftDevice::GetCaps(D3DDEVICEDESC7* desc) {
    if (desc == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *desc = {};
    desc->dpcLineCaps.dwSize = sizeof(D3DPRIMCAPS);
    desc->dpcTriCaps.dwSize = sizeof(D3DPRIMCAPS);
    desc->dpcTriCaps.dwTextureCaps = D3dControlState().textureCaps;
    desc->dwMinTextureWidth = 1;
    desc->dwMinTextureHeight = 1;
    desc->dwMaxTextureWidth = kMaxSurfaceSide;
    desc->dwMaxTextureHeight = kMaxSurfaceSide;
    desc->wMaxTextureBlendStages = 1;
    desc->wMaxSimultaneousTextures = 1;
    desc->deviceGUID = type_;
    return DD_OK;
}

HRESULT SoftDevice::SetViewport(D3DVIEWPORT7* viewport) {
    // An injected fault takes precedence over every other check.
    if (const HRESULT fault = D3dFaultCode(D3dFault::SetViewport); fault != DD_OK) {
        return fault;
    }
    // The sums are widened to 64 bits so they cannot wrap. For example, dwX 0xFFFFFFFF plus width
    // 2 would wrap to 1 in 32 bits and pass. With a 640-wide target, dwX 600 plus width 50 gives
    // 650, which is over 640 and so rejected.
    if (viewport == nullptr || std::uint64_t{viewport->dwX} + viewport->dwWidth > width_ ||
        std::uint64_t{viewport->dwY} + viewport->dwHeight > height_) {
        return DDERR_INVALIDPARAMS;
    }
    viewport_ = *viewport;
    return DD_OK;
}

HRESULT SoftDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    // This check only matters for the two blend-factor states. Any state not named below is
    // accepted and ignored.
    const bool knownBlend = value == D3DBLEND_ZERO || value == D3DBLEND_ONE ||
                            value == D3DBLEND_SRCALPHA || value == D3DBLEND_INVSRCALPHA;
    switch (state) {
    case D3DRENDERSTATE_ALPHABLENDENABLE:
        state_.blend = value != FALSE;
        return DD_OK;
    case D3DRENDERSTATE_COLORKEYENABLE:
        state_.colorKey = value != FALSE;
        return DD_OK;
    case D3DRENDERSTATE_SRCBLEND:
    case D3DRENDERSTATE_DESTBLEND:
        if (!knownBlend) {
            return DDERR_INVALIDPARAMS;
        }
        (state == D3DRENDERSTATE_SRCBLEND ? state_.srcBlend : state_.destBlend) = value;
        return DD_OK;
    }
    return DD_OK;
}

HRESULT SoftDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage != 0) {
        return DDERR_INVALIDPARAMS;
    }
    // The range test treats the ops from D3DTOP_DISABLE to D3DTOP_MODULATE as one contiguous span
    // of values. An argument is valid at D3DTA_TEXTURE or below. Stage types not named below
    // return DD_OK and change nothing.
    const bool op = value >= D3DTOP_DISABLE && value <= D3DTOP_MODULATE;
    const bool arg = value <= D3DTA_TEXTURE;
    switch (type) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP:
        if (!op) {
            return DDERR_INVALIDPARAMS;
        }
        (type == D3DTSS_COLOROP ? state_.colorOp : state_.alphaOp) = value;
        return DD_OK;
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
        if (!arg) {
            return DDERR_INVALIDPARAMS;
        }
        (type == D3DTSS_COLORARG1   ? state_.colorArg1
         : type == D3DTSS_COLORARG2 ? state_.colorArg2
         : type == D3DTSS_ALPHAARG1 ? state_.alphaArg1
                                    : state_.alphaArg2) = value;
        return DD_OK;
    }
    return DD_OK;
}

// Only stage 0 exists. A null texture unbinds. A surface that did not come from this platform, or
// that lacks DDSCAPS_TEXTURE, is refused, and the old binding stays.
HRESULT SoftDevice::SetTexture(DWORD stage, IDirectDrawSurface7* texture) {
    if (stage != 0) {
        return DDERR_INVALIDPARAMS;
    }
    if (texture != nullptr) {
        SoftSurface* surface = SoftSurface::FromInterface(texture);
        DDSURFACEDESC2 desc{};
        desc.dwSize = DDSURFACEDESC2_SIZE;
        if (surface == nullptr || FAILED(surface->GetSurfaceDesc(&desc)) ||
            (desc.ddsCaps.dwCaps & DDSCAPS_TEXTURE) == 0) {
            return DDERR_INVALIDPARAMS;
        }
        // The new texture is referenced before the old one is released. Setting the same texture
        // again therefore cannot drop its last reference and free it.
        texture->AddRef();
    }
    if (texture_ != nullptr) {
        texture_->Release();
    }
    texture_ = texture;
    return DD_OK;
}

HRESULT SoftDevice::BeginScene() {
    if (const HRESULT fault = D3dFaultCode(D3dFault::BeginScene); fault != DD_OK) {
        return fault;
    }
    if (inScene_) {
        return D3DERR_SCENE_IN_SCENE;
    }
    // A lost target fails with IsLost's own code, and no scene is begun.
    if (const HRESULT lost = target_->IsLost(); lost != DD_OK) {
        return lost;
    }
    inScene_ = true;
    return DD_OK;
}

HRESULT SoftDevice::EndScene() {
    if (!inScene_) {
        return D3DERR_SCENE_NOT_IN_SCENE;
    }
    inScene_ = false;
    return DD_OK;
}

HRESULT SoftDevice::DrawPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                  DWORD vertexCount, DWORD) {
    // Only pre-transformed vertices are drawn, as strips or lists. The flags argument is ignored.
    if (!inScene_) {
        return D3DERR_SCENE_NOT_IN_SCENE;
    }
    if (vertexFormat != D3DFVF_TLVERTEX || vertices == nullptr ||
        (type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLELIST)) {
        return DDERR_INVALIDPARAMS;
    }
    // The target stays locked for the whole draw and is unlocked by the ScopedLock destructor on
    // every return.
    const ScopedLock target(target_);
    if (FAILED(target.Result())) {
        return target.Result();
    }
    RasterState state = state_;
    state.clipLeft = viewport_.dwX;
    state.clipTop = viewport_.dwY;
    state.clipRight = viewport_.dwX + viewport_.dwWidth;
    state.clipBottom = viewport_.dwY + viewport_.dwHeight;
    DDCOLORKEY key{};
    // A texture counts as keyed only when it reports a source-blit key. Otherwise the key stays
    // zeroed.
    state.textureKeyed =
        texture_ != nullptr && SUCCEEDED(texture_->GetColorKey(DDCKEY_SRCBLT, &key));
    std::optional<ScopedLock> texture;
    if (texture_ != nullptr) {
        texture.emplace(texture_);
    }
    // If the texture cannot be locked, the call returns its error. The target lock is still
    // released when target goes out of scope.
    if (texture && FAILED(texture->Result())) {
        return texture->Result();
    }
    const RasterImage targetImage = target.Image();
    const RasterImage textureImage = texture ? texture->Image() : RasterImage{};
    // With no texture, the key range is built for 0 bits per pixel.
    state.textureKey = MakeKeyRange(key, textureImage.bitsPerPixel);
    const auto* v = static_cast<const D3DTLVERTEX*>(vertices);
    const RasterImage* source = texture ? &textureImage : nullptr;
    if (type == D3DPT_TRIANGLESTRIP) {
        // A strip makes one triangle per vertex after the second. Five vertices give (0,1,2),
        // (1,2,3) and (2,3,4). Testing i + 2 < vertexCount, rather than subtracting, keeps counts
        // below 3 from underflowing, so they draw nothing.
        for (DWORD i = 0; i + 2 < vertexCount; ++i) {
            DrawTriangle(targetImage, source, state, v[i], v[i + 1], v[i + 2]);
        }
    } else {
        // A list takes whole triples. Seven vertices give two triangles, and the seventh vertex is
        // ignored.
        for (DWORD i = 0; i + 2 < vertexCount; i += 3) {
            DrawTriangle(targetImage, source, state, v[i], v[i + 1], v[i + 2]);
        }
    }
    return DD_OK;
}

// A Direct3D object whose only job is to create software devices. It is freed when its reference
// count reaches zero.
class SoftDirect3D final : public IDirect3D7 {
  public:
    HRESULT QueryInterface(const GUID&, void** object) override {
        if (object != nullptr) {
            *object = nullptr;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT CreateDevice(const GUID& deviceType, IDirectDrawSurface7* target,
                         IDirect3DDevice7** device) override;

  private:
    ULONG refs_ = 1;
};

HRESULT SoftDirect3D::CreateDevice(const GUID& deviceType, IDirectDrawSurface7* target,
                                   IDirect3DDevice7** device) {
    if (device == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *device = nullptr;
    if (!Accepted(deviceType)) {
        return D3DERR_INVALID_DEVICE;
    }
    SoftSurface* surface = SoftSurface::FromInterface(target);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    // The target must be a surface from this platform that has DDSCAPS_3DDEVICE. The device's
    // bounds are taken from its description.
    if (surface == nullptr || FAILED(surface->GetSurfaceDesc(&desc)) ||
        (desc.ddsCaps.dwCaps & DDSCAPS_3DDEVICE) == 0) {
        return DDERR_INVALIDCAPS;
    }
    auto* created = new (std::nothrow) SoftDevice(deviceType, target, desc.dwWidth, desc.dwHeight);
    if (created == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    *device = created;
    return DD_OK;
}

} // namespace

HRESULT CreateSoftDirect3D(IDirect3D7** out) {
    *out = new (std::nothrow) SoftDirect3D;
    return *out == nullptr ? DDERR_OUTOFMEMORY : DD_OK;
}

D3dControls& D3dControlState() {
    // A function-local static, built on first use, that every device and fault check shares. Tests
    // set the faults, accepted types and texture caps here.
    static D3dControls controls;
    return controls;
}

HRESULT D3dFaultCode(D3dFault call) {
    // Reads the injected code for this call, indexed by its enum value. DD_OK means the call runs
    // normally.
    return D3dControlState().faults[static_cast<std::size_t>(call)];
}
