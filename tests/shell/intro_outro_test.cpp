// The intro's gliding logos, twinkling stars and exit, and the outro's scrolling credits.
#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

class IntroOutroTest : public ::testing::Test {
  protected:
    // Enters the screen and runs one frame whose frame time is elapsed, so it draws at elapsed.
    void ShowAt(Screen screen, std::uint32_t elapsed) {
        SwitchScreen(screen);
        session.Frame(elapsed);
        ASSERT_EQ(screenElapsed, elapsed);
    }

    // True when (x, y) is the top-left pixel of a picture with this label.
    bool TopLeftIs(std::int32_t x, std::int32_t y, const std::string& label) {
        return session.At(x, y) == label && session.At(x - 1, y) != label &&
               session.At(x, y - 1) != label;
    }

    ShellSession session;
};

TEST_F(IntroOutroTest, LogosGlideIntoTheirRestPositions) {
    struct Case {
        std::uint32_t elapsed;
        std::int32_t logo1Y;
        std::int32_t logo2X;
    };
    const Case cases[] = {
        {3500, 62, 212}, {3900, 98, 164}, {3999, 99, 162}, {4000, 100, 162}, {9000, 100, 162}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        ShowAt(Screen::Intro, c.elapsed);
        EXPECT_TRUE(TopLeftIs(116, c.logo1Y, "qzb#0"));
        EXPECT_TRUE(TopLeftIs(c.logo2X, 300, "soft#0"));
    }
}

TEST_F(IntroOutroTest, LogosStartFarOffScreen) {
    ShowAt(Screen::Intro, 0);
    EXPECT_EQ(session.At(116, 0), "backgr");
    EXPECT_EQ(session.At(1023, 300), "backgr");
}

TEST_F(IntroOutroTest, StarTwinklesInsideItsWindowsOnly) {
    struct Case {
        std::uint32_t elapsed;
        int window; // -1: no star
        int frame;
    };
    const Case cases[] = {
        {4100, -1, 0}, {4101, 0, 0}, {4322, 0, 7},  {4321, 0, 6}, {4350, 0, 7},  {4290, 0, 6},
        {4289, 0, 5},  {4195, 0, 3}, {4194, 0, 2},  {4599, 0, 0}, {4600, -1, 0}, {4700, -1, 0},
        {4950, 1, 7},  {5199, 1, 0}, {5300, -1, 0}, {5550, 2, 7}, {5799, 2, 0},  {5800, -1, 0},
    };
    const std::int32_t positions[3][2] = {{680, 307}, {187, 712}, {890, 403}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        ShowAt(Screen::Intro, c.elapsed);
        for (int w = 0; w < 3; ++w) {
            const std::string shown = session.At(positions[w][0], positions[w][1]);
            if (w == c.window) {
                EXPECT_EQ(shown, "stars#" + std::to_string(c.frame));
            } else {
                EXPECT_EQ(shown.rfind("stars#", 0), std::string::npos) << shown;
            }
        }
    }
}

TEST_F(IntroOutroTest, LeavesForTheMenuOnlyAfterTenSeconds) {
    ShowAt(Screen::Intro, 10000);
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Intro));
    session.Frame(1);
    // The switch happens in this frame; its picture is still the intro's.
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    EXPECT_EQ(session.At(100, 100), "backgr");
    session.Frame(20);
    EXPECT_EQ(session.At(100, 100), "menuback");
}

// What leaves the intro and the credits at once: the keys and buttons that confirm or go back,
// and a press of either mouse button (a tap); other keys do nothing.
struct Press {
    const char* what;
    UINT message;
    WPARAM key;
    bool leaves;
};
constexpr Press kPresses[] = {
    {"Escape", WM_KEYDOWN, VK_ESCAPE, true},   {"Enter", WM_KEYDOWN, VK_RETURN, true},
    {"Space", WM_KEYDOWN, VK_SPACE, true},     {"pad A", WM_KEYDOWN, VK_GAMEPAD_A, true},
    {"pad B", WM_KEYDOWN, VK_GAMEPAD_B, true}, {"click", WM_LBUTTONDOWN, 0, true},
    {"right click", WM_RBUTTONDOWN, 0, true},  {"U", WM_KEYDOWN, 'U', false},
    {"arrow", WM_KEYDOWN, VK_RIGHT, false},    {"Escape released", WM_KEYUP, VK_ESCAPE, false},
};

TEST_F(IntroOutroTest, KeysAndClicksLeaveTheIntroAtOnceAndAreForgotten) {
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.what);
        ShowAt(Screen::Intro, 100);
        session.Send(press.message, press.key);
        session.Frame(20);
        const Screen expected = press.leaves ? Screen::Menu : Screen::Intro;
        EXPECT_EQ(currentScreen, static_cast<std::int32_t>(expected));
        EXPECT_FALSE(escapePressed);
        EXPECT_EQ(mouseButtons, 0);
        if (press.leaves) {
            EXPECT_EQ(screenElapsed, 0u);
        }
        session.Send(WM_LBUTTONUP);
        session.Send(WM_RBUTTONUP);
    }
}

TEST_F(IntroOutroTest, CreditsRiseOnePixelEveryTwentyMilliseconds) {
    // At 13360 ms the scroll is 668 pixels: the title is at y 100 and its byline at y 160.
    ShowAt(Screen::Outro, 13360);
    EXPECT_TRUE(TopLeftIs(393, 100, GlyphLabel('P')));
    EXPECT_EQ(session.At(393 + kTestGlyphAdvance, 100), GlyphLabel('L'));
    EXPECT_TRUE(TopLeftIs(294, 160, GlyphLabel('A')));
    // Three blanks between the words of "CODE   TORVANDEL" (y 450).
    EXPECT_EQ(session.At(368 + 7 * kTestGlyphAdvance, 450), GlyphLabel('T'));

    // "PLONKA!" (y 1050) is just below the screen at 21000 ms and one row inside at 21020 ms.
    ShowAt(Screen::Outro, 21000);
    EXPECT_EQ(session.At(427, 767), "backgr");
    ShowAt(Screen::Outro, 21020);
    EXPECT_EQ(session.At(427, 767), GlyphLabel('P'));
}

TEST_F(IntroOutroTest, TheFirstCreditsStartBelowTheScreen) {
    ShowAt(Screen::Outro, 0);
    for (std::int32_t y = 0; y < 768; y += 8) {
        EXPECT_EQ(session.At(393, y), "backgr") << y;
    }
}

TEST_F(IntroOutroTest, KeysAndClicksInTheCreditsAskTheProgramToEnd) {
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.what);
        quitRequested = false;
        ShowAt(Screen::Outro, 20);
        EXPECT_FALSE(quitRequested);
        session.Send(press.message, press.key);
        session.Frame(20);
        EXPECT_EQ(quitRequested, press.leaves);
        EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Outro));
        session.Send(WM_LBUTTONUP);
        session.Send(WM_RBUTTONUP);
    }
}

} // namespace
