// Tests XSprite: loading descriptions, frame rectangles, drawing, sheet sharing and restoring.
#include "kit/sprite.h"
#include "tests/sprite_font/kit_fixture.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace {

constexpr DWORD kKeyed = DDBLT_WAIT | DDBLT_KEYSRC;

// A description with the given values; a null value leaves its key out.
std::string SpriteDescription(const char* colorKey = "255,0,255",
                              const char* bitmap = "gfx\\sheet.bmp", const char* frames = "30",
                              const char* frameWidth = "64", const char* frameHeight = "32") {
    // Unlike the font description, this one uses CRLF line ends and blanks around "=". The
    // defaults describe 30 frames of 64 x 32 cut from gfx\\sheet.bmp.
    std::string text = "[XSprite]\r\n";
    const std::pair<const char*, const char*> keys[] = {{"ColorKey", colorKey},
                                                        {"SpriteBitmap", bitmap},
                                                        {"Frames", frames},
                                                        {"FrameWidth", frameWidth},
                                                        {"FrameHeight", frameHeight}};
    for (const auto& [key, value] : keys) {
        if (value != nullptr) {
            text += std::string(key) + " = " + value + "\r\n";
        }
    }
    return text;
}

class SpriteTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // A 640 x 96 sheet holds 10 frames of 64 x 32 per row, in three rows.
        WriteCodedBitmap("gfx/sheet.bmp", 640, 96);
        WriteFileBytes("gfx/sheet.spr", SpriteDescription());
    }

    // Loads gfx\sheet.spr into sprite and makes it visible at frame f, (x, y).
    void LoadVisible(XSprite& sprite, std::int32_t f, std::int32_t x, std::int32_t y) {
        // The ASSERT returns only from this helper, so the calling test goes on even after a
        // failed load.
        ASSERT_EQ(sprite.Load(&display, "gfx\\sheet.spr"), DD_OK);
        sprite.visible = true;
        sprite.frame = f;
        sprite.x = x;
        sprite.y = y;
    }
};

// Frame f sits at column f % 10 and row f / 10: frame 23 gives column 3 and row 2, so its
// rectangle starts at (192, 64). C++ division truncates toward zero, so -1 gives column -1 and row
// 0, a rectangle starting at (-64, 0).
TEST_F(SpriteTest, FrameRectanglesFollowTheSheetLayout) {
    XSprite sprite;
    ASSERT_EQ(sprite.Load(&display, "gfx\\sheet.spr"), DD_OK);
    EXPECT_EQ(sprite.GetFramesPerRow(), 10);
    const struct {
        std::int32_t frame;
        RECT rect;
    } cases[] = {
        {0, {0, 0, 64, 32}},
        {9, {576, 0, 640, 32}},
        {10, {0, 32, 64, 64}},
        {23, {192, 64, 256, 96}},
        {35, {320, 96, 384, 128}}, // beyond Frames and below the sheet:
                                   // not limited here
        {-1, {-64, 0, 0, 32}},
    };
    for (const auto& c : cases) {
        RECT rect{};
        ASSERT_TRUE(sprite.GetFrameRect(c.frame, &rect)) << c.frame;
        EXPECT_EQ(rect.left, c.rect.left) << c.frame;
        EXPECT_EQ(rect.top, c.rect.top) << c.frame;
        EXPECT_EQ(rect.right, c.rect.right) << c.frame;
        EXPECT_EQ(rect.bottom, c.rect.bottom) << c.frame;
    }
    RECT rect{};
    // At the int32 extremes the row times 32 no longer fits in int32, so no rectangle is produced.
    EXPECT_FALSE(sprite.GetFrameRect(std::numeric_limits<std::int32_t>::max(), &rect));
    EXPECT_FALSE(sprite.GetFrameRect(std::numeric_limits<std::int32_t>::min(), &rect));
}

TEST_F(SpriteTest, DrawsFrame23FromItsRectangle) {
    XSprite sprite;
    LoadVisible(sprite, 23, 10, 20);
    EXPECT_EQ(sprite.Draw(&target, kKeyed), DD_OK);
    // Frame 23 drawn at (10, 20) covers x 10 to 73 and y 20 to 51.
    EXPECT_EQ(SourceAt(10, 20), (SourcePoint{192, 64}));
    EXPECT_EQ(SourceAt(73, 51), (SourcePoint{255, 95}));
    EXPECT_EQ(SourceAt(74, 20), std::nullopt);
    EXPECT_EQ(SourceAt(10, 52), std::nullopt);
    EXPECT_EQ(DrawnPixelCount(), 64 * 32);
}

TEST_F(SpriteTest, ColorKeyMakesSheetPixelsTransparent) {
    // PixelCode(0, 0) is the colour 128, 0, 0.
    WriteFileBytes("gfx/keyed.spr", SpriteDescription("128 0 0"));
    XSprite sprite;
    ASSERT_EQ(sprite.Load(&display, "gfx\\keyed.spr"), DD_OK);
    sprite.visible = true;
    EXPECT_EQ(sprite.Draw(&target, kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(0, 0), std::nullopt);
    EXPECT_EQ(SourceAt(1, 0), (SourcePoint{1, 0}));
}

TEST_F(SpriteTest, LoadKeepsTheUserFields) {
    XSprite sprite;
    sprite.frame = 7;
    sprite.x = 5;
    sprite.y = 6;
    sprite.visible = true;
    // Load leaves frame, x, y and visible alone. It fills only the fields read from the
    // description.
    ASSERT_EQ(sprite.Load(&display, "gfx\\sheet.spr"), DD_OK);
    EXPECT_TRUE(sprite.IsLoaded());
    EXPECT_EQ(sprite.frame, 7);
    EXPECT_EQ(sprite.x, 5);
    EXPECT_EQ(sprite.y, 6);
    EXPECT_TRUE(sprite.visible);
    EXPECT_EQ(sprite.GetFrameCount(), 30);
    EXPECT_EQ(sprite.GetFrameWidth(), 64);
    EXPECT_EQ(sprite.GetFrameHeight(), 32);
    EXPECT_STREQ(sprite.GetFileName(), "gfx\\sheet.spr");
    ASSERT_NE(sprite.GetSurface(), nullptr);
    // The newly loaded sheet has one owner and is the only new live surface.
    EXPECT_EQ(sprite.GetSurface()->GetRefCount(), 1);
    EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces + 1);
}

TEST_F(SpriteTest, FailedLoadsLeaveNothingBehind) {
    WriteFileBytes("gfx/junk.bmp", "BM not a picture");
    // A sheet that does not load gives exactly the code of XSurface::LoadBitmap.
    const HRESULT missingSheet = LoadBitmapCode("gfx\\none.bmp");
    const HRESULT junkSheet = LoadBitmapCode("gfx\\junk.bmp");
    ASSERT_TRUE(FAILED(missingSheet));
    ASSERT_TRUE(FAILED(junkSheet));
    const struct {
        const char* name;
        std::string description; // empty: no description file at all
        HRESULT expected;
        // Failures before the sheet loads leave x and visible as the caller set them. Failures
        // after the sheet loads go through Release, which resets both.
        bool released; // the public fields were reset by Release
    } cases[] = {
        {"no_file", "", DDERR_NOTFOUND, false},
        {"no_color_key", SpriteDescription(nullptr), DDERR_NOTFOUND, false},
        {"empty_color_key", SpriteDescription(""), DDERR_NOTFOUND, false},
        {"no_bitmap_key", SpriteDescription("0", nullptr), DDERR_NOTFOUND, false},
        {"quoted_empty_bitmap", SpriteDescription("0", "\"\""), DDERR_NOTFOUND, false},
        {"bitmap_file_missing", SpriteDescription("0", "gfx\\none.bmp"), missingSheet, false},
        {"bitmap_not_a_picture", SpriteDescription("0", "gfx\\junk.bmp"), junkSheet, false},
        {"no_frames", SpriteDescription("0", "gfx\\sheet.bmp", nullptr), DDERR_NOTFOUND, true},
        {"empty_frames", SpriteDescription("0", "gfx\\sheet.bmp", ""), DDERR_NOTFOUND, true},
        {"no_frame_width", SpriteDescription("0", "gfx\\sheet.bmp", "3", nullptr), DDERR_NOTFOUND,
         true},
        {"no_frame_height", SpriteDescription("0", "gfx\\sheet.bmp", "3", "64", nullptr),
         DDERR_NOTFOUND, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file left by the previous case is removed, so the no_file case finds no description.
        std::filesystem::remove("gfx/case.spr");
        if (!c.description.empty()) {
            WriteFileBytes("gfx/case.spr", c.description);
        }
        XSprite sprite;
        sprite.x = 5;
        sprite.visible = true;
        EXPECT_EQ(sprite.Load(&display, "gfx\\case.spr"), c.expected);
        EXPECT_FALSE(sprite.IsLoaded());
        EXPECT_EQ(sprite.GetSurface(), nullptr);
        EXPECT_EQ(sprite.GetFileName(), nullptr);
        EXPECT_EQ(sprite.x, c.released ? 0 : 5);
        EXPECT_EQ(sprite.visible, !c.released);
        EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces);
    }
}

TEST_F(SpriteTest, LoadingALoadedSpriteIsRefused) {
    WriteCodedBitmap("gfx/other.bmp", 32, 32);
    WriteFileBytes("gfx/other.spr", SpriteDescription("0", "gfx\\other.bmp", "1", "32", "32"));
    XSprite sprite;
    ASSERT_EQ(sprite.Load(&display, "gfx\\sheet.spr"), DD_OK);
    XSurface* const sheet = sprite.GetSurface();
    // A second Load is refused and changes neither the sheet, the metrics nor the file name.
    EXPECT_EQ(sprite.Load(&display, "gfx\\other.spr"), DDERR_INVALIDOBJECT);
    EXPECT_EQ(sprite.GetSurface(), sheet);
    EXPECT_EQ(sprite.GetFrameWidth(), 64);
    EXPECT_STREQ(sprite.GetFileName(), "gfx\\sheet.spr");
    EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces + 1);
}

TEST_F(SpriteTest, InvisibleSpritesDrawNothing) {
    XSprite unloaded;
    // An invisible sprite returns DD_OK without drawing, even when it is not loaded.
    EXPECT_EQ(unloaded.Draw(&target, kKeyed), DD_OK);
    XSprite loaded;
    ASSERT_EQ(loaded.Load(&display, "gfx\\sheet.spr"), DD_OK);
    EXPECT_EQ(loaded.Draw(&target, kKeyed), DD_OK);
    EXPECT_EQ(DrawnPixelCount(), 0);
}

TEST_F(SpriteTest, SpritesWithoutADrawableFrameDrawNothing) {
    const struct {
        const char* name;
        const char* frames;
        const char* frameWidth;
        const char* frameHeight;
        std::int32_t frame;
    } cases[] = {
        {"frame_width_0", "30", "0", "32", 0},
        {"frame_width_negative", "30", "-64", "32", 0},
        {"wider_than_sheet", "30", "641", "32", 0},
        {"frame_height_0", "30", "64", "0", 0},
        {"frame_height_negative", "30", "64", "-32", 1},
        {"huge_frame", "30", "64", "32", std::numeric_limits<std::int32_t>::max()},
        {"most_negative_frame", "30", "64", "32", std::numeric_limits<std::int32_t>::min()},
        {"negative_frame", "30", "64", "32", -1},
        {"frame_below_sheet", "30", "64", "32", 30},
        {"huge_frame_size", "30", "2147483647", "2147483647", 0},
    };
    XSprite unloaded;
    unloaded.visible = true;
    // A visible sprite that is not loaded reports DDERR_INVALIDOBJECT.
    EXPECT_EQ(unloaded.Draw(&target, kKeyed), DDERR_INVALIDOBJECT);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("gfx/case.spr", SpriteDescription("0", "gfx\\sheet.bmp", c.frames,
                                                         c.frameWidth, c.frameHeight));
        XSprite sprite;
        ASSERT_EQ(sprite.Load(&display, "gfx\\case.spr"), DD_OK);
        sprite.visible = true;
        sprite.frame = c.frame;
        // Each case loads fine, but Draw fails without changing frame or unloading. A 641-wide
        // frame leaves 0 frames per row. Frame 30 starts at row 3, which is y = 96, below the
        // 96-high sheet.
        EXPECT_NE(sprite.Draw(&target, kKeyed), DD_OK);
        EXPECT_EQ(sprite.frame, c.frame);
        EXPECT_TRUE(sprite.IsLoaded());
    }
    EXPECT_EQ(DrawnPixelCount(), 0);
}

TEST_F(SpriteTest, FramesNeverLimitsDrawing) {
    // Frames of 0, -3, a non-number or 2 all still let frame 23 draw, so the frame count never
    // limits Draw.
    for (const char* frames : {"0", "-3", "none", "2"}) {
        SCOPED_TRACE(frames);
        ClearTarget();
        WriteFileBytes("gfx/case.spr", SpriteDescription("0", "gfx\\sheet.bmp", frames));
        XSprite sprite;
        ASSERT_EQ(sprite.Load(&display, "gfx\\case.spr"), DD_OK);
        sprite.visible = true;
        sprite.frame = 23;
        EXPECT_EQ(sprite.Draw(&target, kKeyed), DD_OK);
        EXPECT_EQ(SourceAt(0, 0), (SourcePoint{192, 64}));
        EXPECT_EQ(DrawnPixelCount(), 64 * 32);
    }
}

TEST_F(SpriteTest, SharedSheetLivesUntilItsLastOwnerLetsGo) {
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first released first" : "second released first");
        ClearTarget();
        XSprite first;
        LoadVisible(first, 0, 0, 0);
        XSprite second;
        second.frame = 23;
        second.x = 100;
        second.y = 50;
        second.visible = true;
        // CopyFrom shares the sheet and raises its reference count to 2. It copies the description
        // metrics and the file name into a buffer of its own, so the pointers differ. It keeps the
        // copy's own frame, position and visibility.
        ASSERT_EQ(second.CopyFrom(&first), DD_OK);
        EXPECT_TRUE(second.IsLoaded());
        EXPECT_EQ(second.GetSurface(), first.GetSurface());
        EXPECT_EQ(first.GetSurface()->GetRefCount(), 2);
        EXPECT_EQ(second.GetFramesPerRow(), 10);
        EXPECT_EQ(second.GetFrameCount(), 30);
        EXPECT_STREQ(second.GetFileName(), "gfx\\sheet.spr");
        EXPECT_NE(second.GetFileName(), first.GetFileName());
        EXPECT_EQ(second.frame, 23);
        EXPECT_EQ(second.x, 100);
        EXPECT_EQ(second.y, 50);
        EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces + 1);

        XSprite& goesFirst = firstGoesFirst ? first : second;
        XSprite& stays = firstGoesFirst ? second : first;
        const std::int32_t stayX = stays.x;
        const std::int32_t stayY = stays.y;
        // Either sprite may let go first. The sheet lives on with one reference and still draws
        // until the last owner releases it.
        EXPECT_EQ(goesFirst.Release(), DD_OK);
        EXPECT_EQ(stays.GetSurface()->GetRefCount(), 1);
        EXPECT_EQ(stays.Draw(&target, kKeyed), DD_OK);
        EXPECT_NE(SourceAt(stayX, stayY), std::nullopt);
        EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces + 1);

        EXPECT_EQ(stays.Release(), DD_OK);
        EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces);
    }
}

TEST_F(SpriteTest, DestroyingASharerKeepsTheSheet) {
    XSprite first;
    LoadVisible(first, 23, 0, 0);
    {
        XSprite second;
        // Destroying the copy drops its reference, which takes the count back to 1.
        ASSERT_EQ(second.CopyFrom(&first), DD_OK);
    }
    EXPECT_EQ(first.GetSurface()->GetRefCount(), 1);
    EXPECT_EQ(first.Draw(&target, kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(0, 0), (SourcePoint{192, 64}));
}

TEST_F(SpriteTest, CopyFromRefusesWrongStates) {
    XSprite loaded;
    ASSERT_EQ(loaded.Load(&display, "gfx\\sheet.spr"), DD_OK);
    XSprite other;
    ASSERT_EQ(other.Load(&display, "gfx\\sheet.spr"), DD_OK);
    XSprite unloaded;

    // CopyFrom is refused into a sprite that is already loaded, and the source sheet's count stays
    // at 1.
    EXPECT_EQ(loaded.CopyFrom(&other), DDERR_INVALIDOBJECT);
    EXPECT_NE(loaded.GetSurface(), other.GetSurface());
    EXPECT_EQ(other.GetSurface()->GetRefCount(), 1);

    XSprite empty;
    EXPECT_EQ(empty.CopyFrom(nullptr), DDERR_INVALIDOBJECT);
    // CopyFrom is also refused from null or from an unloaded sprite, and the target stays empty.
    EXPECT_EQ(empty.CopyFrom(&unloaded), DDERR_INVALIDOBJECT);
    EXPECT_FALSE(empty.IsLoaded());
    EXPECT_EQ(empty.GetFileName(), nullptr);
}

TEST_F(SpriteTest, ReleaseResetsEveryField) {
    XSprite sprite;
    LoadVisible(sprite, 3, 4, 5);
    EXPECT_EQ(sprite.Release(), DD_OK);
    EXPECT_FALSE(sprite.IsLoaded());
    EXPECT_EQ(sprite.frame, 0);
    EXPECT_EQ(sprite.x, 0);
    EXPECT_EQ(sprite.y, 0);
    EXPECT_FALSE(sprite.visible);
    EXPECT_EQ(sprite.GetSurface(), nullptr);
    EXPECT_EQ(sprite.GetFileName(), nullptr);
    EXPECT_EQ(sprite.GetFrameWidth(), 0);
    EXPECT_EQ(sprite.GetFramesPerRow(), 0);
    EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces);

    // After a Release, both Release and Restore report DDERR_INVALIDOBJECT, but Load works again.
    EXPECT_EQ(sprite.Release(), DDERR_INVALIDOBJECT);
    EXPECT_EQ(sprite.Restore(), DDERR_INVALIDOBJECT);
    EXPECT_EQ(sprite.Load(&display, "gfx\\sheet.spr"), DD_OK);
}

TEST_F(SpriteTest, RestoreBringsBackTheSheetOfEverySharer) {
    XSprite first;
    LoadVisible(first, 0, 0, 0);
    XSprite second;
    ASSERT_EQ(second.CopyFrom(&first), DD_OK);
    second.visible = true;
    second.frame = 23;
    second.x = 100;

    LoseAllSurfaces();
    // A lost sheet makes Draw report DDERR_SURFACELOST.
    EXPECT_EQ(first.Draw(&target, kKeyed), DDERR_SURFACELOST);
    // The target is restored and cleared before the sprites, so the pixels read later come from
    // the restored sheet.
    ASSERT_EQ(target.Restore(), DD_OK);
    ClearTarget();
    // Both sharers restore the same sheet, and each call returns DD_OK.
    EXPECT_EQ(first.Restore(), DD_OK);
    EXPECT_EQ(second.Restore(), DD_OK);
    EXPECT_EQ(first.Draw(&target, kKeyed), DD_OK);
    EXPECT_EQ(second.Draw(&target, kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(63, 31), (SourcePoint{63, 31}));
    // The pixel at (100, 0) reads (192, 64), showing that the second sprite draws its own frame 23
    // from the shared sheet.
    EXPECT_EQ(SourceAt(100, 0), (SourcePoint{192, 64}));
}

} // namespace
