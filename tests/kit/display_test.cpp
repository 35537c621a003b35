// XDisplay: opening at both depths, each failing step, the 3-D option, Flip, and PackColor.
#include "kit/display.h"
#include "platform/win32/d3d.h"
#include "platform/win32/d3d_testing.h"
#include "platform/win32/ddraw_testing.h"
#include "tests/kit/kit_fixture.h"

#include <gtest/gtest.h>

namespace {

using DisplayTest = KitTest;

// A closed display has no DirectDraw objects and no size. The global masks that PackColor reads
// are zero, and no DirectDraw surface is alive.
void ExpectClosed(const XDisplay& display) {
    EXPECT_FALSE(display.IsCreated());
    EXPECT_EQ(display.GetDirectDraw(), nullptr);
    EXPECT_EQ(display.GetPrimary(), nullptr);
    EXPECT_EQ(display.GetSurface(), nullptr);
    EXPECT_EQ(display.GetDevice(), nullptr);
    EXPECT_EQ(display.GetWidth(), 0u);
    EXPECT_EQ(redMask | greenMask | blueMask, 0u);
    EXPECT_EQ(LiveSurfaceCount(), 0);
}

TEST_F(DisplayTest, OpensAtBothDepthsWithTheModesMasks) {
    struct DepthCase {
        DWORD bpp;
        DWORD red, green, blue;
        DWORD white, magenta;
    };
    // 32 bits uses 8-8-8 masks, and 16 bits uses 5-6-5 masks. White and magenta are the packed
    // values under each pair of masks.
    const DepthCase cases[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0xFF00FF},
        {16, 0xF800, 0x7E0, 0x1F, 0xFFFF, 0xF81F},
    };
    for (const DepthCase& c : cases) {
        // The same object is opened again on each pass, which shows that Release returns it to a
        // state in which it can be opened again.
        Open(c.bpp);
        EXPECT_EQ(display.GetWidth(), 1024u);
        EXPECT_EQ(display.GetHeight(), 768u);
        const RECT clip = display.GetClipRect();
        EXPECT_EQ(clip.left, 0);
        EXPECT_EQ(clip.top, 0);
        EXPECT_EQ(clip.right, 1024);
        EXPECT_EQ(clip.bottom, 768);
        EXPECT_EQ(redMask, c.red);
        EXPECT_EQ(greenMask, c.green);
        EXPECT_EQ(blueMask, c.blue);
        EXPECT_EQ(PackColor(255, 255, 255), c.white);
        EXPECT_EQ(PackColor(255, 0, 255), c.magenta);
        // A freshly opened display reports a count of 0, and a single Release still closes it.
        EXPECT_EQ(display.GetRefCount(), 0);
        EXPECT_EQ(display.Create(1024, 768, c.bpp, nullptr, 17, 0), DDERR_INVALIDOBJECT)
            << "an open display is not opened twice";
        EXPECT_EQ(display.Release(), DD_OK);
        ExpectClosed(display);
        // A second Release on a closed display is refused.
        EXPECT_EQ(display.Release(), DDERR_INVALIDOBJECT);
        // Release cleared the masks, so PackColor packs every colour to 0.
        EXPECT_EQ(PackColor(255, 255, 255), 0u);
    }
}

TEST_F(DisplayTest, EachFailingStepClosesTheDisplayAndReturnsItsCode) {
    struct StepCase {
        const char* name;
        std::function<void()> arrange;
        HRESULT expected;
        BYTE use3D;
    };
    // Each case makes one step fail with a distinct code, and Create must pass that code on
    // unchanged. The viewport step only runs with the 3-D option, so that case sets use3D.
    const StepCase cases[] = {
        {"DirectDrawCreateEx", [] { SetDdFault(DdFault::DirectDrawCreate, DDERR_GENERIC); },
         DDERR_GENERIC, 0},
        {"cooperative level", [] { SetDdFault(DdFault::SetCooperativeLevel, DDERR_INVALIDPARAMS); },
         DDERR_INVALIDPARAMS, 0},
        {"display mode", [] { SetDisplayModeUnavailable(32); }, DDERR_UNSUPPORTEDMODE, 0},
        {"primary", [] { SetDdFault(DdFault::CreateSurface, DDERR_OUTOFVIDEOMEMORY); },
         DDERR_OUTOFVIDEOMEMORY, 0},
        {"back buffer", [] { SetDdFault(DdFault::GetAttachedSurface, DDERR_NOTFOUND); },
         DDERR_NOTFOUND, 0},
        {"display-mode query", [] { SetDdFault(DdFault::GetDisplayMode, DDERR_GENERIC); },
         DDERR_GENERIC, 0},
        {"viewport", [] { SetD3dFault(D3dFault::SetViewport, DDERR_INVALIDPARAMS); },
         DDERR_INVALIDPARAMS, 1},
    };
    for (const StepCase& c : cases) {
        // Controls are cleared first, so that only this case's fault is active.
        ResetDdrawControls();
        c.arrange();
        EXPECT_EQ(display.Create(1024, 768, 32, nullptr, 17, c.use3D), c.expected) << c.name;
        // Whichever step fails, nothing opened before it may stay open.
        ExpectClosed(display);
        EXPECT_EQ(display.Release(), DDERR_INVALIDOBJECT) << c.name;
    }
    // After the 32-bit mode failed, the same object opens at 16 bits.
    ResetDdrawControls();
    // The mode is refused at 32 bits for the whole sequence. The failed call leaves the object
    // closed, and a 16-bit request on that same object then succeeds with 5-6-5 masks.
    SetDisplayModeUnavailable(32);
    EXPECT_EQ(display.Create(1024, 768, 32, nullptr, 17, 0), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(display.Release(), DDERR_INVALIDOBJECT);
    EXPECT_EQ(display.Create(1024, 768, 16, nullptr, 17, 0), DD_OK);
    EXPECT_EQ(greenMask, 0x7E0u);
}

TEST_F(DisplayTest, ThreeDOptionTriesTheDeviceTypesInOrder) {
    struct DeviceCase {
        const char* name;
        std::function<void()> accept;
        const GUID* chosen;
    };
    // Preference order, by these cases: TnL HAL, then HAL, then MMX, then RGB. With no accepted
    // list set after the reset, the RGB device is the one created.
    const DeviceCase cases[] = {
        {"all",
         [] {
             SetAcceptedD3DDevices({IID_IDirect3DRGBDevice, IID_IDirect3DMMXDevice,
                                    IID_IDirect3DHALDevice, IID_IDirect3DTnLHalDevice});
         },
         &IID_IDirect3DTnLHalDevice},
        {"no transform hardware",
         [] {
             SetAcceptedD3DDevices({IID_IDirect3DRGBDevice, IID_IDirect3DHALDevice});
         },
         &IID_IDirect3DHALDevice},
        {"software",
         [] {
             SetAcceptedD3DDevices({IID_IDirect3DRGBDevice, IID_IDirect3DMMXDevice});
         },
         &IID_IDirect3DMMXDevice},
        {"default", [] {}, &IID_IDirect3DRGBDevice},
    };
    for (const DeviceCase& c : cases) {
        ResetDdrawControls();
        c.accept();
        // The second argument asks for the 3-D option.
        Open(32, 1);
        ASSERT_NE(display.GetDevice(), nullptr) << c.name;
        EXPECT_NE(display.GetDirect3D(), nullptr);
        D3DDEVICEDESC7 caps{};
        // The device's caps carry the GUID of the type that was actually created.
        ASSERT_EQ(display.GetDevice()->GetCaps(&caps), DD_OK);
        EXPECT_TRUE(IsEqualGUID(caps.deviceGUID, *c.chosen)) << c.name;
        EXPECT_EQ(display.Release(), DD_OK);
        ExpectClosed(display);
    }
}

// Two kinds of 3-D failure leave Create open for 2-D work: Direct3D itself is unavailable, or no
// device type is accepted.
TEST_F(DisplayTest, ThreeDOptionWithoutDirect3DOrDeviceLeavesAUsable2DDisplay) {
    for (const bool noDirect3D : {true, false}) {
        ResetDdrawControls();
        if (noDirect3D) {
            SetD3dFault(D3dFault::QueryInterface, E_NOINTERFACE);
        } else {
            SetAcceptedD3DDevices({});
        }
        // Without Direct3D, Create returns E_INVALIDARG. With Direct3D but no device, it returns
        // 1, the value of S_FALSE. In both cases the display is still created.
        const HRESULT expected = noDirect3D ? E_INVALIDARG : HRESULT{1};
        ASSERT_EQ(display.Create(1024, 768, 32, nullptr, 17, 1), expected);
        EXPECT_TRUE(display.IsCreated());
        EXPECT_EQ(display.GetDevice(), nullptr);
        EXPECT_EQ(display.GetDirect3D() != nullptr, !noDirect3D);
        XSurface dot;
        ASSERT_EQ(dot.Create(&display, 1, 1, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
        Fill(dot, [](std::uint32_t, std::uint32_t) { return 0x123456u; });
        EXPECT_EQ(dot.Blit(&display, 5, 6, nullptr, DDBLT_WAIT), DD_OK);
        EXPECT_EQ(display.Flip(DDFLIP_WAIT), DD_OK);
        // A plain blit followed by Flip reaches the presenter, so 2-D drawing works without a
        // device.
        EXPECT_EQ(presenter.PixelAt(5, 6), 0x123456u);
        // Alpha blits and textures need the device, so both are refused here.
        EXPECT_EQ(dot.BlitAlpha(&display, 0, 0, 255), DDERR_INVALIDOBJECT);
        XSurface texture;
        EXPECT_EQ(texture.Create(&display, 4, 4, nullptr, DDSCAPS_TEXTURE), DDERR_INVALIDOBJECT);
        EXPECT_EQ(display.Release(), DD_OK);
    }
}

TEST_F(DisplayTest, FlipShowsTheBackBufferAndReportsLostSurfaces) {
    XDisplay closed;
    // A display that was never opened refuses both Flip and Restore.
    EXPECT_EQ(closed.Flip(DDFLIP_WAIT), DDERR_INVALIDOBJECT);
    EXPECT_EQ(closed.Restore(), DDERR_INVALIDOBJECT);
    Open(16);
    // At 16 bits, x + y still fits in one pixel. Pixel (100, 200) holds 300.
    Fill(display, [](std::uint32_t x, std::uint32_t y) { return x + y; });
    ASSERT_EQ(display.Flip(DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(presenter.LastFrame().bitsPerPixel, 16u);
    EXPECT_EQ(presenter.PixelAt(100, 200), 300u);
    LoseAllSurfaces();
    // Once surfaces are lost, Flip reports it. Restore brings them back, and the next Flip works.
    // Only the two successful flips count as frames.
    EXPECT_EQ(display.Flip(DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(display.Restore(), DD_OK);
    EXPECT_EQ(display.Flip(DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(presenter.FrameCount(), 2u);
}

TEST_F(DisplayTest, ClipRectangleBecomesTheDevicesViewport) {
    Open(32, 1);
    // Right and bottom are exclusive, so the panel covers columns 100 to 103 and rows 100 to 101.
    const RECT panel{100, 100, 104, 102};
    display.SetClipRect(&panel);
    XSurface texture;
    ASSERT_EQ(texture.Create(&display, 8, 8, nullptr, DDSCAPS_TEXTURE), DD_OK);
    Fill(texture, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFu; });
    Fill(display, [](std::uint32_t, std::uint32_t) { return 0u; });
    // The 8 x 8 texture at (96, 96) would cover columns 96 to 103 and rows 96 to 103. The viewport
    // keeps only the panel's 4 x 2 pixels, and the pixels checked just outside it stay black.
    ASSERT_EQ(texture.BlitAlpha(&display, 96, 96, 255), DD_OK);
    EXPECT_EQ(Pixel(display, 100, 100), 0xFFFFFFu);
    EXPECT_EQ(Pixel(display, 103, 101), 0xFFFFFFu);
    EXPECT_EQ(Pixel(display, 99, 100), 0u);
    EXPECT_EQ(Pixel(display, 104, 101), 0u);
    EXPECT_EQ(Pixel(display, 100, 102), 0u);
}

TEST(PackColor, PlacesComponentsByTheModesMasks) {
    struct MaskCase {
        DWORD red, green, blue;
        DWORD magenta;
        DWORD mixed;
    };
    const MaskCase cases[] = {
        {0xFF0000, 0xFF00, 0xFF, 0xFF00FF, 0x123456},
        {0xF800, 0x7E0, 0x1F, 0xF81F, 0x11AA},
        {0x7C00, 0x3E0, 0x1F, 0x7C1F, 0x08CA},
        {0, 0, 0, 0, 0},
    };
    for (const MaskCase& c : cases) {
        // Setting the global masks directly tests PackColor without a display.
        redMask = c.red;
        greenMask = c.green;
        blueMask = c.blue;
        EXPECT_EQ(PackColor(255, 0, 255), c.magenta) << std::hex << c.red;
        // For 5-5-5 masks, (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | 0x56 >> 3 = 0x800 + 0xC0 + 0xA =
        // 0x8CA.
        EXPECT_EQ(PackColor(0x12, 0x34, 0x56), c.mixed) << std::hex << c.red;
    }
    // Components above 255 keep their low 16 bits and lose what leaves the mask.
    redMask = 0xFF0000;
    greenMask = 0xFF00;
    blueMask = 0xFF;
    // Green 0x10000 keeps its low 16 bits, which are zero, so green packs as 0. Red 0x1FF still
    // gives just 0xFF0000.
    EXPECT_EQ(PackColor(0x1FF, 0x10000, 0), 0xFF0000u);
    redMask = greenMask = blueMask = 0x80000000;
    // With only the top bit in each mask, red 0xFF packs to 0.
    EXPECT_EQ(PackColor(0xFF, 0, 0), 0u);
    // The masks are globals, so they are cleared here to keep this test from reaching others.
    redMask = greenMask = blueMask = 0;
}

} // namespace
