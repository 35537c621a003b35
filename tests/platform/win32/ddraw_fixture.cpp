// DirectDraw test fixture: set-up, surface creation and pixel access through Lock.
#include "tests/platform/win32/ddraw_fixture.h"

#include "platform/pixels/pixel_format.h"
#include "platform/win32/ddraw_testing.h"

// Controls are reset first so faults injected by an earlier test are cleared. The fixture's
// presenter then receives each flip, and exclusive fullscreen is set because mode changes and
// primary creation are refused without it.
void DdrawTest::SetUp() {
    ResetDdrawControls();
    SetPresenter(&presenter);
    void* object = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
    ddraw = static_cast<IDirectDraw7*>(object);
    ASSERT_EQ(ddraw->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
}

// ddraw stays null if SetUp failed before it was created. The presenter is detached before the
// fixture's member is destroyed.
void DdrawTest::TearDown() {
    if (ddraw != nullptr) {
        ddraw->Release();
    }
    SetPresenter(nullptr);
    ResetDdrawControls();
}

// DDSD_PIXELFORMAT is always set, so the surface has the given depth instead of the display
// mode's. A failed create is recorded with EXPECT and the test goes on with the null the call
// left.
IDirectDrawSurface7* DdrawTest::MakeSurface(DWORD width, DWORD height, DWORD bitsPerPixel,
                                            const DDCOLORKEY* key, DWORD caps) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = caps;
    DescribePixelFormat(bitsPerPixel, &desc.ddpfPixelFormat);
    if (key != nullptr) {
        desc.dwFlags |= DDSD_CKSRCBLT;
        desc.ddckCKSrcBlt = *key;
    }
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(ddraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return surface;
}

// The mode is set first so the primary and its single back buffer come out 1024 x 768 at the given
// depth.
IDirectDrawSurface7* DdrawTest::MakePrimary(DWORD bitsPerPixel, DWORD extraCaps) {
    EXPECT_EQ(ddraw->SetDisplayMode(1024, 768, bitsPerPixel, 0, 0), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | extraCaps;
    IDirectDrawSurface7* primary = nullptr;
    EXPECT_EQ(ddraw->CreateSurface(&desc, &primary, nullptr), DD_OK);
    return primary;
}

void DdrawTest::Fill(IDirectDrawSurface7* surface,
                     const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& pixel) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    // Width, height, pitch and depth are read from the locked description, so Fill works for any
    // surface the fixture made.
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    const DWORD bpp = desc.ddpfPixelFormat.dwRGBBitCount;
    for (std::uint32_t y = 0; y < desc.dwHeight; ++y) {
        // Rows are stepped by lPitch, not width times bytes per pixel, because the pitch may be
        // larger.
        auto* row = static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch;
        for (std::uint32_t x = 0; x < desc.dwWidth; ++x) {
            WritePixel(row, x, bpp, pixel(x, y));
        }
    }
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
}

std::uint32_t DdrawTest::Pixel(IDirectDrawSurface7* surface, std::uint32_t x, std::uint32_t y) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    // Locking a single-pixel rectangle makes lpSurface point straight at (x, y), so the read below
    // uses index 0.
    RECT one{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1),
             static_cast<LONG>(y + 1)};
    if (surface->Lock(&one, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "cannot lock to read pixel";
        // The test is marked failed and this marker value comes back instead of a pixel.
        return 0xDEADBEEF;
    }
    const std::uint32_t value = ReadPixel(static_cast<const std::uint8_t*>(desc.lpSurface), 0,
                                          desc.ddpfPixelFormat.dwRGBBitCount);
    // The unlock passes the same rectangle that was locked.
    surface->Unlock(&one);
    return value;
}
