// Kit test fixture: set-up and pixel access to surfaces through DirectDraw locks.
#include "tests/kit/kit_fixture.h"

#include "platform/pixels/pixel_format.h"
#include "platform/win32/ddraw_testing.h"

void KitTest::SetUp() {
    ResetDdrawControls();
    // Each test starts with no faults, and with this fixture's presenter receiving every flipped
    // frame.
    SetPresenter(&presenter);
}

void KitTest::TearDown() {
    // The result is ignored, since a display that was never opened simply reports
    // DDERR_INVALIDOBJECT. The presenter is detached before the controls are cleared.
    display.Release();
    SetPresenter(nullptr);
    ResetDdrawControls();
}

void KitTest::Open(DWORD bitsPerPixel, BYTE use3D) {
    // A failed ASSERT here returns only from Open, not from the test. The calling test keeps
    // running, but gtest has already recorded the failure.
    ASSERT_EQ(
        display.Create(1024, 768, bitsPerPixel, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, use3D),
        DD_OK);
}

void KitTest::Fill(const XSurface& surface,
                   const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& pixel) {
    DDSURFACEDESC2 desc{};
    // The surface description needs its size set before Lock will fill it in.
    desc.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_NE(surface.GetSurface(), nullptr);
    ASSERT_EQ(surface.GetSurface()->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    for (std::uint32_t y = 0; y < desc.dwHeight; ++y) {
        // Rows advance by the pitch that Lock reported, which can be larger than the visible width
        // times the pixel size.
        auto* row = static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch;
        for (std::uint32_t x = 0; x < desc.dwWidth; ++x) {
            WritePixel(row, x, desc.ddpfPixelFormat.dwRGBBitCount, pixel(x, y));
        }
    }
    ASSERT_EQ(surface.GetSurface()->Unlock(nullptr), DD_OK);
}

std::uint32_t KitTest::Pixel(const XSurface& surface, std::uint32_t x, std::uint32_t y) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    RECT one{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1),
             static_cast<LONG>(y + 1)};
    // Only the one-pixel rectangle is locked, so the locked memory starts at the requested pixel,
    // and it is read at index 0.
    if (surface.GetSurface() == nullptr ||
        surface.GetSurface()->Lock(&one, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "cannot read pixel " << x << ", " << y;
        // The failure is already recorded, so any value returned here just lets the caller carry
        // on.
        return 0xDEADBEEF;
    }
    const std::uint32_t value = ReadPixel(static_cast<const std::uint8_t*>(desc.lpSurface), 0,
                                          desc.ddpfPixelFormat.dwRGBBitCount);
    surface.GetSurface()->Unlock(&one);
    return value;
}
