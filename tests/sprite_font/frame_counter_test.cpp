// Tests XFrameCounter: template expansion, the once-per-second refresh and drawing.
#include "kit/frame_counter.h"
#include "platform/win32/system.h"
#include "platform/win32/system_testing.h"
#include "tests/sprite_font/kit_fixture.h"
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls Draw count times at the tick now (no target needed for counting: no font is set).
void DrawAt(XFrameCounter& counter, DWORD now, int count = 1) {
    // The override makes every Draw in the loop see the same tick. A count of 0 or less makes no
    // calls.
    SetTickCountOverride(now);
    for (int i = 0; i < count; ++i) {
        counter.Draw(nullptr);
    }
}

class FrameCounterTest : public ::testing::Test {
  protected:
    // Clearing the override keeps later tests on the real tick count.
    void TearDown() override { ClearTickCountOverride(); }
};

// "$f" followed by a digit n becomes the frame count zero-padded to n digits, and n of 0 or 1 adds
// no padding. A "$f" without a digit stays as it is. So "$f$f1" keeps the first "$f" and turns
// "$f1" into "5", and "$$f2f" keeps the first "$" and turns "$f2" into "05".
TEST_F(FrameCounterTest, TemplateMarkersBecomeZeroPaddedCounts) {
    const struct {
        const char* format;
        int frames;
        const char* expected;
    } cases[] = {
        {"$f3", 60, "060"},
        {"$f1", 60, "60"},
        {"$f0", 60, "60"},
        {"A$f1 B$f2 C", 7, "A7 B07 C"},
        {"FPS: $f4", 1, "FPS: 0001"},
        {"no marker", 5, "no marker"},
        {"", 5, ""},
        {"end$f", 5, "end$f"},
        {"$fx$f", 5, "$fx$f"},
        {"$f$f1", 5, "$f5"},
        {"$$f2f", 5, "$05f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        XFrameCounter counter;
        ASSERT_EQ(counter.SetFormat(c.format), DD_OK);
        // The first Draw refreshes at once and resets the count. Then frames - 1 more draws at the
        // same tick, plus the draw at 6001 (1001 ms later), bring the count back to frames for the
        // refresh. A negative count from frames - 1 makes DrawAt draw nothing.
        DrawAt(counter, 5000);
        DrawAt(counter, 5000, c.frames - 1);
        DrawAt(counter, 6001);
        EXPECT_EQ(std::string(counter.GetText()), c.expected);
        // A refresh resets the frame count to 0 after writing the text.
        EXPECT_EQ(counter.GetFrames(), 0);
    }
}

TEST_F(FrameCounterTest, LongExpansionsAreCutAt255Characters) {
    XFrameCounter counter;
    // 250 characters plus a first "$f9" (nine digits of the count 1) would give 259 characters.
    // The cut at 255 keeps only "00000".
    ASSERT_EQ(counter.SetFormat((std::string(250, 'a') + "$f9$f9").c_str()), DD_OK);
    DrawAt(counter, 5000);
    EXPECT_EQ(std::string(counter.GetText()), std::string(250, 'a') + "00000");

    ASSERT_EQ(counter.SetFormat(std::string(1000, 'b').c_str()), DD_OK);
    // 7000 is more than 1000 ms after the previous refresh at 5000, so this draw expands the new
    // template.
    DrawAt(counter, 7000);
    EXPECT_EQ(std::string(counter.GetText()), std::string(255, 'b'));
}

// A refresh needs more than 1000 ms since the last one, measured in unsigned arithmetic. From
// 0xFFFFFF00, the tick 0x2E8 is 0x100 + 0x2E8 = 1000 ms later and does not refresh, while 0x2E9 is
// 1001 ms later and does.
TEST_F(FrameCounterTest, RefreshesOncePerSecondAcrossATickWrap) {
    const struct {
        const char* name;
        DWORD first;
        DWORD second;
        bool refreshes;
    } cases[] = {
        {"exactly_1000", 5000, 6000, false},
        {"1001", 5000, 6001, true},
        {"wrap_exactly_1000", 0xFFFFFF00u, 0x2E8u, false},
        {"wrap_1001", 0xFFFFFF00u, 0x2E9u, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XFrameCounter counter;
        ASSERT_EQ(counter.SetFormat("$f1"), DD_OK);
        DrawAt(counter, c.first);
        // The first draw counts itself, and then refreshes because more than 1000 ms have passed
        // since the starting last tick of 0.
        EXPECT_EQ(std::string(counter.GetText()), "1");
        EXPECT_EQ(counter.GetLastTick(), c.first);
        DrawAt(counter, c.first, 2);
        DrawAt(counter, c.second);
        EXPECT_EQ(std::string(counter.GetText()), c.refreshes ? "3" : "1");
        EXPECT_EQ(counter.GetLastTick(), c.refreshes ? c.second : c.first);
        EXPECT_EQ(counter.GetFrames(), c.refreshes ? 0 : 3);
    }
}

// A draw at tick 1000 is exactly 1000 ms after the initial last tick of 0, so no refresh happens
// yet and the frame is only counted.
TEST_F(FrameCounterTest, NoRefreshInTheFirstSecondOfTheClock) {
    XFrameCounter counter;
    ASSERT_EQ(counter.SetFormat("$f1"), DD_OK);
    DrawAt(counter, 1000);
    EXPECT_STREQ(counter.GetText(), "");
    EXPECT_EQ(counter.GetFrames(), 1);
}

TEST_F(FrameCounterTest, MissingFontOrTemplateDoesNoHarm) {
    XFrameCounter counter;
    EXPECT_EQ(counter.SetFont(nullptr), DDERR_INVALIDOBJECT);
    EXPECT_EQ(counter.SetFormat(nullptr), DDERR_INVALIDOBJECT);
    SetTickCountOverride(5000);
    // Without a template, Draw fails and counts nothing.
    EXPECT_EQ(counter.Draw(nullptr), DDERR_INVALIDOBJECT);
    EXPECT_STREQ(counter.GetText(), "");
    EXPECT_EQ(counter.GetFrames(), 0);
}

TEST_F(FrameCounterTest, ReleaseResetsButKeepsNothingOfTheOldTemplate) {
    XFrameCounter counter;
    counter.x = 3;
    counter.y = 4;
    ASSERT_EQ(counter.SetFormat("$f2"), DD_OK);
    DrawAt(counter, 5000);
    // Release returns the position, text and last tick to 0 and drops the template, so a later
    // draw expands nothing. A second Release still succeeds.
    EXPECT_EQ(counter.Release(), DD_OK);
    EXPECT_EQ(counter.x, 0);
    EXPECT_EQ(counter.y, 0);
    EXPECT_STREQ(counter.GetText(), "");
    EXPECT_EQ(counter.GetLastTick(), 0u);
    DrawAt(counter, 9000);
    EXPECT_STREQ(counter.GetText(), "");
    EXPECT_EQ(counter.Release(), DD_OK);
}

using FrameCounterDrawTest = KitTest;

TEST_F(FrameCounterDrawTest, DrawsTheTextWithTheFontAtItsPlace) {
    WriteCodedBitmap("gfx/font.bmp", 300, 16);
    WriteFileBytes("gfx/font.fnt",
                   "[XFont]\nColorKey=255,0,255\nFontBitmap=gfx\\font.bmp\nHeight=16\n"
                   "SubstitutionString=PQR0123456789\nWidths=10,12,8\n"
                   "Kernings=11,13,9\n");
    XFont font;
    ASSERT_EQ(font.Load(&display, "gfx\\font.fnt"), DD_OK);
    XFrameCounter counter;
    counter.x = 40;
    counter.y = 30;
    ASSERT_EQ(counter.SetFont(&font), DD_OK);
    ASSERT_EQ(counter.SetFormat("R$f1Q"), DD_OK);
    SetTickCountOverride(5000);
    // The digit glyphs are 0 pixels wide and move the pen by 0: only R and Q show.
    EXPECT_EQ(counter.Draw(&target), DD_OK);
    EXPECT_STREQ(counter.GetText(), "R1Q");
    // R at 40 advances 9 to 49, the digit draws nothing and moves nothing, and Q is drawn at 49
    // from (10, 0).
    EXPECT_EQ(SourceAt(40, 30), (SourcePoint{22, 0}));
    EXPECT_EQ(SourceAt(49, 30), (SourcePoint{10, 0}));
    EXPECT_EQ(DrawnPixelCount(), (8 + 12) * 16);
    counter.Release();
    // Releasing the counter leaves the font it used loaded.
    EXPECT_TRUE(font.IsLoaded());
}

} // namespace
