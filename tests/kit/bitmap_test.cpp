// Bitmap loading: GetBitmapSize, LoadBitmap's outcomes, pixels at both depths, reload on restore.
#include "kit/bitmap.h"
#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/ddraw_testing.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

namespace {

using bmp_writer::Make;
using bmp_writer::Put32;

// A sprite-sheet-like picture: magenta border, a gradient inside.
std::uint32_t Sheet(int x, int y) {
    // Column 0, column 7 and row 0 are magenta, so in the 8 x 5 sheet the key frames the left,
    // right and top edges, while the bottom row y = 4 keeps the gradient.
    if (x == 0 || y == 0 || x == 7) {
        return 0xFF00FF;
    }
    // Red grows by 0x20 per column, green by 0x08 per row, and blue stays 0x40, so every channel
    // stays within a byte. For example, (3, 2) gives 0x600000 + 0x001000 + 0x40 = 0x601040.
    return static_cast<std::uint32_t>(x * 0x200000 + y * 0x000800 + 0x40);
}

class BitmapTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        std::filesystem::create_directory("gfx");
        // Every test starts with gfx/sheet.bmp, an 8 x 5 picture written at 24 bits per pixel.
        WriteFileBytes("gfx/sheet.bmp", Make(8, 5, 24, Sheet));
    }
};

TEST_F(BitmapTest, GetBitmapSizeReadsTheFileOrLeavesTheOutputs) {
    // These starting values show whether a failing call writes to the outputs.
    DWORD width = 77;
    DWORD height = 88;
    // The kit is given backslash paths, and the writer's forward-slash path names the same file.
    EXPECT_EQ(GetBitmapSize("gfx\\sheet.bmp", &width, &height), DD_OK);
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 5u);
    std::vector<std::uint8_t> damaged = Make(8, 5, 24, Sheet);
    // Offset 18 of a BMP file is the width field of its info header. A width of 1 << 20 claims far
    // more pixels than the file holds, and the call must reject it as not found.
    Put32(damaged, 18, 1u << 20);
    WriteFileBytes("gfx/damaged.bmp", damaged);
    // A missing file, a damaged header and a folder all give DDERR_NOTFOUND and leave both outputs
    // as they were.
    for (const char* path : {"gfx\\missing.bmp", "gfx\\damaged.bmp", "gfx"}) {
        width = 77;
        height = 88;
        EXPECT_EQ(GetBitmapSize(path, &width, &height), DDERR_NOTFOUND) << path;
        EXPECT_EQ(width, 77u);
        EXPECT_EQ(height, 88u);
    }
}

TEST_F(BitmapTest, LoadBitmapFailuresLeaveTheObjectAsItWas) {
    XSurface surface;
    // Before the display is open, every load is refused, and no surface is created.
    EXPECT_EQ(surface.LoadBitmap(&display, "gfx\\sheet.bmp", nullptr, DDSCAPS_OFFSCREENPLAIN),
              DDERR_INVALIDOBJECT)
        << "display not open";
    EXPECT_FALSE(surface.IsCreated());
    Open(32);
    struct FailCase {
        const char* name;
        const char* path;
        // With no fault set, the failure comes from the path alone.
        std::optional<DdFault> fault;
    };
    const FailCase cases[] = {
        {"missing file", "gfx\\missing.bmp", std::nullopt},
        {"no path", nullptr, std::nullopt},
        {"DirectDraw refuses the surface", "gfx\\sheet.bmp", DdFault::CreateSurface},
        {"no surface device context", "gfx\\sheet.bmp", DdFault::GetDC},
    };
    // The count is taken once, so any surface that a failed load leaves behind shows up in a later
    // case.
    const int live = LiveSurfaceCount();
    for (const FailCase& c : cases) {
        if (c.fault) {
            // The named DirectDraw call fails with DDERR_GENERIC, yet LoadBitmap still reports
            // DDERR_INVALIDOBJECT.
            SetDdFault(*c.fault, DDERR_GENERIC);
        }
        EXPECT_EQ(surface.LoadBitmap(&display, c.path, nullptr, DDSCAPS_OFFSCREENPLAIN),
                  DDERR_INVALIDOBJECT)
            << c.name;
        // Clearing the fault here keeps it from reaching the checks below or the next case.
        ResetDdrawControls();
        EXPECT_FALSE(surface.IsCreated()) << c.name;
        EXPECT_EQ(surface.GetFileName(), nullptr) << c.name;
        EXPECT_EQ(LiveSurfaceCount(), live) << c.name;
    }
    ASSERT_EQ(surface.LoadBitmap(&display, "gfx\\sheet.bmp", nullptr, DDSCAPS_OFFSCREENPLAIN),
              DD_OK);
    // With the count raised to 2, the refused second load must keep both the first file name and
    // the count.
    surface.AddRef();
    EXPECT_EQ(surface.LoadBitmap(&display, "gfx\\other.bmp", nullptr, DDSCAPS_OFFSCREENPLAIN),
              DDERR_INVALIDOBJECT)
        << "already live";
    EXPECT_STREQ(surface.GetFileName(), "gfx\\sheet.bmp");
    EXPECT_EQ(surface.GetRefCount(), 2);
    surface.Release();
}

class BitmapDepthTest : public BitmapTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(BitmapDepthTest, LoadedSheetKeepsItsPathAndDrawsWithItsKey) {
    const DWORD bpp = GetParam();
    Open(bpp);
    // The path is a writable array, and it is overwritten right after loading. This shows that the
    // surface keeps its own copy of the name.
    char path[] = "gfx\\sheet.bmp";
    // At 32 bits this is 0xFF00FF, and at 16 bits it is 0xF81F.
    const DWORD magenta = PackColor(255, 0, 255);
    const DDCOLORKEY key{magenta, magenta};
    XSurface sheet;
    ASSERT_EQ(sheet.LoadBitmap(&display, path, &key, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    std::strcpy(path, "gfx\\other.bmp");
    EXPECT_STREQ(sheet.GetFileName(), "gfx\\sheet.bmp");
    EXPECT_EQ(sheet.GetWidth(), 8u);
    EXPECT_EQ(sheet.GetHeight(), 5u);
    EXPECT_EQ(sheet.GetRefCount(), 1);
    for (std::uint32_t y = 0; y < 5; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x) {
            const std::uint32_t rgb = Sheet(static_cast<int>(x), static_cast<int>(y));
            // The expected value goes through PackColor, so at 16 bits the low bits are dropped.
            // For example, 0x601040 becomes (0x60 >> 3) << 11 | (0x10 >> 2) << 5 | 0x40 >> 3 =
            // 0x6088.
            ASSERT_EQ(Pixel(sheet, x, y), PackColor(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF))
                << x << ", " << y;
        }
    }
    // Back-buffer pixels still holding 7 afterwards were skipped by the key.
    Fill(display, [](std::uint32_t, std::uint32_t) { return 7u; });
    ASSERT_EQ(sheet.Blit(&display, 10, 10, nullptr, DDBLT_WAIT | DDBLT_KEYSRC), DD_OK);
    // Display (10, 10) gets sheet (0, 0), and (17, 12) gets sheet (7, 2). Both are magenta, so the
    // background shows through. Sheet (1, 1) is gradient, and it lands.
    EXPECT_EQ(Pixel(display, 10, 10), 7u);
    EXPECT_EQ(Pixel(display, 17, 12), 7u);
    EXPECT_EQ(Pixel(display, 11, 11), Pixel(sheet, 1, 1));
    EXPECT_EQ(sheet.Release(), DD_OK);
    // Release also drops the stored file name.
    EXPECT_EQ(sheet.GetFileName(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothDepths, BitmapDepthTest, ::testing::Values(DWORD{32}, DWORD{16}));

TEST_F(BitmapTest, RestoreReloadsTheTopLeftOfWhateverTheFileHoldsNow) {
    Open(32);
    XSurface sheet;
    ASSERT_EQ(sheet.LoadBitmap(&display, "gfx\\sheet.bmp", nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    LoseAllSurfaces();
    EXPECT_EQ(sheet.Restore(), DD_OK);
    // In 32-bit mode the packed pixel equals the 0xRRGGBB value, so Sheet is compared directly.
    EXPECT_EQ(Pixel(sheet, 3, 2), Sheet(3, 2));

    // The file is replaced by a larger 20 x 20 picture with red = x and blue = y.
    WriteFileBytes("gfx/sheet.bmp", Make(20, 20, 24, [](int x, int y) {
                       return static_cast<std::uint32_t>(0x010000 * x + y);
                   }));
    LoseAllSurfaces();
    EXPECT_EQ(sheet.Restore(), DD_OK);
    EXPECT_EQ(sheet.GetWidth(), 8u);
    // Restore keeps the 8 x 5 size and copies only the top-left part of the new file. Pixel (7, 4)
    // is 0x010000 * 7 + 4 = 0x070004.
    EXPECT_EQ(Pixel(sheet, 7, 4), 0x070004u);

    std::filesystem::remove("gfx/sheet.bmp");
    LoseAllSurfaces();
    // Once the file is gone, Restore fails, yet the surface stays created and is no longer lost.
    // Only the reload failed.
    EXPECT_EQ(sheet.Restore(), DDERR_INVALIDOBJECT);
    EXPECT_TRUE(sheet.IsCreated());
    EXPECT_EQ(sheet.GetSurface()->IsLost(), DD_OK);
}

TEST_F(BitmapTest, LoadPixelsNeedsALiveSurfaceAndAReadableFile) {
    XSurface empty;
    // A surface that was never created is refused before any file is looked at. A live one reports
    // the missing file as DDERR_NOTFOUND instead.
    EXPECT_EQ(empty.LoadPixels("gfx\\missing.bmp"), DDERR_INVALIDOBJECT);
    Open(32);
    XSurface surface;
    ASSERT_EQ(surface.Create(&display, 4, 4, nullptr, DDSCAPS_OFFSCREENPLAIN), DD_OK);
    EXPECT_EQ(surface.LoadPixels("gfx\\missing.bmp"), DDERR_NOTFOUND);
    EXPECT_EQ(surface.LoadPixels("gfx\\sheet.bmp"), DD_OK);
    // A 4 x 4 surface takes the top-left 4 x 4 of the 8 x 5 sheet.
    EXPECT_EQ(Pixel(surface, 3, 3), Sheet(3, 3));
    EXPECT_EQ(surface.Restore(), DD_OK) << "a surface without a file restores memory only";
}

} // namespace
