// Tests XFont: loading descriptions, glyph offsets in a folded strip, and drawing text.
#include "kit/font.h"
#include "tests/sprite_font/kit_fixture.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Blits wait for the surface and skip source pixels that match the colour key.
constexpr DWORD kKeyed = DDBLT_WAIT | DDBLT_KEYSRC;

// The defaults describe three glyphs, P, Q and R. Their widths are 10, 12 and 8, so their strip
// offsets are 0, 10 and 22. Their pen advances (Kernings) are 11, 13 and 9. The glyphs are 16 high
// and come from the 300 x 16 strip.
struct FontKeys {
    const char* colorKey = "255, 0, 255";
    const char* bitmap = "gfx\\font.bmp";
    const char* height = "16";
    const char* substitution = "PQR";
    const char* widths = "10, 12, 8";
    const char* kernings = "11 13 9";
};

// A description with the given values; a null value leaves its key out.
std::string FontDescription(const FontKeys& keys) {
    std::string text = "[XFont]\n";
    const std::pair<const char*, const char*> entries[] = {
        {"ColorKey", keys.colorKey}, {"FontBitmap", keys.bitmap},
        {"Height", keys.height},     {"SubstitutionString", keys.substitution},
        {"Widths", keys.widths},     {"Kernings", keys.kernings}};
    // Keys whose value is null are left out of the description.
    for (const auto& [key, value] : entries) {
        if (value != nullptr) {
            text += std::string(key) + "=" + value + "\n";
        }
    }
    return text;
}

class FontTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The 22-pixel narrow strip holds exactly P (0 to 9) and Q (10 to 21) in its first row, so
        // R has to fold into the second row.
        WriteCodedBitmap("gfx/font.bmp", 300, 16);
        WriteCodedBitmap("gfx/narrow.bmp", 22, 32);
    }

    // Writes keys as gfx\case.fnt and loads it into font, expecting result.
    void LoadKeys(XFont& font, const FontKeys& keys, HRESULT expected = DD_OK) {
        WriteFileBytes("gfx/case.fnt", FontDescription(keys));
        // The ASSERT inside this void helper returns only from the helper, so the calling test
        // carries on after a failed load.
        ASSERT_EQ(font.Load(&display, "gfx\\case.fnt"), expected);
    }
};

TEST_F(FontTest, DrawsGlyphsFromTheStripAndAdvancesThePen) {
    XFont font;
    LoadKeys(font, FontKeys{});
    EXPECT_EQ(font.GetGlyphCount(), 3);
    EXPECT_EQ(font.GetHeight(), 16);
    EXPECT_STREQ(font.GetSubstitution(), "PQR");

    // R is drawn at 100 and advances 9 to 109. P is drawn at 109 and advances 11 to 120, where Q
    // is drawn.
    EXPECT_EQ(font.DrawText(&target, 100, 50, "RPQ", kKeyed), DD_OK);
    // R: source (22, 0, 30, 16) at (100, 50).
    EXPECT_EQ(SourceAt(100, 50), (SourcePoint{22, 0}));
    EXPECT_EQ(SourceAt(107, 65), (SourcePoint{29, 15}));
    // Column 108 stays untouched because R is 8 wide but moves the pen 9.
    EXPECT_EQ(SourceAt(108, 50), std::nullopt);
    // P: source (0, 0, 10, 16) at (109, 50).
    EXPECT_EQ(SourceAt(109, 50), (SourcePoint{0, 0}));
    EXPECT_EQ(SourceAt(118, 65), (SourcePoint{9, 15}));
    EXPECT_EQ(SourceAt(119, 50), std::nullopt);
    // Q: source (10, 0, 22, 16) at (120, 50).
    EXPECT_EQ(SourceAt(120, 50), (SourcePoint{10, 0}));
    EXPECT_EQ(SourceAt(131, 65), (SourcePoint{21, 15}));
    // The three glyph widths add to 30 columns, each 16 rows high.
    EXPECT_EQ(DrawnPixelCount(), (8 + 10 + 12) * 16);
}

TEST_F(FontTest, GlyphsWrapIntoTheNextRowOfANarrowStrip) {
    FontKeys keys;
    keys.bitmap = "gfx\\narrow.bmp";
    XFont font;
    LoadKeys(font, keys);
    EXPECT_EQ(font.DrawText(&target, 100, 50, "R", kKeyed), DD_OK);
    // R's offset of 22 does not fit in the 22-wide row, so it starts the next row at (0, 16).
    EXPECT_EQ(SourceAt(100, 50), (SourcePoint{0, 16}));
    EXPECT_EQ(SourceAt(107, 65), (SourcePoint{7, 31}));
    EXPECT_EQ(DrawnPixelCount(), 8 * 16);
}

TEST_F(FontTest, CharactersWithoutAGlyphAreSkippedWithoutMovingThePen) {
    XFont font;
    LoadKeys(font, FontKeys{});
    // The lowercase letters, the space and the newline have no glyph. R lands at 100, and P lands
    // at 109, where the pen stood after R.
    EXPECT_EQ(font.DrawText(&target, 100, 50, "r x\nRpP", kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(100, 50), (SourcePoint{22, 0}));
    EXPECT_EQ(SourceAt(109, 50), (SourcePoint{0, 0}));
    EXPECT_EQ(DrawnPixelCount(), (8 + 10) * 16);

    ClearTarget();
    // An empty string and a string without any glyphs both succeed and draw nothing.
    EXPECT_EQ(font.DrawText(&target, 100, 50, "", kKeyed), DD_OK);
    EXPECT_EQ(font.DrawText(&target, 100, 50, "abc", kKeyed), DD_OK);
    EXPECT_EQ(DrawnPixelCount(), 0);
}

TEST_F(FontTest, RepeatedCharacterUsesItsFirstGlyph) {
    FontKeys keys;
    keys.substitution = "PQPR";
    // The four widths place the glyphs at offsets 0, 10, 22 and 27. The default kernings cover
    // only three glyphs, so R gets a kerning of 0.
    keys.widths = "10,12,5,8";
    XFont font;
    LoadKeys(font, keys);
    // P uses the first P glyph (10 wide), then moves the pen 11, so R is drawn at 11 from offset
    // 10 + 12 + 5 = 27.
    EXPECT_EQ(font.DrawText(&target, 0, 0, "PR", kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(0, 0), (SourcePoint{0, 0}));
    EXPECT_EQ(SourceAt(9, 0), (SourcePoint{9, 0}));
    // R starts after all three earlier glyphs, the unused second P included.
    EXPECT_EQ(SourceAt(11, 0), (SourcePoint{27, 0}));
}

// Glyphs are found through a table built at Load: characters above 127 have glyphs like any
// other, and a font released and loaded again draws from its new description only.
TEST_F(FontTest, GlyphLookupFollowsTheLoadedDescription) {
    FontKeys keys;
    keys.substitution = "P\xC4R";
    XFont font;
    LoadKeys(font, keys);
    // \xC4 is glyph 1, 12 wide at offset 10 with a kerning of 13, so P follows at x = 13.
    EXPECT_EQ(font.DrawText(&target, 0, 0, "\xC4P", kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(0, 0), (SourcePoint{10, 0}));
    EXPECT_EQ(SourceAt(13, 0), (SourcePoint{0, 0}));
    EXPECT_EQ(DrawnPixelCount(), (12 + 10) * 16);

    font.Release();
    // After the reload, R is glyph 0 at offset 0 and Q is glyph 1 at offset 10. P and \xC4 no
    // longer have glyphs.
    keys.substitution = "RQ";
    LoadKeys(font, keys);
    ClearTarget();
    // P and \xC4 are skipped, so Q lands at 0 from source (10, 0).
    EXPECT_EQ(font.DrawText(&target, 0, 0, "P\xC4Q", kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(0, 0), (SourcePoint{10, 0}));
    EXPECT_EQ(DrawnPixelCount(), 12 * 16);
}

// Both tables have exactly one entry per glyph. Missing entries become 0, and entries past the
// glyph count are dropped.
TEST_F(FontTest, ShortAndLongListsFillTheTables) {
    const struct {
        const char* name;
        const char* widths;
        const char* kernings;
        std::int32_t expectedWidths[3];
        std::int32_t expectedKernings[3];
    } cases[] = {
        {"fewer_widths", "10", "1,2,3,4,5", {10, 0, 0}, {1, 2, 3}},
        {"fewer_kernings", "10,12,8", "11", {10, 12, 8}, {11, 0, 0}},
        {"both_short", "10,12", "11,13", {10, 12, 0}, {11, 13, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontKeys keys;
        keys.widths = c.widths;
        keys.kernings = c.kernings;
        XFont font;
        LoadKeys(font, keys);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(font.GetWidths()[i], c.expectedWidths[i]) << i;
            EXPECT_EQ(font.GetKernings()[i], c.expectedKernings[i]) << i;
        }
    }
}

TEST_F(FontTest, ZeroTablesDrawNothingOrMoveNothing) {
    // Zero-wide glyphs draw nothing but still move the pen.
    FontKeys keys;
    keys.widths = "10";
    keys.kernings = "1,2,3";
    XFont font;
    LoadKeys(font, keys);
    // P is 10 wide with a kerning of 1. Q and R are 0 wide with kernings of 2 and 3. Q is drawn at
    // 0 and R at 2, both drawing nothing, and P ends up at 5.
    EXPECT_EQ(font.DrawText(&target, 0, 0, "QRP", kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(5, 0), (SourcePoint{0, 0}));
    EXPECT_EQ(DrawnPixelCount(), 10 * 16);

    // Glyphs without a kerning leave the pen where it is: each is drawn over the one before.
    ClearTarget();
    keys.widths = "10,12,8";
    keys.kernings = "11";
    XFont unkerned;
    LoadKeys(unkerned, keys);
    // Q (12 wide) is drawn at 0, then R and P are drawn over it. Columns 0 to 9 end up showing P,
    // and columns 10 and 11 still show Q, so x = 11 reads Q's source 10 + 11 = 21. The union is 12
    // columns wide.
    EXPECT_EQ(unkerned.DrawText(&target, 0, 0, "QRP", kKeyed), DD_OK);
    EXPECT_EQ(SourceAt(0, 0), (SourcePoint{0, 0}));
    EXPECT_EQ(SourceAt(11, 0), (SourcePoint{21, 0}));
    EXPECT_EQ(DrawnPixelCount(), 12 * 16);
}

TEST_F(FontTest, MissingKeysFailAndReleaseOnlyOnceTheStripLoaded) {
    const struct {
        const char* name;
        FontKeys keys;
        bool stripWasLoaded;
    } cases[] = {
        {"no_color_key", {.colorKey = nullptr}, false},
        {"empty_color_key", {.colorKey = "''"}, false},
        {"no_font_bitmap", {.bitmap = nullptr}, false},
        {"no_height", {.height = nullptr}, true},
        {"no_substitution", {.substitution = nullptr}, true},
        {"empty_substitution", {.substitution = ""}, true},
        {"no_widths", {.widths = nullptr}, true},
        {"no_kernings", {.kernings = nullptr}, true},
        {"empty_kernings", {.kernings = "\"\""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XFont font;
        // Every case must leave the font unloaded, with no strip surface, no file name, no tables,
        // and the surface count back at the baseline.
        LoadKeys(font, c.keys, DDERR_NOTFOUND);
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_FALSE(font.GetSurface().IsCreated());
        EXPECT_EQ(font.GetFileName(), nullptr);
        EXPECT_EQ(font.GetSubstitution(), nullptr);
        EXPECT_EQ(font.GetWidths(), nullptr);
        EXPECT_EQ(font.GetGlyphCount(), 0);
        EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces);
    }
    XFont font;
    // A description file that does not exist also gives DDERR_NOTFOUND.
    EXPECT_EQ(font.Load(&display, "gfx\\none.fnt"), DDERR_NOTFOUND);
    EXPECT_FALSE(font.IsLoaded());
}

TEST_F(FontTest, FontWithAFailedStripIsLoadedButDrawsNothing) {
    WriteFileBytes("gfx/junk.bmp", "BM not a picture");
    for (const char* strip : {"gfx\\none.bmp", "gfx\\junk.bmp"}) {
        SCOPED_TRACE(strip);
        // The code is exactly that of XSurface::LoadBitmap.
        const HRESULT expected = LoadBitmapCode(strip);
        ASSERT_TRUE(FAILED(expected));
        FontKeys keys;
        keys.bitmap = strip;
        XFont font;
        WriteFileBytes("gfx/case.fnt", FontDescription(keys));
        // Load passes on the bitmap's failure code, yet the font counts as loaded and keeps its
        // three glyphs.
        EXPECT_EQ(font.Load(&display, "gfx\\case.fnt"), expected);
        EXPECT_TRUE(font.IsLoaded());
        EXPECT_EQ(font.GetGlyphCount(), 3);
        EXPECT_EQ(font.GetSurface().GetWidth(), 0u);
        // Drawing an existing glyph from the empty strip fails. Text without glyphs blits nothing
        // and so still succeeds.
        EXPECT_EQ(font.DrawText(&target, 0, 0, "PQR", kKeyed), DDERR_INVALIDOBJECT);
        EXPECT_EQ(font.DrawText(&target, 0, 0, "xyz", kKeyed), DD_OK);
        EXPECT_EQ(DrawnPixelCount(), 0);
        EXPECT_EQ(font.Release(), DD_OK);
        EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces);
    }
}

TEST_F(FontTest, OutlandishMetricsDrawNothingOutsideTheStrip) {
    const struct {
        const char* name;
        const char* height;
        const char* widths;
        const char* kernings;
    } cases[] = {
        {"height_0", "0", "10,12,8", "11,13,9"},
        {"negative_height", "-16", "10,12,8", "11,13,9"},
        {"huge_height", "2147483647", "10,12,8", "11,13,9"},
        {"negative_widths", "16", "-10,-12,-8", "11,13,9"},
        {"huge_widths", "16", "2147483647,2147483647,2147483647", "11,13,9"},
        {"huge_kernings", "16", "10,12,8", "2147483647,2147483647,2147483647"},
        {"negative_kernings", "16", "10,12,8", "-2147483648,-2147483648,-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTarget();
        FontKeys keys;
        keys.height = c.height;
        keys.widths = c.widths;
        keys.kernings = c.kernings;
        XFont font;
        LoadKeys(font, keys);
        // The results of DrawText are not checked. Only the pixels left on the target are checked.
        // The second call starts the pen near the int32 maximum, so advancing it runs toward
        // overflow.
        font.DrawText(&target, 0, 0, "RRRRQQQQPPPP", kKeyed);
        font.DrawText(&target, 2147483600, 2147483600, "PQR", kKeyed);
        const std::vector<std::uint32_t> pixels = TargetPixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Anything drawn must come from inside the 300 x 16 strip.
            if (pixels[i] != 0) {
                // Decoding follows PixelCode: bits 12 to 22 give the source x and bits 0 to 11
                // give the source y. The mask drops the marker bit 23.
                ASSERT_LT((pixels[i] >> 12) & 0x7FF, 300u);
                ASSERT_LT(pixels[i] & 0xFFF, 16u);
            }
        }
    }
}

TEST_F(FontTest, ReleaseRestoreAndReloadFollowTheLoadedState) {
    XFont font;
    // Release and Restore both refuse a font that was never loaded.
    EXPECT_EQ(font.Release(), DDERR_INVALIDOBJECT);
    EXPECT_EQ(font.Restore(), DDERR_INVALIDOBJECT);

    LoadKeys(font, FontKeys{});
    EXPECT_STREQ(font.GetFileName(), "gfx\\case.fnt");
    // A second Load on a loaded font is refused and creates no surface. The one extra live surface
    // is the strip.
    EXPECT_EQ(font.Load(&display, "gfx\\case.fnt"), DDERR_INVALIDOBJECT);
    EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces + 1);

    LoseAllSurfaces();
    // The target is restored and cleared before the font, so any pixel read afterwards comes from
    // the restored strip.
    ASSERT_EQ(target.Restore(), DD_OK);
    ClearTarget();
    EXPECT_EQ(font.Restore(), DD_OK);
    EXPECT_EQ(font.DrawText(&target, 0, 0, "Q", kKeyed), DD_OK);
    // Q still reads source (10, 0), so after Restore the strip holds its coded pixels again.
    EXPECT_EQ(SourceAt(0, 0), (SourcePoint{10, 0}));

    EXPECT_EQ(font.Release(), DD_OK);
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.GetWidths(), nullptr);
    EXPECT_EQ(font.GetKernings(), nullptr);
    EXPECT_EQ(LiveSurfaceCount(), baselineSurfaces);
    // After a Release the same font object can be loaded again.
    LoadKeys(font, FontKeys{});
}

} // namespace
