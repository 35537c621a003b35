// XSurface: creation, reference counting, restore, clipped blits, alpha blits and locks.
#include "kit/surface.h"

#include "kit/display.h"
#include "platform/win32/d3d.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// The smallest power of two not below size, by doubling from 1; 0 when it does not fit 32 bits.
DWORD PowerOfTwoAtLeast(DWORD size) {
    // Counting in 64 bits lets a size above 2^31 reach 2^32, which the last line turns into 0
    // instead of wrapping. Example: 600 doubles through 1, 2, …, 512 to 1024; 0 and 1 both return
    // 1.
    std::uint64_t power = 1;
    while (power < size) {
        power <<= 1;
    }
    return power > std::numeric_limits<DWORD>::max() ? 0 : static_cast<DWORD>(power);
}

// The texture coordinate that reaches size + 1 texels of a textureSize-wide texture. For example,
// 600 in 1024 gives 601 / 1024, about 0.587. A texture size of 0 from PowerOfTwoAtLeast gives 0
// rather than a division by zero.
float TextureScale(DWORD size, DWORD textureSize) {
    if (textureSize == 0) {
        return 0.0f;
    }
    return static_cast<float>((static_cast<double>(size) + 1.0) / textureSize);
}

} // namespace

XSurface::XSurface() {
    XSurface::Reset();
}

XSurface::~XSurface() {
    // Only a live object releases, and it drops exactly one reference, so with refCount above 1
    // the DirectDraw surface outlives this object.
    if (created == 1) {
        XSurface::Release();
    }
}

// Frees nothing: Release frees the surface and path before it calls this, and Create's failure
// paths call it to clear the width and height they already stored.
void XSurface::Reset() {
    surface = nullptr;
    width = 0;
    height = 0;
    created = 0;
    clipRect = {0, 0, 0, 0};
    refCount = 0;
    locked = 0;
    lockedRect = nullptr;
    fileName = nullptr;
    texScaleU = 0.0f;
    texScaleV = 0.0f;
}

HRESULT XSurface::Create(XDisplay* display, DWORD newWidth, DWORD newHeight,
                         const DDCOLORKEY* colorKey, DWORD caps) {
    // A live object must be released before it is created again.
    if (created == 1 || display == nullptr || display->GetDirectDraw() == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    width = newWidth;
    height = newHeight;

    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = newWidth;
    desc.dwHeight = newHeight;
    desc.ddsCaps.dwCaps = caps;
    if (colorKey != nullptr) {
        desc.ddckCKSrcBlt = *colorKey;
        desc.dwFlags |= DDSD_CKSRCBLT;
    }

    if ((caps & DDSCAPS_TEXTURE) != 0) {
        IDirect3DDevice7* device = display->GetDevice();
        if (device == nullptr) {
            Reset();
            return DDERR_INVALIDOBJECT;
        }
        D3DDEVICEDESC7 deviceDesc{};
        device->GetCaps(&deviceDesc);
        // HAL and TnL HAL devices get a managed texture; any other device gets its texture in
        // system memory.
        if (IsEqualGUID(deviceDesc.deviceGUID, IID_IDirect3DHALDevice) ||
            IsEqualGUID(deviceDesc.deviceGUID, IID_IDirect3DTnLHalDevice)) {
            desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
        } else {
            desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
        }
        const DWORD textureCaps = deviceDesc.dpcTriCaps.dwTextureCaps;
        // Example: 600 x 300 becomes 1024 x 512, so the scales are 601/1024 and 301/512. A
        // square-only device then makes it 1024 x 1024 while the scales stay as computed.
        if ((textureCaps & D3DPTEXTURECAPS_POW2) != 0) {
            desc.dwWidth = PowerOfTwoAtLeast(newWidth);
            desc.dwHeight = PowerOfTwoAtLeast(newHeight);
        }
        texScaleU = TextureScale(newWidth, desc.dwWidth);
        texScaleV = TextureScale(newHeight, desc.dwHeight);
        if ((textureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0) {
            const DWORD side = desc.dwWidth > desc.dwHeight ? desc.dwWidth : desc.dwHeight;
            desc.dwWidth = side;
            desc.dwHeight = side;
        }
    }

    const HRESULT result = display->GetDirectDraw()->CreateSurface(&desc, &surface, nullptr);
    if (FAILED(result)) {
        Reset();
        return result;
    }
    // Reset left refCount at 0, so the creator holds the one reference. The clip rectangle covers
    // the requested size, not any enlarged texture, and created is set only once everything has
    // succeeded.
    AddRef();
    const RECT whole{0, 0, static_cast<LONG>(newWidth), static_cast<LONG>(newHeight)};
    SetClipRect(&whole);
    created = 1;
    return DD_OK;
}

HRESULT XSurface::Release() {
    if (created == 0) {
        return DDERR_INVALIDOBJECT;
    }
    --refCount;
    if (refCount != 0) {
        return DD_OK;
    }
    surface->Release();
    surface = nullptr;
    // The path is freed with std::free, so whatever sets fileName must allocate it with malloc or
    // a relative.
    std::free(fileName);
    fileName = nullptr;
    Reset();
    return DD_OK;
}

HRESULT XSurface::Restore() {
    if (created == 0) {
        return DDERR_INVALIDOBJECT;
    }
    // Memory comes back first, then pixels. A surface made by Create has no path, so only its
    // memory returns. A failed reload is reported as DDERR_INVALIDOBJECT, not as LoadPixels's own
    // code.
    const HRESULT result = surface->Restore();
    if (FAILED(result)) {
        return result;
    }
    if (fileName != nullptr && FAILED(LoadPixels(fileName))) {
        return DDERR_INVALIDOBJECT;
    }
    return DD_OK;
}

void XSurface::SetClipRect(const RECT* rect) {
    // A null rectangle keeps the current clip.
    if (rect != nullptr) {
        clipRect = *rect;
    }
}

RECT XSurface::GetClipRect() {
    return clipRect;
}

LONG XSurface::AddRef() {
    return ++refCount;
}

HRESULT XSurface::Blit(XSurface* target, LONG x, LONG y, const RECT* srcRect, DWORD flags) {
    // The arithmetic runs in 64 bits so that no position or size can overflow; once clipped,
    // every value again lies between values of the 32-bit inputs.
    std::int64_t sl = 0;
    std::int64_t st = 0;
    std::int64_t sr = width;
    std::int64_t sb = height;
    if (srcRect != nullptr) {
        sl = srcRect->left;
        st = srcRect->top;
        sr = srcRect->right;
        sb = srcRect->bottom;
    }
    std::int64_t dl = x;
    std::int64_t dt = y;
    std::int64_t dr = dl + (sr - sl);
    std::int64_t db = dt + (sb - st);

    // target must not be null, since its clip rectangle is read before any check.
    const RECT clip = target->GetClipRect();
    if (dl >= clip.right || dt >= clip.bottom || dr <= clip.left || db <= clip.top) {
        return DD_OK;
    }
    // Each overhanging edge trims the source by the same amount. Example: 32 wide at x = -10 on a
    // clip of 0..640 gives dl -10 and dr 22, so sl becomes 10 and dl 0. At x = 630, dr is 662, so
    // sr loses 22 and becomes 10.
    if (dr > clip.right) {
        sr -= dr - clip.right;
        dr = clip.right;
    }
    if (dl < clip.left) {
        sl += clip.left - dl;
        dl = clip.left;
    }
    if (dt < clip.top) {
        st += clip.top - dt;
        dt = clip.top;
    }
    if (db > clip.bottom) {
        sb -= db - clip.bottom;
        db = clip.bottom;
    }
    // A picture without area draws nothing, even from an empty source.
    if (dl == dr || dt == db) {
        return DD_OK;
    }
    // The surfaces are checked only after clipping, so a blit that lands wholly outside returns
    // DD_OK even without them.
    if (surface == nullptr || target->surface == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    const RECT dest{static_cast<LONG>(dl), static_cast<LONG>(dt), static_cast<LONG>(dr),
                    static_cast<LONG>(db)};
    const RECT source{static_cast<LONG>(sl), static_cast<LONG>(st), static_cast<LONG>(sr),
                      static_cast<LONG>(sb)};
    return target->surface->Blt(&dest, surface, &source, flags, nullptr);
}

HRESULT XSurface::BlitAlpha(XDisplay* display, LONG x, LONG y, BYTE alpha) {
    IDirect3DDevice7* device = display != nullptr ? display->GetDevice() : nullptr;
    if (device == nullptr || surface == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const auto right = static_cast<float>(std::int64_t{x} + width);
    const auto bottom = static_cast<float>(std::int64_t{y} + height);
    // Alpha goes in the top byte over white. For example, 128 gives 0x80FFFFFF.
    const D3DCOLOR diffuse = DWORD{alpha} * 0x1000000u + 0xFFFFFFu;
    // Triangle-strip order is top-left, top-right, bottom-left, bottom-right, with texture
    // coordinates running from 0 to the scales Create computed.
    D3DTLVERTEX quad[4] = {
        {left, top, 0.0f, 1.0f, diffuse, 0, 0.0f, 0.0f},
        {right, top, 0.0f, 1.0f, diffuse, 0, texScaleU, 0.0f},
        {left, bottom, 0.0f, 1.0f, diffuse, 0, 0.0f, texScaleV},
        {right, bottom, 0.0f, 1.0f, diffuse, 0, texScaleU, texScaleV},
    };
    // Only alpha blending is switched back off afterwards; the blend factors, colour keying and
    // the modulated alpha stage stay set on the device.
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTexture(0, surface);
    // When BeginScene fails, nothing is drawn and its code is returned. The results of
    // DrawPrimitive and EndScene are not reported.
    const HRESULT result = device->BeginScene();
    if (SUCCEEDED(result)) {
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, quad, 4, 0);
        device->SetTexture(0, nullptr);
        device->EndScene();
    }
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    return result;
}

HRESULT XSurface::Lock(void** pixels, RECT* rect, DWORD flags) {
    // A second Lock returns DD_OK without writing *pixels.
    if (locked == 1) {
        return DD_OK;
    }
    if (pixels == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (surface == nullptr) {
        *pixels = nullptr;
        return DDERR_INVALIDOBJECT;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    const HRESULT result = surface->Lock(rect, &desc, flags, nullptr);
    if (FAILED(result)) {
        *pixels = nullptr;
        return result;
    }
    // The caller's rectangle pointer is kept, not copied, and handed to Unlock, so it must stay
    // valid until then.
    lockedRect = rect;
    locked = 1;
    *pixels = desc.lpSurface;
    return DD_OK;
}

HRESULT XSurface::Unlock() {
    if (locked == 0) {
        return DD_OK;
    }
    const HRESULT result = surface->Unlock(lockedRect);
    // A failed unlock stays locked, so a later Unlock tries again.
    locked = FAILED(result) ? 1 : 0;
    return result;
}
