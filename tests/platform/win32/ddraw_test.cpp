// Software DirectDraw: object creation, modes, surface creation, Blt, loss, locks and Flip.
#include "platform/win32/d3d.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/gdi.h"
#include "tests/platform/win32/ddraw_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Each flag turns on one bad argument, so every case isolates a single reason for refusal.
struct CreateCase {
    const char* name;
    bool nullOut;
    bool withDriver;
    bool wrongIid;
    bool withOuter;
    HRESULT expected;
};

TEST(DirectDrawCreateEx, RefusesWhatItCannotProvide) {
    // The outer pointer only has to be non-null to request aggregation.
    GUID driver = IID_IDirectDraw7;
    IUnknown* outer = reinterpret_cast<IUnknown*>(&driver);
    const CreateCase cases[] = {
        {"null out", true, false, false, false, DDERR_INVALIDPARAMS},
        {"driver guid", false, true, false, false, DDERR_INVALIDDIRECTDRAWGUID},
        {"wrong interface", false, false, true, false, DDERR_INVALIDPARAMS},
        {"aggregation", false, false, false, true, CLASS_E_NOAGGREGATION},
    };
    for (const CreateCase& c : cases) {
        // The out pointer starts non-null, so the check below proves that a failed create writes
        // null into it.
        void* object = &driver;
        const HRESULT result = DirectDrawCreateEx(
            c.withDriver ? &driver : nullptr, c.nullOut ? nullptr : &object,
            c.wrongIid ? IID_IDirectDrawSurface7 : IID_IDirectDraw7, c.withOuter ? outer : nullptr);
        EXPECT_EQ(result, c.expected) << c.name;
        if (!c.nullOut) {
            EXPECT_EQ(object, nullptr) << c.name;
        }
    }
    // The injected fault fails a call whose arguments are valid and still nulls the out pointer.
    // This plain TEST has no TearDown, so it clears the controls itself.
    SetDdFault(DdFault::DirectDrawCreate, DDERR_GENERIC);
    void* object = &driver;
    EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DDERR_GENERIC);
    EXPECT_EQ(object, nullptr);
    ResetDdrawControls();
}

TEST_F(DdrawTest, CooperativeLevelNeedsNormalOrFullscreenExclusive) {
    // Accepted: DDSCL_NORMAL alone, or fullscreen together with exclusive, with DDSCL_ALLOWREBOOT
    // tolerated. Either of the pair alone, normal mixed with exclusive, and zero are refused.
    const std::pair<DWORD, HRESULT> cases[] = {
        {DDSCL_NORMAL, DD_OK},
        {DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, DD_OK},
        {DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT, DD_OK},
        {DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
        {DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
        {DDSCL_NORMAL | DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
        {0, DDERR_INVALIDPARAMS},
    };
    for (const auto& [flags, expected] : cases) {
        EXPECT_EQ(ddraw->SetCooperativeLevel(nullptr, flags), expected) << flags;
    }
}

TEST_F(DdrawTest, DisplayModesAreThe1024x768OnesAtSixteenAndThirtyTwoBits) {
    struct ModeCase {
        DWORD width, height, bpp, refresh;
        HRESULT expected;
    };
    // Only 1024 x 768 at 16 or 32 bits with refresh 0 is accepted; other depths, sizes and a fixed
    // refresh rate give DDERR_UNSUPPORTEDMODE.
    const ModeCase cases[] = {
        {1024, 768, 32, 0, DD_OK},
        {1024, 768, 16, 0, DD_OK},
        {1024, 768, 24, 0, DDERR_UNSUPPORTEDMODE},
        {1024, 768, 8, 0, DDERR_UNSUPPORTEDMODE},
        {800, 600, 32, 0, DDERR_UNSUPPORTEDMODE},
        {1024, 768, 32, 75, DDERR_UNSUPPORTEDMODE},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(ddraw->SetDisplayMode(c.width, c.height, c.bpp, c.refresh, 0), c.expected)
            << c.width << "x" << c.height << "x" << c.bpp;
    }
    // Marking 32 bits unavailable leaves 16 bits working. After the level drops to normal, even
    // that valid mode fails with DDERR_NOEXCLUSIVEMODE.
    SetDisplayModeUnavailable(32);
    EXPECT_EQ(ddraw->SetDisplayMode(1024, 768, 32, 0, 0), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(ddraw->SetDisplayMode(1024, 768, 16, 0, 0), DD_OK);
    ASSERT_EQ(ddraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    EXPECT_EQ(ddraw->SetDisplayMode(1024, 768, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
}

TEST_F(DdrawTest, DisplayModeReportsTheMasksOfEachDepth) {
    for (const DWORD bpp : {DWORD{16}, DWORD{32}}) {
        ASSERT_EQ(ddraw->SetDisplayMode(1024, 768, bpp, 0, 0), DD_OK);
        DDSURFACEDESC2 mode{};
        mode.dwSize = DDSURFACEDESC2_SIZE;
        ASSERT_EQ(ddraw->GetDisplayMode(&mode), DD_OK);
        EXPECT_EQ(mode.dwWidth, 1024u);
        EXPECT_EQ(mode.dwHeight, 768u);
        EXPECT_EQ(mode.ddpfPixelFormat.dwRGBBitCount, bpp);
        // The 32-bit masks are 8-8-8 and the 16-bit ones are 5-6-5: 0xF800, 0x7E0 and 0x1F.
        EXPECT_EQ(mode.ddpfPixelFormat.dwRBitMask, bpp == 32 ? 0xFF0000u : 0xF800u);
        EXPECT_EQ(mode.ddpfPixelFormat.dwGBitMask, bpp == 32 ? 0xFF00u : 0x7E0u);
        EXPECT_EQ(mode.ddpfPixelFormat.dwBBitMask, bpp == 32 ? 0xFFu : 0x1Fu);
    }
    DDSURFACEDESC2 wrongSize{};
    // The description size must equal DDSURFACEDESC2_SIZE exactly, so a larger one is refused too.
    wrongSize.dwSize = sizeof(DDSURFACEDESC2) + 4;
    EXPECT_EQ(ddraw->GetDisplayMode(&wrongSize), DDERR_INVALIDPARAMS);
}

TEST_F(DdrawTest, CreateSurfaceRefusesBadDescriptions) {
    struct DescCase {
        const char* name;
        std::function<void(DDSURFACEDESC2&)> change;
        HRESULT expected;
    };
    // Every case starts from a valid 8 x 8 off-screen description and spoils one thing, so each
    // expected code belongs to that one change.
    const DescCase cases[] = {
        {"record size", [](DDSURFACEDESC2& d) { d.dwSize = 108; }, DDERR_INVALIDPARAMS},
        {"no caps flag", [](DDSURFACEDESC2& d) { d.dwFlags &= ~DDSD_CAPS; }, DDERR_INVALIDPARAMS},
        {"no size", [](DDSURFACEDESC2& d) { d.dwFlags &= ~DDSD_WIDTH; }, DDERR_INVALIDPARAMS},
        {"zero width", [](DDSURFACEDESC2& d) { d.dwWidth = 0; }, DDERR_INVALIDPARAMS},
        {"zero height", [](DDSURFACEDESC2& d) { d.dwHeight = 0; }, DDERR_INVALIDPARAMS},
        {"too wide", [](DDSURFACEDESC2& d) { d.dwWidth = kMaxSurfaceSide + 1; }, DDERR_TOOBIGWIDTH},
        {"too high", [](DDSURFACEDESC2& d) { d.dwHeight = 0xFFFFFFFF; }, DDERR_TOOBIGHEIGHT},
        {"no kind", [](DDSURFACEDESC2& d) { d.ddsCaps.dwCaps = DDSCAPS_SYSTEMMEMORY; },
         DDERR_INVALIDCAPS},
        {"pixel format",
         [](DDSURFACEDESC2& d) {
             d.dwFlags |= DDSD_PIXELFORMAT;
             d.ddpfPixelFormat.dwFlags = DDPF_RGB;
             d.ddpfPixelFormat.dwRGBBitCount = 24;
         },
         DDERR_INVALIDPIXELFORMAT},
        {"primary with two back buffers",
         [](DDSURFACEDESC2& d) {
             d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
             d.dwBackBufferCount = 2;
             d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
         },
         DDERR_INVALIDPARAMS},
        {"primary without flip",
         [](DDSURFACEDESC2& d) {
             d.dwFlags = DDSD_CAPS;
             d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
         },
         DDERR_INVALIDCAPS},
    };
    for (const DescCase& c : cases) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = DDSURFACEDESC2_SIZE;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 8;
        desc.dwHeight = 8;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        c.change(desc);
        // The out pointer starts non-null, so the check below proves that every refusal writes
        // null.
        IDirectDrawSurface7* surface = reinterpret_cast<IDirectDrawSurface7*>(&desc);
        EXPECT_EQ(ddraw->CreateSurface(&desc, &surface, nullptr), c.expected) << c.name;
        EXPECT_EQ(surface, nullptr) << c.name;
    }
    // None of the refusals leaves a surface alive.
    EXPECT_EQ(LiveSurfaceCount(), 0);

    DDSURFACEDESC2 plain{};
    plain.dwSize = DDSURFACEDESC2_SIZE;
    plain.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    plain.dwWidth = plain.dwHeight = 4;
    plain.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface7* surface = nullptr;
    // Setting the fault back to DD_OK clears it without resetting the other controls.
    SetDdFault(DdFault::CreateSurface, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(ddraw->CreateSurface(&plain, &surface, nullptr), DDERR_OUTOFVIDEOMEMORY);
    SetDdFault(DdFault::CreateSurface, DD_OK);

    // A new DirectDraw object refuses surfaces until it has a cooperative level, and at the normal
    // level it still refuses a flipping primary because that needs exclusive mode.
    void* fresh = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &fresh, IID_IDirectDraw7, nullptr), DD_OK);
    auto* unset = static_cast<IDirectDraw7*>(fresh);
    EXPECT_EQ(unset->CreateSurface(&plain, &surface, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    ASSERT_EQ(unset->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    DDSURFACEDESC2 primary{};
    primary.dwSize = DDSURFACEDESC2_SIZE;
    primary.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    primary.dwBackBufferCount = 1;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    EXPECT_EQ(unset->CreateSurface(&primary, &surface, nullptr), DDERR_NOEXCLUSIVEMODE);
    unset->Release();
}

// With no pixel format given, the surface takes the 16-bit display mode, so a row of 3 pixels
// needs at least 6 bytes of pitch.
TEST_F(DdrawTest, SurfacesTakeTheDisplayModesFormatUnlessGivenOne) {
    ASSERT_EQ(ddraw->SetDisplayMode(1024, 768, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 3;
    desc.dwHeight = 2;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface7* surface = nullptr;
    ASSERT_EQ(ddraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
    DDSURFACEDESC2 got{};
    got.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(surface->GetSurfaceDesc(&got), DD_OK);
    EXPECT_EQ(got.ddpfPixelFormat.dwRGBBitCount, 16u);
    EXPECT_GE(got.lPitch, 6);
    surface->Release();
}

// Making a primary creates two live surfaces, the primary and its back buffer, and releasing the
// primary alone brings the count back to zero.
TEST_F(DdrawTest, PrimaryOwnsItsBackBuffer) {
    IDirectDrawSurface7* primary = MakePrimary(32);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(LiveSurfaceCount(), 2);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    IDirectDrawSurface7* back = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    ASSERT_NE(back, nullptr);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(back->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 1024u);
    EXPECT_EQ(desc.dwHeight, 768u);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER, 0u);

    IDirectDrawSurface7* plain = MakeSurface(4, 4, 32);
    IDirectDrawSurface7* none = plain;
    // A plain surface has no back buffer attached, so the call fails and clears the pointer that
    // was preset to plain.
    EXPECT_EQ(plain->GetAttachedSurface(&caps, &none), DDERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);
    plain->Release();

    EXPECT_EQ(primary->Release(), 0u);
    EXPECT_EQ(LiveSurfaceCount(), 0);
}

// The parameter is the depth in bits; the suite is instantiated at 16 and 32 below.
class BltTest : public DdrawTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(BltTest, KeyedBlitSkipsKeyPixelsAndOpaqueBlitCopiesAll) {
    const DWORD bpp = GetParam();
    // Both keys have every red and blue bit set and no green bit, by the masks
    // DisplayModeReportsTheMasksOfEachDepth checks.
    const std::uint32_t key = bpp == 32 ? 0xFF00FF : 0xF81F;
    const DDCOLORKEY range{key, key};
    IDirectDrawSurface7* sheet = MakeSurface(6, 3, bpp, &range);
    IDirectDrawSurface7* dest = MakeSurface(8, 5, bpp);
    // A checkerboard: key where x + y is odd, otherwise the value x + 10 * y.
    Fill(sheet, [&](std::uint32_t x, std::uint32_t y) { return (x + y) % 2 ? key : x + 10 * y; });
    Fill(dest, [](std::uint32_t, std::uint32_t) { return 0x1234u; });
    // Source columns 1 to 4 land on target columns 3 to 6, so dx is 2 and dy is 1. Target (3, 1)
    // reads sheet (1, 0), which is keyed and stays 0x1234; target (4, 1) reads sheet (2, 0) and
    // gets 2.
    const RECT source{1, 0, 5, 3};
    const RECT target{3, 1, 7, 4};
    ASSERT_EQ(dest->Blt(&target, sheet, &source, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DD_OK);
    for (std::uint32_t y = 0; y < 5; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            std::uint32_t expected = 0x1234;
            if (x >= 3 && x < 7 && y >= 1 && y < 4) {
                const std::uint32_t sx = x - 2;
                const std::uint32_t sy = y - 1;
                if ((sx + sy) % 2 == 0) {
                    expected = sx + 10 * sy;
                }
            }
            EXPECT_EQ(Pixel(dest, x, y), expected) << x << ", " << y;
        }
    }
    // Without DDBLT_KEYSRC the key pixels are copied too, so (3, 1) now holds the key.
    ASSERT_EQ(dest->Blt(&target, sheet, &source, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(Pixel(dest, 3, 1), key);
    EXPECT_EQ(Pixel(dest, 4, 1), 2u);
    sheet->Release();
    dest->Release();
}

TEST_P(BltTest, RectanglesOutsideEitherSurfaceAreRefusedWithoutTouchingPixels) {
    const DWORD bpp = GetParam();
    IDirectDrawSurface7* src = MakeSurface(4, 4, bpp);
    IDirectDrawSurface7* dest = MakeSurface(6, 6, bpp);
    Fill(src, [](std::uint32_t, std::uint32_t) { return 0x77u; });
    Fill(dest, [](std::uint32_t, std::uint32_t) { return 0x11u; });
    struct RectCase {
        const char* name;
        RECT dest;
        RECT src;
        HRESULT expected;
    };
    // Right and bottom edges are exclusive: a target of 4..8 overruns width 6 and a source of 1..5
    // overruns height 4. Near-maximum LONG coordinates are refused as well, and so are sizes that
    // differ, which would need stretching.
    const RectCase cases[] = {
        {"dest past right", {4, 0, 8, 4}, {0, 0, 4, 4}, DDERR_INVALIDRECT},
        {"dest negative", {-1, 0, 3, 4}, {0, 0, 4, 4}, DDERR_INVALIDRECT},
        {"src past bottom", {0, 0, 4, 4}, {0, 1, 4, 5}, DDERR_INVALIDRECT},
        {"src negative", {0, 0, 2, 2}, {-2, -2, 0, 0}, DDERR_INVALIDRECT},
        {"src inverted", {0, 0, 2, 2}, {3, 3, 1, 1}, DDERR_INVALIDRECT},
        {"empty", {0, 0, 0, 0}, {0, 0, 0, 0}, DDERR_INVALIDRECT},
        {"huge", {0, 0, 2, 2}, {0x7FFFFFF0, 0, 0x7FFFFFF2, 2}, DDERR_INVALIDRECT},
        {"stretch", {0, 0, 4, 4}, {0, 0, 2, 2}, DDERR_NOSTRETCHHW},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(dest->Blt(&c.dest, src, &c.src, DDBLT_WAIT, nullptr), c.expected) << c.name;
    }
    // The refusals drew nothing: every pixel still holds its fill value.
    for (std::uint32_t y = 0; y < 6; ++y) {
        for (std::uint32_t x = 0; x < 6; ++x) {
            ASSERT_EQ(Pixel(dest, x, y), 0x11u);
        }
    }
    const RECT all{0, 0, 4, 4};
    // Keyed blitting needs a source key, a null source is refused, and source and target must
    // share a depth.
    EXPECT_EQ(dest->Blt(&all, src, &all, DDBLT_KEYSRC, nullptr), DDERR_NOCOLORKEY);
    EXPECT_EQ(dest->Blt(&all, nullptr, &all, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
    IDirectDrawSurface7* other = MakeSurface(4, 4, bpp == 32 ? 16 : 32);
    EXPECT_EQ(dest->Blt(&all, other, &all, DDBLT_WAIT, nullptr), DDERR_INVALIDPIXELFORMAT);
    other->Release();
    src->Release();
    dest->Release();
}

TEST_P(BltTest, OverlappingBlitWithinOneSurfaceReadsTheOldPixels) {
    const DWORD bpp = GetParam();
    // Under the x + 16 * y fill, only pixel (5, 0) holds the key value 5.
    const DDCOLORKEY key{5, 5};
    IDirectDrawSurface7* surface = MakeSurface(9, 3, bpp, &key);
    // Every pixel of the 9 x 3 surface holds a distinct value, so reading a pixel that the copy
    // already overwrote shows up as a wrong value.
    const auto old = [](std::uint32_t x, std::uint32_t y) { return x + 16 * y; };
    // Every direction a copy can move in, so that each order of rows and pixels is needed once.
    const struct {
        const char* name;
        RECT source;
        RECT target;
    } moves[] = {
        {"down and right", {0, 0, 8, 2}, {1, 1, 9, 3}},
        {"up and left", {1, 1, 9, 3}, {0, 0, 8, 2}},
        {"right on the same rows", {0, 0, 6, 3}, {3, 0, 9, 3}},
        {"left on the same rows", {3, 0, 9, 3}, {0, 0, 6, 3}},
        {"down and left", {2, 0, 9, 2}, {0, 1, 7, 3}},
        {"up and right", {0, 1, 7, 3}, {2, 0, 9, 2}},
    };
    for (const auto& move : moves) {
        // Each move is run both unkeyed and keyed, and the surface is refilled before each run.
        for (const DWORD flags : {DDBLT_WAIT, DDBLT_WAIT | DDBLT_KEYSRC}) {
            Fill(surface, old);
            ASSERT_EQ(surface->Blt(&move.target, surface, &move.source, flags, nullptr), DD_OK);
            const LONG dx = move.target.left - move.source.left;
            const LONG dy = move.target.top - move.source.top;
            for (std::uint32_t y = 0; y < 3; ++y) {
                for (std::uint32_t x = 0; x < 9; ++x) {
                    const RECT& t = move.target;
                    const bool inside =
                        static_cast<LONG>(x) >= t.left && static_cast<LONG>(x) < t.right &&
                        static_cast<LONG>(y) >= t.top && static_cast<LONG>(y) < t.bottom;
                    // Example, down and right (dx = dy = 1): pixel (1, 1) expects old(0, 0) = 0,
                    // and pixel (6, 1) reads old(5, 0) = 5, which under the key keeps old(6, 1) =
                    // 22.
                    const std::uint32_t from = inside ? old(x - dx, y - dy) : old(x, y);
                    // Source value 5 is keyed: its destination keeps the old pixel.
                    const bool keyed = (flags & DDBLT_KEYSRC) != 0 && from == 5;
                    EXPECT_EQ(Pixel(surface, x, y), keyed ? old(x, y) : from)
                        << move.name << " flags " << flags << " at " << x << "," << y;
                }
            }
        }
    }
    surface->Release();
}

// The opaque runs of a sheet are kept between keyed blits; every way of changing the sheet's
// pixels must make the next keyed blit see the new pixels.
TEST_P(BltTest, KeyedBlitSeesPixelsChangedInAnyWay) {
    const DWORD bpp = GetParam();
    const DDCOLORKEY key{0, 0};
    IDirectDrawSurface7* dest = MakeSurface(4, 1, bpp);
    const RECT all{0, 0, 4, 1};
    // The three changes are a Fill through Lock, a Blt from the helper, and a GDI StretchBlt
    // between the two surfaces' device contexts.
    const std::function<void(IDirectDrawSurface7*, IDirectDrawSurface7*)> changes[] = {
        [](IDirectDrawSurface7* sheet, IDirectDrawSurface7*) {
            Fill(sheet, [](std::uint32_t x, std::uint32_t) { return x + 1; });
        },
        [&](IDirectDrawSurface7* sheet, IDirectDrawSurface7* helper) {
            Fill(helper, [](std::uint32_t x, std::uint32_t) { return x + 1; });
            ASSERT_EQ(sheet->Blt(&all, helper, &all, DDBLT_WAIT, nullptr), DD_OK);
        },
        [](IDirectDrawSurface7* sheet, IDirectDrawSurface7* helper) {
            Fill(helper, [](std::uint32_t x, std::uint32_t) { return x + 1; });
            HDC from = nullptr;
            HDC to = nullptr;
            ASSERT_EQ(helper->GetDC(&from), DD_OK);
            ASSERT_EQ(sheet->GetDC(&to), DD_OK);
            EXPECT_TRUE(StretchBlt(to, 0, 0, 4, 1, from, 0, 0, 4, 1, SRCCOPY));
            // Both contexts are released before the next keyed blit, so the sheet is no longer
            // busy.
            ASSERT_EQ(sheet->ReleaseDC(to), DD_OK);
            ASSERT_EQ(helper->ReleaseDC(from), DD_OK);
        },
    };
    for (const auto& change : changes) {
        IDirectDrawSurface7* sheet = MakeSurface(4, 1, bpp, &key);
        IDirectDrawSurface7* helper = MakeSurface(4, 1, bpp);
        // Only column 1 is opaque, so the first blit writes 9 there and leaves 0x20 elsewhere.
        // After the change every column holds x + 1 and is opaque, so a stale run would leave
        // columns 0, 2 and 3 at 0x20.
        Fill(sheet, [](std::uint32_t x, std::uint32_t) { return x == 1 ? 9u : 0u; });
        Fill(dest, [](std::uint32_t, std::uint32_t) { return 0x20u; });
        ASSERT_EQ(dest->Blt(&all, sheet, &all, DDBLT_KEYSRC, nullptr), DD_OK);
        EXPECT_EQ(Pixel(dest, 0, 0), 0x20u);
        EXPECT_EQ(Pixel(dest, 1, 0), 9u);
        change(sheet, helper);
        ASSERT_EQ(dest->Blt(&all, sheet, &all, DDBLT_KEYSRC, nullptr), DD_OK);
        for (std::uint32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(Pixel(dest, x, 0), x + 1);
        }
        sheet->Release();
        helper->Release();
    }
    dest->Release();
}

INSTANTIATE_TEST_SUITE_P(BothDepths, BltTest, ::testing::Values(DWORD{16}, DWORD{32}));

TEST_F(DdrawTest, LostSurfacesRefuseUntilRestoredWithGarbage) {
    IDirectDrawSurface7* primary = MakePrimary(32);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    IDirectDrawSurface7* back = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    IDirectDrawSurface7* plain = MakeSurface(8, 8, 32);
    Fill(plain, [](std::uint32_t, std::uint32_t) { return 0u; });

    // After LoseAllSurfaces, blitting, flipping, locking and taking a device context all report
    // DDERR_SURFACELOST.
    LoseAllSurfaces();
    const RECT all{0, 0, 8, 8};
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    HDC dc = nullptr;
    EXPECT_EQ(back->Blt(&all, plain, &all, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(plain->GetDC(&dc), DDERR_SURFACELOST);
    EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);

    // A failed Restore leaves the surface lost.
    SetDdFault(DdFault::Restore, DDERR_GENERIC);
    EXPECT_EQ(plain->Restore(), DDERR_GENERIC);
    EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
    SetDdFault(DdFault::Restore, DD_OK);

    // Restoring the primary also restores its back buffer, and the flip works again even though
    // plain is still lost.
    EXPECT_EQ(primary->Restore(), DD_OK);
    EXPECT_EQ(back->IsLost(), DD_OK);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(plain->Restore(), DD_OK);
    std::set<std::uint32_t> values;
    for (std::uint32_t x = 0; x < 8; ++x) {
        values.insert(Pixel(plain, x, 3));
    }
    EXPECT_GT(values.size(), 4u) << "restored memory should hold garbage, not the old zeros";
    // Once restored, plain can be used as a blit source again.
    EXPECT_EQ(back->Blt(&all, plain, &all, DDBLT_WAIT, nullptr), DD_OK);
    plain->Release();
    primary->Release();
}

TEST_F(DdrawTest, LocksAreExclusiveAndPointAtTheRectangle) {
    IDirectDrawSurface7* surface = MakeSurface(10, 6, 16);
    DDSURFACEDESC2 whole{};
    whole.dwSize = DDSURFACEDESC2_SIZE;
    // The whole-surface lock is held while the second lock, a blit reading the surface and a
    // second Unlock are tried.
    ASSERT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
    DDSURFACEDESC2 again{};
    again.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(surface->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    IDirectDrawSurface7* other = MakeSurface(10, 6, 16);
    const RECT all{0, 0, 10, 6};
    EXPECT_EQ(other->Blt(&all, surface, &all, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);

    RECT part{3, 2, 5, 4};
    DDSURFACEDESC2 inner{};
    inner.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(surface->Lock(&part, &inner, DDLOCK_WAIT, nullptr), DD_OK);
    // At 16 bits a pixel is 2 bytes, so (3, 2) lies 2 * pitch + 6 bytes past the whole lock's
    // start; the pitch comes from that lock.
    EXPECT_EQ(static_cast<std::uint8_t*>(inner.lpSurface),
              static_cast<std::uint8_t*>(whole.lpSurface) + 2 * whole.lPitch + 3 * 2);
    ASSERT_EQ(surface->Unlock(&part), DD_OK);
    // A right edge of 11 is past width 10.
    RECT outside{8, 0, 11, 1};
    EXPECT_EQ(surface->Lock(&outside, &inner, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
    DDSURFACEDESC2 badSize{};
    // dwSize is left at 0 here, so the description is refused.
    EXPECT_EQ(surface->Lock(nullptr, &badSize, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);

    // The injected busy code comes back even though nothing holds a lock.
    SetDdFault(DdFault::Lock, DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Lock(nullptr, &inner, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    SetDdFault(DdFault::Lock, DD_OK);
    other->Release();
    surface->Release();
}

// While a device context is out, a second context and a Lock are both refused. ReleaseDC accepts
// only the handle that was handed out, and only once.
TEST_F(DdrawTest, DeviceContextIsOneAtATime) {
    IDirectDrawSurface7* surface = MakeSurface(4, 4, 32);
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    HDC second = nullptr;
    EXPECT_EQ(surface->GetDC(&second), DDERR_DCALREADYCREATED);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->ReleaseDC(reinterpret_cast<HDC>(&desc)), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(surface->ReleaseDC(dc), DDERR_INVALIDPARAMS);
    surface->Release();
}

TEST_F(DdrawTest, FlipShowsTheBackBufferAndHandsBackTheFrameBeforeLast) {
    for (const DWORD bpp : {DWORD{32}, DWORD{16}}) {
        IDirectDrawSurface7* primary = MakePrimary(bpp);
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
        IDirectDrawSurface7* back = nullptr;
        ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
        IDirectDrawSurface7* dot = MakeSurface(1, 1, bpp);
        const RECT one{0, 0, 1, 1};
        // A one-pixel blit into the bottom-right corner.
        const RECT at{1023, 767, 1024, 768};
        // Two frames, each with its own corner pixel; each flip shows the frame just drawn.
        for (const std::uint32_t colour : {0xABCDu, 0x1234u}) {
            Fill(dot, [colour](std::uint32_t, std::uint32_t) { return colour; });
            ASSERT_EQ(back->Blt(&at, dot, &one, DDBLT_WAIT, nullptr), DD_OK);
            // Each flip adds exactly one frame to the presenter.
            const std::uint64_t before = presenter.FrameCount();
            ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
            EXPECT_EQ(presenter.FrameCount(), before + 1);
            EXPECT_EQ(presenter.PixelAt(1023, 767), colour);
        }
        const HeadlessPresenter::Frame& frame = presenter.LastFrame();
        EXPECT_EQ(frame.width, 1024u);
        EXPECT_EQ(frame.height, 768u);
        EXPECT_EQ(frame.bitsPerPixel, bpp);
        // x = 1024 is past the frame's width, and PixelAt answers 0 there.
        EXPECT_EQ(presenter.PixelAt(1024, 0), 0u);
        // The back buffer now holds the first frame again, as in a real flipping chain.
        EXPECT_EQ(Pixel(back, 1023, 767), 0xABCDu);
        // A surface outside a flipping chain cannot flip, and a primary cannot flip to it.
        EXPECT_EQ(dot->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
        EXPECT_EQ(primary->Flip(dot, DDFLIP_WAIT), DDERR_INVALIDPARAMS);
        // With no presenter attached the flip still swaps, and naming the back buffer as the
        // target is allowed, so the second frame returns to the back buffer.
        SetPresenter(nullptr);
        EXPECT_EQ(primary->Flip(back, DDFLIP_WAIT), DD_OK);
        EXPECT_EQ(Pixel(back, 1023, 767), 0x1234u);
        SetPresenter(&presenter);
        dot->Release();
        primary->Release();
    }
}

TEST_F(DdrawTest, FlipCanHandBackABufferFilledWithOneColour) {
    const struct {
        DWORD bpp;
        std::uint32_t expected;
    } cases[] = {{32, 0x00C0FFEEu}, {16, 0xFFEEu}};
    for (const auto& c : cases) {
        // The fill colour is set per case; the 16-bit case expects the value's low 16 bits.
        SetFlipFillColour(0x00C0FFEEu);
        IDirectDrawSurface7* primary = MakePrimary(c.bpp);
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
        IDirectDrawSurface7* back = nullptr;
        ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
        Fill(back, [](std::uint32_t, std::uint32_t) { return 0x0001u; });
        ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        // The presenter shows the frame that was drawn, while the back buffer handed back holds
        // the fill colour.
        EXPECT_EQ(presenter.PixelAt(5, 5), 0x0001u);
        for (const auto& [x, y] :
             {std::pair{0u, 0u}, std::pair{1023u, 767u}, std::pair{512u, 3u}}) {
            EXPECT_EQ(Pixel(back, x, y), c.expected) << c.bpp << " bits at " << x << ", " << y;
        }
        SetFlipFillColour(std::nullopt);
        primary->Release();
    }
}

// Each injected fault makes just the named call return the chosen code.
TEST_F(DdrawTest, InjectedFaultsAnswerTheChosenCode) {
    IDirectDrawSurface7* primary = MakePrimary(32);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    IDirectDrawSurface7* back = nullptr;
    SetDdFault(DdFault::GetAttachedSurface, DDERR_NOTFOUND);
    EXPECT_EQ(primary->GetAttachedSurface(&caps, &back), DDERR_NOTFOUND);
    SetDdFault(DdFault::SetCooperativeLevel, DDERR_GENERIC);
    EXPECT_EQ(ddraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DDERR_GENERIC);
    SetDdFault(DdFault::GetDisplayMode, DDERR_GENERIC);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(ddraw->GetDisplayMode(&desc), DDERR_GENERIC);
    IDirectDrawSurface7* plain = MakeSurface(2, 2, 32);
    SetDdFault(DdFault::GetDC, DDERR_GENERIC);
    HDC dc = nullptr;
    EXPECT_EQ(plain->GetDC(&dc), DDERR_GENERIC);
    ASSERT_EQ(plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    SetDdFault(DdFault::Unlock, DDERR_GENERIC);
    EXPECT_EQ(plain->Unlock(nullptr), DDERR_GENERIC);
    // The faulted Unlock left the lock held, so after the reset a plain Unlock succeeds.
    ResetDdrawControls();
    EXPECT_EQ(plain->Unlock(nullptr), DD_OK);
    plain->Release();
    primary->Release();
}

} // namespace
