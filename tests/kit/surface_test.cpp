// XSurface: creation and its refusals, reference counts, restore, locks, textures, alpha blits.
#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/d3d.h"
#include "platform/win32/d3d_testing.h"
#include "platform/win32/ddraw_testing.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

namespace {

// Reads the size and caps DirectDraw gave a surface.
DDSURFACEDESC2 Describe(const XSurface& surface) {
    // The zeroed descriptor gets its dwSize before GetSurfaceDesc, since DirectDraw reads that
    // field to tell which structure it was given. A failed call is only reported through
    // EXPECT_EQ, and the zeroed descriptor is still returned, so the caller's own checks then fail
    // on zero fields.
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(surface.GetSurface()->GetSurfaceDesc(&desc), DD_OK);
    return desc;
}

// Checks every observable field of an XSurface that holds no DirectDraw surface: not created, null
// surface, zero size, zero count, no file name, zero texture scale and an all-zero clip rectangle.
// It is used both on fresh objects and after refused or failed calls, to show that a failure
// leaves no partial state behind.
void ExpectEmpty(const XSurface& surface) {
    EXPECT_FALSE(surface.IsCreated());
    EXPECT_EQ(surface.GetSurface(), nullptr);
    EXPECT_EQ(surface.GetWidth(), 0u);
    EXPECT_EQ(surface.GetHeight(), 0u);
    EXPECT_EQ(surface.GetRefCount(), 0);
    EXPECT_EQ(surface.GetFileName(), nullptr);
    EXPECT_EQ(surface.GetTexScaleU(), 0.0f);
    // The const_cast lets GetClipRect be called through the const reference this helper takes.
    const RECT clip = const_cast<XSurface&>(surface).GetClipRect();
    // Or-ing the four sides gives zero only when each side is zero.
    EXPECT_EQ(clip.left | clip.top | clip.right | clip.bottom, 0);
}

using SurfaceTest = KitTest;

// Create must give a reference count of 1 and a clip rectangle spanning the whole surface, here 20
// by 10. It must also pass the caps and the source colour key through to DirectDraw unchanged.
TEST_F(SurfaceTest, CreateMakesALiveSurfaceWithItsClipRectangle) {
    Open(32);
    XSurface surface;
    ExpectEmpty(surface);
    // Equal low and high values make the key a single colour rather than a range.
    const DDCOLORKEY key{0xFF00FF, 0xFF00FF};
    ASSERT_EQ(surface.Create(&display, 20, 10, &key, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    EXPECT_TRUE(surface.IsCreated());
    EXPECT_EQ(surface.GetWidth(), 20u);
    EXPECT_EQ(surface.GetHeight(), 10u);
    EXPECT_EQ(surface.GetRefCount(), 1);
    const RECT clip = surface.GetClipRect();
    EXPECT_EQ(clip.right, 20);
    EXPECT_EQ(clip.bottom, 10);
    const DDSURFACEDESC2 desc = Describe(surface);
    EXPECT_EQ(desc.ddsCaps.dwCaps, DDSCAPS_OFFSCREENPLAIN);
    EXPECT_EQ(desc.ddckCKSrcBlt.dwColorSpaceLowValue, 0xFF00FFu);
}

// Create is refused with DDERR_INVALIDOBJECT in two situations: on an empty object given no
// display or an unopened one, and on a loaded object given any display.
TEST_F(SurfaceTest, CreateRefusesWithoutChangingAnything) {
    XDisplay closed;
    // closed is constructed but never opened.
    for (XDisplay* refused : {static_cast<XDisplay*>(nullptr), &closed}) {
        XSurface surface;
        EXPECT_EQ(surface.Create(refused, 4, 4, nullptr, DDSCAPS_OFFSCREENPLAIN),
                  DDERR_INVALIDOBJECT);
        ExpectEmpty(surface);
    }
    Open(32);
    // A 6 by 5, 24-bit picture whose every pixel is the same colour, so any pixel read back proves
    // the content survived.
    WriteFileBytes("picture.bmp", bmp_writer::Make(6, 5, 24, [](int, int) { return 0x123456u; }));
    // A live object keeps everything, its path and clip rectangle too: Reset does not run.
    for (XDisplay* refused : {static_cast<XDisplay*>(nullptr), &closed, &display}) {
        XSurface surface;
        ASSERT_EQ(surface.LoadBitmap(&display, "picture.bmp", nullptr, DDSCAPS_OFFSCREENPLAIN),
                  DD_OK);
        // The clip rectangle is set unlike the full 6 by 5 one, so a reset to the full surface
        // would show.
        const RECT clip{1, 2, 3, 4};
        surface.SetClipRect(&clip);
        IDirectDrawSurface7* const before = surface.GetSurface();
        const char* const fileName = surface.GetFileName();
        // Each of the three displays is refused here, the opened one included, because the object
        // already holds a surface.
        EXPECT_EQ(surface.Create(refused, 8, 8, nullptr, DDSCAPS_OFFSCREENPLAIN),
                  DDERR_INVALIDOBJECT);
        EXPECT_TRUE(surface.IsCreated());
        EXPECT_EQ(surface.GetSurface(), before);
        EXPECT_EQ(surface.GetWidth(), 6u);
        EXPECT_EQ(surface.GetHeight(), 5u);
        EXPECT_EQ(surface.GetRefCount(), 1);
        EXPECT_EQ(surface.GetFileName(), fileName);
        const RECT kept = surface.GetClipRect();
        EXPECT_EQ(kept.left, 1);
        EXPECT_EQ(kept.top, 2);
        EXPECT_EQ(kept.right, 3);
        EXPECT_EQ(kept.bottom, 4);
        EXPECT_EQ(Pixel(surface, 0, 0), 0x123456u);
    }
}

// Three failures that come from different places: a texture asked for without a 3-D device, since
// Open(32) has no second argument; a CreateSurface refusal injected into DirectDraw; and a zero
// width. Each must leave the object empty and able to be created again.
TEST_F(SurfaceTest, FailedCreateLeavesTheObjectEmpty) {
    Open(32);
    struct FailCase {
        const char* name;
        DWORD width;
        DWORD caps;
        HRESULT fault;
        HRESULT expected;
    };
    const FailCase cases[] = {
        {"texture without 3-D device", 8, DDSCAPS_TEXTURE, DD_OK, DDERR_INVALIDOBJECT},
        {"DirectDraw refuses", 8, DDSCAPS_OFFSCREENPLAIN, DDERR_OUTOFVIDEOMEMORY,
         DDERR_OUTOFVIDEOMEMORY},
        {"zero width", 0, DDSCAPS_OFFSCREENPLAIN, DD_OK, DDERR_INVALIDPARAMS},
    };
    for (const FailCase& c : cases) {
        // Only the middle case injects a fault; the other two must be refused without one.
        SetDdFault(DdFault::CreateSurface, c.fault);
        XSurface surface;
        EXPECT_EQ(surface.Create(&display, c.width, 8, nullptr, c.caps), c.expected) << c.name;
        ExpectEmpty(surface);
        // The fault is cleared before the retry; otherwise the "DirectDraw refuses" case would
        // make the second Create fail too.
        SetDdFault(DdFault::CreateSurface, DD_OK);
        EXPECT_EQ(surface.Create(&display, 8, 8, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK)
            << "an empty object can be created again after " << c.name;
    }
}

TEST_F(SurfaceTest, ReferenceCountKeepsTheSurfaceForEveryOwner) {
    Open(32);
    // This baseline counts the surfaces already alive, such as the display's own, so the checks
    // below see only this test's surface.
    const int live = LiveSurfaceCount();
    {
        XSurface surface;
        ASSERT_EQ(surface.Create(&display, 4, 4, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
        // AddRef returns the new count. Release returns DD_OK while owners remain. The last
        // Release frees the DirectDraw surface and empties the object, and after that Release and
        // Restore are refused.
        EXPECT_EQ(surface.AddRef(), 2);
        EXPECT_EQ(surface.Release(), DD_OK);
        EXPECT_TRUE(surface.IsCreated());
        EXPECT_EQ(surface.GetRefCount(), 1);
        EXPECT_EQ(surface.Release(), DD_OK);
        ExpectEmpty(surface);
        EXPECT_EQ(LiveSurfaceCount(), live);
        EXPECT_EQ(surface.Release(), DDERR_INVALIDOBJECT);
        EXPECT_EQ(surface.Restore(), DDERR_INVALIDOBJECT);
    }
    {
        // Destroyed while another owner shares it: the surface stays, one count lower.
        auto* shared = new XSurface;
        ASSERT_EQ(shared->Create(&display, 4, 4, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
        shared->AddRef();
        // The count is back to 1 before the delete, so the destructor drops the only reference,
        // and the live count returns to the baseline.
        shared->Release();
        EXPECT_EQ(shared->GetRefCount(), 1);
        delete shared;
        EXPECT_EQ(LiveSurfaceCount(), live);
    }
}

TEST_F(SurfaceTest, RestoreBringsMemoryBackAndReportsEachFailure) {
    Open(32);
    XSurface surface;
    ASSERT_EQ(surface.Create(&display, 4, 4, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    // Losing all surfaces includes the display's, which is why Flip now fails.
    LoseAllSurfaces();
    EXPECT_EQ(display.Flip(DDFLIP_WAIT), DDERR_SURFACELOST);
    SetDdFault(DdFault::Restore, DDERR_GENERIC);
    // An injected Restore failure is passed back, and the surface stays lost.
    EXPECT_EQ(surface.Restore(), DDERR_GENERIC);
    EXPECT_EQ(surface.GetSurface()->IsLost(), DDERR_SURFACELOST);
    SetDdFault(DdFault::Restore, DD_OK);
    EXPECT_EQ(surface.Restore(), DD_OK);
    EXPECT_EQ(surface.GetSurface()->IsLost(), DD_OK);
    // The display's surfaces are restored by its own Restore before Flip works again.
    EXPECT_EQ(display.Restore(), DD_OK);
    EXPECT_EQ(display.Flip(DDFLIP_WAIT), DD_OK);
}

TEST_F(SurfaceTest, LockAndUnlockFollowTheFlag) {
    // At 16 bits, one uint16_t write is exactly one pixel.
    Open(16);
    XSurface surface;
    // pixels starts non-null so the check below can see that a refused Lock clears it.
    void* pixels = &surface;
    EXPECT_EQ(surface.Lock(&pixels, nullptr, DDLOCK_WAIT), DDERR_INVALIDOBJECT);
    EXPECT_EQ(pixels, nullptr);
    ASSERT_EQ(surface.Create(&display, 8, 4, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    // Unlock on an object that is not locked returns DD_OK.
    EXPECT_EQ(surface.Unlock(), DD_OK);
    RECT part{2, 1, 4, 3};
    ASSERT_EQ(surface.Lock(&pixels, &part, DDLOCK_WAIT), DD_OK);
    EXPECT_TRUE(surface.IsLocked());
    // The pointer is for the rectangle's top-left corner: this write is later read back at pixel
    // (2, 1).
    static_cast<std::uint16_t*>(pixels)[0] = 0x1234;
    // A second Lock while locked returns DD_OK and leaves the given pointer as it was, so no new
    // pointer is handed out.
    void* untouched = &part;
    EXPECT_EQ(surface.Lock(&untouched, nullptr, DDLOCK_WAIT), DD_OK);
    EXPECT_EQ(untouched, &part);
    SetDdFault(DdFault::Unlock, DDERR_GENERIC);
    // A failed Unlock keeps the locked flag, so the Unlock can be tried again.
    EXPECT_EQ(surface.Unlock(), DDERR_GENERIC);
    EXPECT_TRUE(surface.IsLocked());
    SetDdFault(DdFault::Unlock, DD_OK);
    EXPECT_EQ(surface.Unlock(), DD_OK);
    EXPECT_FALSE(surface.IsLocked());
    EXPECT_EQ(Pixel(surface, 2, 1), 0x1234u);

    SetDdFault(DdFault::Lock, DDERR_SURFACEBUSY);
    pixels = &part;
    // A failed Lock nulls the pointer and leaves the object unlocked.
    EXPECT_EQ(surface.Lock(&pixels, nullptr, DDLOCK_WAIT), DDERR_SURFACEBUSY);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_FALSE(surface.IsLocked());
}

// One texture size case. caps are the device's texture caps, width and height are what Create is
// asked for, textureWidth and textureHeight are the DirectDraw surface's size, and scaleU and
// scaleV are the expected scale factors.
struct TextureCase {
    DWORD caps;
    DWORD width;
    DWORD height;
    DWORD textureWidth;
    DWORD textureHeight;
    float scaleU;
    float scaleV;
};

TEST_F(SurfaceTest, TextureSizesFollowTheDeviceCaps) {
    constexpr DWORD pow2 = D3DPTEXTURECAPS_POW2;
    constexpr DWORD square = D3DPTEXTURECAPS_SQUAREONLY;
    // Each scale is (side + 1) divided by the side, where the side is rounded up to a power of two
    // when POW2 is set; SQUAREONLY then gives the surface the larger of the two sides. Example
    // with both caps, 3 by 17: 3 rounds to 4 and 17 to 32, so the surface is 32 by 32, scaleU =
    // 4/4 and scaleV = 18/32.
    const TextureCase cases[] = {
        {0, 64, 32, 64, 32, 65.0f / 64, 33.0f / 32},
        {pow2, 1, 1, 1, 1, 2.0f, 2.0f},
        {pow2, 3, 64, 4, 64, 4.0f / 4, 65.0f / 64},
        {pow2, 65, 5, 128, 8, 66.0f / 128, 6.0f / 8},
        {square, 64, 32, 64, 64, 65.0f / 64, 33.0f / 32},
        {pow2 | square, 3, 17, 32, 32, 4.0f / 4, 18.0f / 32},
    };
    for (const TextureCase& c : cases) {
        SetD3DTextureCaps(c.caps);
        // The caps are set before Open, and the second argument of 1 gives the display the 3-D
        // device that textures need.
        Open(32, 1);
        XSurface texture;
        ASSERT_EQ(texture.Create(&display, c.width, c.height, nullptr, DDSCAPS_TEXTURE), DD_OK);
        const DDSURFACEDESC2 desc = Describe(texture);
        EXPECT_EQ(desc.dwWidth, c.textureWidth) << c.caps << " " << c.width;
        EXPECT_EQ(desc.dwHeight, c.textureHeight) << c.caps << " " << c.height;
        // GetWidth and GetHeight keep the size that was asked for, not the texture surface's size.
        EXPECT_EQ(texture.GetWidth(), c.width);
        EXPECT_EQ(texture.GetHeight(), c.height);
        EXPECT_FLOAT_EQ(texture.GetTexScaleU(), c.scaleU);
        EXPECT_FLOAT_EQ(texture.GetTexScaleV(), c.scaleV);
        // The software device keeps textures in system memory.
        EXPECT_EQ(desc.ddsCaps.dwCaps, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY);
        // The texture is released while the display is still open, and the display is then
        // released so the next case opens afresh.
        texture.Release();
        display.Release();
    }
    // A width with no 32-bit power of two above it is refused by DirectDraw, not looped on.
    SetD3DTextureCaps(pow2);
    Open(32, 1);
    XSurface huge;
    EXPECT_EQ(huge.Create(&display, 0x80000001u, 4, nullptr, DDSCAPS_TEXTURE), DDERR_INVALIDPARAMS);
    // The refused object is not created.
    EXPECT_FALSE(huge.IsCreated());
}

TEST_F(SurfaceTest, TexturesOnAHardwareDeviceAreManaged) {
    // HAL and RGB devices are both accepted; the display picks HAL, and a texture on it is managed
    // rather than placed in system memory.
    SetAcceptedD3DDevices({IID_IDirect3DHALDevice, IID_IDirect3DRGBDevice});
    Open(32, 1);
    D3DDEVICEDESC7 caps{};
    ASSERT_EQ(display.GetDevice()->GetCaps(&caps), DD_OK);
    EXPECT_TRUE(IsEqualGUID(caps.deviceGUID, IID_IDirect3DHALDevice));
    XSurface texture;
    ASSERT_EQ(texture.Create(&display, 8, 8, nullptr, DDSCAPS_TEXTURE), DD_OK);
    const DDSURFACEDESC2 desc = Describe(texture);
    EXPECT_EQ(desc.ddsCaps.dwCaps, DDSCAPS_TEXTURE);
    EXPECT_EQ(desc.ddsCaps.dwCaps2, DDSCAPS2_TEXTUREMANAGE);
}

// The alpha blit test runs once at each bit depth listed in the instantiation below.
class BlitAlphaTest : public KitTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(BlitAlphaTest, BlendsTheTextureOntoTheBackBuffer) {
    const DWORD bpp = GetParam();
    Open(bpp, 1);
    // PackColor builds the pixel value for the current depth, so the key matches at both 16 and 32
    // bits.
    const DWORD key = PackColor(255, 0, 255);
    const DDCOLORKEY range{key, key};
    XSurface texture;
    ASSERT_EQ(texture.Create(&display, 4, 4, &range, DDSCAPS_TEXTURE), DD_OK);
    const DWORD white = PackColor(255, 255, 255);
    // Texel column 0 holds the key colour and the rest is white.
    Fill(texture, [&](std::uint32_t x, std::uint32_t) { return x == 0 ? key : white; });
    Fill(display, [](std::uint32_t, std::uint32_t) { return 0u; });
    // At (10, 20) the 4 by 4 texture covers x 10 to 13 and y 20 to 23. The loop below also checks
    // a one-pixel border around it, to prove nothing is drawn outside.
    ASSERT_EQ(texture.BlitAlpha(&display, 10, 20, 128), DD_OK);
    // Half-white over black; the keyed column keeps the background.
    const DWORD half = PackColor(128, 128, 128);
    for (std::uint32_t y = 19; y < 25; ++y) {
        for (std::uint32_t x = 9; x < 15; ++x) {
            const bool inside = x >= 10 && x < 14 && y >= 20 && y < 24;
            // Texel column 0 (keyed) is sampled by the picture's first column only.
            const bool keyed = x == 10;
            EXPECT_EQ(Pixel(display, x, y), inside && !keyed ? half : 0u) << x << ", " << y;
        }
    }
    // At alpha 255 white stays white, and the keyed column is still black after both blits.
    ASSERT_EQ(texture.BlitAlpha(&display, 10, 20, 255), DD_OK);
    EXPECT_EQ(Pixel(display, 11, 20), white);
    EXPECT_EQ(Pixel(display, 10, 20), 0u);

    XSurface empty;
    // The blit is refused for a texture never created and for a display never opened, and an
    // injected BeginScene failure is passed back.
    EXPECT_EQ(empty.BlitAlpha(&display, 0, 0, 255), DDERR_INVALIDOBJECT);
    XDisplay flat;
    EXPECT_EQ(texture.BlitAlpha(&flat, 0, 0, 255), DDERR_INVALIDOBJECT);
    SetD3dFault(D3dFault::BeginScene, DDERR_GENERIC);
    EXPECT_EQ(texture.BlitAlpha(&display, 0, 0, 255), DDERR_GENERIC);
}

INSTANTIATE_TEST_SUITE_P(BothDepths, BlitAlphaTest, ::testing::Values(DWORD{32}, DWORD{16}));

} // namespace
