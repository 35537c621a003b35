// XDisplay: opening and closing the DirectDraw display, flipping, restoring, and PackColor.
#include "kit/display.h"

#include <cstdint>

// Filled from the display mode by XDisplay::Create and zeroed by Reset, so PackColor gives 0
// before a display exists or after it is released.
DWORD redMask = 0;
DWORD greenMask = 0;
DWORD blueMask = 0;

namespace {

// Places the top bit of an 8-bit component on the top bit of mask, dropping surplus low bits.
DWORD PackChannel(DWORD component, DWORD mask) {
    // length is the position of the mask's highest set bit plus one: 0xF800 gives 16, 0x07E0 gives
    // 11, and a zero mask gives 1, whose result the final & clears.
    DWORD length = 1;
    for (DWORD rest = mask >> 1; rest != 0; rest >>= 1) {
        ++length;
    }
    // With 255 and 0x07E0: 255 << 11 >> 8 is 0x7F8, and & 0x07E0 gives 0x7E0. The % 32 keeps the
    // shift below 32.
    return (((component & 0xFFFFu) << (length % 32)) >> 8) & mask;
}

} // namespace

DWORD PackColor(DWORD r, DWORD g, DWORD b) {
    // With 5-6-5 masks, PackColor(255, 255, 255) gives 0xF800 | 0x07E0 | 0x001F = 0xFFFF.
    return PackChannel(r, redMask) | PackChannel(g, greenMask) | PackChannel(b, blueMask);
}

XDisplay::XDisplay() {
    XDisplay::Reset();
}

// Releases only a display that was created.
XDisplay::~XDisplay() {
    if (created == 1) {
        XDisplay::Release();
    }
}

void XDisplay::Reset() {
    blueMask = 0;
    greenMask = 0;
    redMask = 0;
    d3d = nullptr;
    device = nullptr;
    ddraw = nullptr;
    primary = nullptr;
}

// Each step runs only if all the earlier ones succeeded: cooperative level, display mode, a
// flipping primary with one back buffer, that back buffer as the drawing surface, the clip and the
// masks. The first failure releases everything and returns its error.
HRESULT XDisplay::Create(DWORD newWidth, DWORD newHeight, DWORD bitsPerPixel, HWND window,
                         DWORD coopFlags, BYTE use3D) {
    if (created == 1) {
        return DDERR_INVALIDOBJECT;
    }
    void* object = nullptr;
    HRESULT result = DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
    if (FAILED(result)) {
        ddraw = nullptr;
        return result;
    }
    ddraw = static_cast<IDirectDraw7*>(object);
    // Set right after the DirectDraw object exists, so that Release can free it if a later step
    // fails.
    created = 1;

    result = ddraw->SetCooperativeLevel(window, coopFlags);
    if (SUCCEEDED(result)) {
        result = ddraw->SetDisplayMode(newWidth, newHeight, bitsPerPixel, 0, 0);
    }
    if (SUCCEEDED(result)) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = DDSURFACEDESC2_SIZE;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        if (use3D == 1) {
            desc.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE;
        }
        result = ddraw->CreateSurface(&desc, &primary, nullptr);
    }
    if (SUCCEEDED(result)) {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        result = primary->GetAttachedSurface(&caps, &surface);
    }
    if (SUCCEEDED(result)) {
        width = newWidth;
        height = newHeight;
        const RECT whole{0, 0, static_cast<LONG>(newWidth), static_cast<LONG>(newHeight)};
        // No 3D device exists yet, so only clipRect is stored here; the viewport is set further
        // down.
        SetClipRect(&whole);
        DDSURFACEDESC2 mode{};
        mode.dwSize = DDSURFACEDESC2_SIZE;
        result = ddraw->GetDisplayMode(&mode);
        if (SUCCEEDED(result)) {
            redMask = mode.ddpfPixelFormat.dwRBitMask;
            greenMask = mode.ddpfPixelFormat.dwGBitMask;
            blueMask = mode.ddpfPixelFormat.dwBBitMask;
        }
    }
    if (FAILED(result)) {
        Release();
        return result;
    }
    if (use3D != 1) {
        return DD_OK;
    }

    object = nullptr;
    // If this fails, E_INVALIDARG comes back while the 2D display stays open.
    if (FAILED(ddraw->QueryInterface(IID_IDirect3D7, &object))) {
        return E_INVALIDARG;
    }
    d3d = static_cast<IDirect3D7*>(object);
    // Tried in this order, and the first type that gives a device is kept.
    const GUID* const deviceTypes[] = {&IID_IDirect3DTnLHalDevice, &IID_IDirect3DHALDevice,
                                       &IID_IDirect3DMMXDevice, &IID_IDirect3DRGBDevice};
    bool haveDevice = false;
    for (const GUID* type : deviceTypes) {
        if (SUCCEEDED(d3d->CreateDevice(*type, surface, &device))) {
            haveDevice = true;
            break;
        }
    }
    if (!haveDevice) {
        device = nullptr;
        // 1 is a success code: the 2D display works without a 3D device.
        return 1;
    }
    D3DVIEWPORT7 viewport{0, 0, newWidth, newHeight, 0.0f, 1.0f};
    result = device->SetViewport(&viewport);
    if (FAILED(result)) {
        Release();
        return result;
    }
    return DD_OK;
}

// Frees the device, the 3D interface, the primary (also resetting the surface part) and then
// DirectDraw. A display that was never created gives DDERR_INVALIDOBJECT.
HRESULT XDisplay::Release() {
    if (created == 0) {
        return DDERR_INVALIDOBJECT;
    }
    if (device != nullptr) {
        device->Release();
        device = nullptr;
    }
    if (d3d != nullptr) {
        d3d->Release();
        d3d = nullptr;
    }
    if (primary != nullptr) {
        primary->Release();
        primary = nullptr;
        created = 0;
        XSurface::Reset();
    }
    if (ddraw != nullptr) {
        ddraw->Release();
        ddraw = nullptr;
        created = 0;
    }
    Reset();
    return DD_OK;
}

HRESULT XDisplay::Restore() {
    if (primary == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    return primary->Restore();
}

void XDisplay::SetClipRect(const RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    clipRect = *rect;
    if (device != nullptr) {
        // The sizes are computed in 64 bits so that right - left cannot overflow LONG. The rect
        // {10, 20, 110, 220} gives a 100 x 200 viewport at 10, 20.
        D3DVIEWPORT7 viewport{static_cast<DWORD>(rect->left),
                              static_cast<DWORD>(rect->top),
                              static_cast<DWORD>(std::int64_t{rect->right} - rect->left),
                              static_cast<DWORD>(std::int64_t{rect->bottom} - rect->top),
                              0.0f,
                              1.0f};
        device->SetViewport(&viewport);
    }
}

HRESULT XDisplay::Flip(DWORD flags) {
    if (primary == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    // Swaps the primary and its back buffer, passing flags through unchanged.
    return primary->Flip(nullptr, flags);
}
