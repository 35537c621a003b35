// XSurface::Blit: the clipping arithmetic against the target's clip rectangle, and real pixels.
#include "kit/surface.h"
#include "platform/win32/ddraw_testing.h"
#include "tests/kit/kit_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

// A surface that records the one Blt it receives and answers a chosen code.
class RecordingSurface final : public IDirectDrawSurface7 {
  public:
    // One Blt call as received: the destination rectangle, the source surface, the source
    // rectangle and the flags.
    struct Call {
        RECT dest;
        IDirectDrawSurface7* src;
        RECT source;
        DWORD flags;
    };

    HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
    // The reference counts are fixed, so these stack objects are never freed through Release.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Blt(const RECT* destRect, IDirectDrawSurface7* src, const RECT* srcRect, DWORD flags,
                DDBLTFX*) override {
        // Both rectangles are dereferenced, so Blit must pass non-null rectangles. Each call
        // overwrites the record, so only the last one is kept.
        call = Call{*destRect, src, *srcRect, flags};
        return answer;
    }
    HRESULT Flip(IDirectDrawSurface7*, DWORD) override { return DD_OK; }
    HRESULT GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7**) override { return DD_OK; }
    HRESULT Restore() override { return DD_OK; }
    HRESULT IsLost() override { return DD_OK; }
    // Every method other than Blt does nothing and returns DD_OK. Lock leaves the description
    // unfilled.
    HRESULT Lock(RECT*, DDSURFACEDESC2*, DWORD, HANDLE) override { return DD_OK; }
    HRESULT Unlock(RECT*) override { return DD_OK; }
    HRESULT GetDC(HDC*) override { return DD_OK; }
    HRESULT ReleaseDC(HDC) override { return DD_OK; }
    HRESULT GetSurfaceDesc(DDSURFACEDESC2*) override { return DD_OK; }
    HRESULT GetColorKey(DWORD, DDCOLORKEY*) override { return DD_OK; }

    std::optional<Call> call;
    HRESULT answer = DD_OK;
};

// An XSurface wired to a recording surface, with a size and clip rectangle of our choosing.
class Probe : public XSurface {
  public:
    Probe(IDirectDrawSurface7* fake, DWORD w, DWORD h) {
        // The protected fields are set directly, so no DirectDraw objects are needed. The clip
        // rectangle starts as the whole surface.
        surface = fake;
        width = w;
        height = h;
        clipRect = {0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    }
};

struct ClipCase {
    const char* name;
    DWORD srcWidth;
    DWORD srcHeight;
    std::optional<RECT> srcRect;
    LONG x;
    LONG y;
    std::optional<RECT> dest; // none: no Blt expected
    std::optional<RECT> source;
};

void ExpectRect(const RECT& actual, const RECT& expected, const char* what, const char* name) {
    EXPECT_EQ(actual.left, expected.left) << what << " " << name;
    EXPECT_EQ(actual.top, expected.top) << what << " " << name;
    EXPECT_EQ(actual.right, expected.right) << what << " " << name;
    EXPECT_EQ(actual.bottom, expected.bottom) << what << " " << name;
}

TEST(SurfaceBlit, ClipsAgainstTheTargetAndMovesTheSourceAlike) {
    // Traced for the first case: frame columns 32 to 64 placed at x = 1000 would end at 1032, so
    // the 1024-wide target cuts 8 columns. The destination becomes 1000 to 1024, and the source
    // becomes 32 to 56. Source rectangles beyond the sheet, reversed ones (x = 100 with columns 8
    // to 2 gives a destination right edge of 94), and the INT_MIN to INT_MAX width are all passed
    // on as computed. The INT_MAX position produces no Blt.
    const ClipCase cases[] = {
        {"sheet frame past the right edge", 128, 32, RECT{32, 0, 64, 32}, 1000, 0,
         RECT{1000, 0, 1024, 32}, RECT{32, 0, 56, 32}},
        {"starting at x = -10", 100, 50, std::nullopt, -10, 5, RECT{0, 5, 90, 55},
         RECT{10, 0, 100, 50}},
        {"overhanging the bottom", 100, 50, std::nullopt, 3, 740, RECT{3, 740, 103, 768},
         RECT{0, 0, 100, 28}},
        {"above the top", 100, 50, std::nullopt, 3, -49, RECT{3, 0, 103, 1}, RECT{0, 49, 100, 50}},
        {"every side at once", 2000, 1000, std::nullopt, -10, -20, RECT{0, 0, 1024, 768},
         RECT{10, 20, 1034, 788}},
        {"fully inside", 10, 10, RECT{2, 3, 6, 8}, 7, 9, RECT{7, 9, 11, 14}, RECT{2, 3, 6, 8}},
        {"left edge on the right edge", 10, 10, std::nullopt, 1024, 0, std::nullopt, std::nullopt},
        {"right of the target", 10, 10, std::nullopt, 5000, 0, std::nullopt, std::nullopt},
        {"below the target", 10, 10, std::nullopt, 0, 768, std::nullopt, std::nullopt},
        {"left of the target", 10, 10, std::nullopt, -10, 0, std::nullopt, std::nullopt},
        {"above the target", 10, 10, std::nullopt, 0, -10, std::nullopt, std::nullopt},
        {"empty source", 0, 0, std::nullopt, 10, 10, std::nullopt, std::nullopt},
        {"zero-wide source rectangle", 10, 10, RECT{4, 0, 4, 10}, 10, 10, std::nullopt,
         std::nullopt},
        {"source outside the sheet goes to Blt", 10, 10, RECT{-5, 0, 20, 10}, 100, 0,
         RECT{100, 0, 125, 10}, RECT{-5, 0, 20, 10}},
        {"far position", 10, 10, std::nullopt, INT_MAX, INT_MAX, std::nullopt, std::nullopt},
        {"widest source rectangle", 10, 10, RECT{INT_MIN, 0, INT_MAX, 10}, 0, 0,
         RECT{0, 0, 1024, 10}, RECT{INT_MIN, 0, INT_MIN + 1024, 10}},
        {"reversed source rectangle goes to Blt", 10, 10, RECT{8, 0, 2, 10}, 100, 0,
         RECT{100, 0, 94, 10}, RECT{8, 0, 2, 10}},
    };
    for (const ClipCase& c : cases) {
        RecordingSurface targetSurface;
        RecordingSurface sourceSurface;
        Probe target(&targetSurface, 1024, 768);
        Probe source(&sourceSurface, c.srcWidth, c.srcHeight);
        // A null rectangle means the whole source surface.
        const RECT* rect = c.srcRect ? &*c.srcRect : nullptr;
        // Blit returns DD_OK even when clipping leaves nothing and Blt is skipped.
        EXPECT_EQ(source.Blit(&target, c.x, c.y, rect, DDBLT_WAIT | DDBLT_KEYSRC), DD_OK) << c.name;
        // Blt must be called exactly in the cases that expect a destination.
        ASSERT_EQ(targetSurface.call.has_value(), c.dest.has_value()) << c.name;
        if (c.dest) {
            ExpectRect(targetSurface.call->dest, *c.dest, "destination", c.name);
            ExpectRect(targetSurface.call->source, *c.source, "source", c.name);
            EXPECT_EQ(targetSurface.call->src, &sourceSurface) << c.name;
            EXPECT_EQ(targetSurface.call->flags, DDBLT_WAIT | DDBLT_KEYSRC) << c.name;
        }
    }
}

TEST(SurfaceBlit, UsesTheTargetsOwnClipRectangleAndPassesBltsResultOn) {
    RecordingSurface targetSurface;
    RecordingSurface sourceSurface;
    Probe target(&targetSurface, 1024, 768);
    Probe source(&sourceSurface, 10, 10);
    const RECT clip{100, 50, 105, 200};
    // The clip covers columns 100 to 104 and rows 50 to 199. A 10 x 10 source at (98, 45) loses 2
    // columns on the left, 3 on the right and 5 rows on the top, which gives source columns 2 to 7
    // and rows 5 to 10.
    target.SetClipRect(&clip);
    targetSurface.answer = DDERR_SURFACELOST;
    // Blt's DDERR_SURFACELOST comes back unchanged.
    EXPECT_EQ(source.Blit(&target, 98, 45, nullptr, DDBLT_WAIT), DDERR_SURFACELOST);
    ASSERT_TRUE(targetSurface.call);
    ExpectRect(targetSurface.call->dest, {100, 50, 105, 55}, "destination", "clip");
    ExpectRect(targetSurface.call->source, {2, 5, 7, 10}, "source", "clip");
}

TEST(SurfaceBlit, ASideWithoutSurfaceDrawsNothing) {
    RecordingSurface targetSurface;
    Probe target(&targetSurface, 1024, 768);
    XSurface empty;
    const RECT frame{0, 0, 8, 8};
    // A source with no surface is refused before anything reaches the target.
    EXPECT_EQ(empty.Blit(&target, 5, 5, &frame, DDBLT_WAIT), DDERR_INVALIDOBJECT);
    EXPECT_FALSE(targetSurface.call);

    RecordingSurface sourceSurface;
    Probe source(&sourceSurface, 10, 10);
    XSurface notLive;
    // The target that was never created returns DD_OK and draws nothing under its default clip
    // rectangle. Only after a clip rectangle is set does the missing target surface get reported.
    EXPECT_EQ(source.Blit(&notLive, -5, -5, nullptr, DDBLT_WAIT), DD_OK);
    notLive.SetClipRect(&frame);
    EXPECT_EQ(source.Blit(&notLive, 0, 0, nullptr, DDBLT_WAIT), DDERR_INVALIDOBJECT);
    EXPECT_FALSE(sourceSurface.call);
}

class SurfaceBlitPixels : public KitTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(SurfaceBlitPixels, KeyedFrameLandsClippedOnTheBackBuffer) {
    const DWORD bpp = GetParam();
    Open(bpp);
    const DWORD key = PackColor(255, 0, 255);
    const DDCOLORKEY range{key, key};
    XSurface sheet;
    ASSERT_EQ(sheet.Create(&display, 64, 32, &range, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    // Column c of the sheet holds c + 1, except key pixels on every third column.
    Fill(sheet, [&](std::uint32_t x, std::uint32_t) { return x % 3 == 0 ? key : x + 1; });
    Fill(display, [](std::uint32_t, std::uint32_t) { return 0x42u; });
    const RECT frame{32, 0, 64, 32};
    // The global count of Blt calls shows that one clipped blit makes exactly one Blt, and that a
    // blit fully off the target makes none.
    const std::uint64_t before = GetBltCallCount();
    ASSERT_EQ(sheet.Blit(&display, 1000, 0, &frame, DDBLT_WAIT | DDBLT_KEYSRC), DD_OK);
    EXPECT_EQ(GetBltCallCount(), before + 1);
    // Columns 996 to 999 lie left of the frame and keep 0x42. From x = 1000, the pixel comes from
    // sheet column x - 1000 + 32. So 1002 maps to column 34 and holds 35, while 1001 maps to key
    // column 33 and keeps 0x42.
    for (std::uint32_t x = 996; x < 1024; ++x) {
        const std::uint32_t column = x - 1000 + 32;
        const std::uint32_t expected = x < 1000 || column % 3 == 0 ? 0x42u : column + 1;
        EXPECT_EQ(Pixel(display, x, 31), expected) << x;
    }
    // Row 32 is just below the 32-row frame.
    EXPECT_EQ(Pixel(display, 1000, 32), 0x42u);
    // A frame whose left edge sits on the right edge is clipped away, and Blt is not called.
    ASSERT_EQ(sheet.Blit(&display, 1024, 0, &frame, DDBLT_WAIT), DD_OK);
    EXPECT_EQ(GetBltCallCount(), before + 1);
    ASSERT_EQ(display.Flip(DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(presenter.PixelAt(1001, 0), 0x42u);
    // The flipped frame shows the same values: 1001 is a key column, and 1002 shows sheet column
    // 34.
    EXPECT_EQ(presenter.PixelAt(1002, 0), 35u);
}

INSTANTIATE_TEST_SUITE_P(BothDepths, SurfaceBlitPixels, ::testing::Values(DWORD{32}, DWORD{16}));

} // namespace
