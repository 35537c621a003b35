// Screen switching: log lines, resource sets, screen preparation, the frame clock, lost
// surfaces, minimising, and the display start-up with its colour depths.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/shell/display_setup.h"
#include "game/shell/frame_tick.h"
#include "game/shell/objects.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/window_testing.h"
#include "tests/shell/shell_session.h"
#include "tests/shell/test_levels.h"

namespace {

// Every test starts with levels 1 and 2 on disk and a session whose display is already up.
class ScreenSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Level 2 gets 6 where level 1 gets 5, which board.moves later tells apart (5 vs 6).
        WriteThreeStoneLevel(session.Folder().Path(), 1, 5);
        WriteThreeStoneLevel(session.Folder().Path(), 2, 6);
    }

    // The log text written since the last call.
    std::string NewLog() {
        const std::string log = session.Log();
        // logSeen_ is the length already returned, so the first call returns the whole log and
        // later calls return only what was added.
        const std::string added = log.substr(logSeen_);
        logSeen_ = log.size();
        return added;
    }

    // Hands every waiting message to the window procedure.
    void DispatchWaiting() {
        MSG message{};
        // PM_REMOVE takes each message off the queue, so the loop ends once none is waiting.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }

    ShellSession session;
    std::size_t logSeen_ = 0;
};

TEST_F(ScreenSwitchTest, EverySwitchLogsOneLineInOrder) {
    // Only the display line has been written before any switch.
    EXPECT_EQ(NewLog(), "1024x768x32 initialized...\n");
    const Screen flow[] = {Screen::Intro,   Screen::Menu, Screen::InGame, Screen::Menu,
                           Screen::Options, Screen::Menu, Screen::Outro};
    for (Screen screen : flow) {
        SwitchScreen(screen);
        session.Frame();
    }
    EXPECT_EQ(NewLog(), " --- INTRO ---\n --- MENU ---\n --- INGAME ---\n --- MENU ---\n"
                        " --- OPTIONS ---\n --- MENU ---\n --- OUTRO ---\n");
}

TEST_F(ScreenSwitchTest, EscapeDoesNothingOnTheOptionsAndInGameScreens) {
    struct Case {
        Screen screen;
        std::int32_t phase; // in-game: the phase to press Escape in
    };
    // 100 is the phase on entering a level, and 1 the phase after the chooser's play button, as
    // other tests show.
    const Case cases[] = {{Screen::Options, 0}, {Screen::InGame, 100}, {Screen::InGame, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.screen) << " " << c.phase);
        SwitchScreen(c.screen);
        session.Frame();
        if (c.screen == Screen::InGame) {
            puzzlePhase = c.phase;
        }
        // Kept so the test can see that Escape changed no setting.
        const std::uint32_t speed = gameSpeed;
        NewLog();
        session.Key(VK_ESCAPE);
        for (int frame = 0; frame < 3; ++frame) {
            session.Frame();
        }
        EXPECT_EQ(currentScreen, static_cast<std::int32_t>(c.screen));
        EXPECT_FALSE(quitRequested);
        EXPECT_EQ(NewLog(), "");
        EXPECT_EQ(gameSpeed, speed);
        if (c.screen == Screen::InGame) {
            EXPECT_EQ(puzzlePhase, c.phase);
        }
        MSG message{};
        // No message is left queued either, not even one posted in answer to Escape.
        EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    }
}

TEST_F(ScreenSwitchTest, CursorSlotHoldsTheFileOfEachScreen) {
    // The cursor stays at (1000, 10), so each switch must load the cursor picture that the screen
    // draws there.
    session.MouseTo(1000, 10);
    const struct {
        Screen screen;
        const char* cursor;
    } cases[] = {{Screen::Menu, "cursor#0"},
                 {Screen::InGame, "gamecursor#0"},
                 {Screen::Menu, "cursor#0"},
                 {Screen::Options, "cursor#0"}};
    for (const auto& c : cases) {
        SwitchScreen(c.screen);
        session.Frame();
        EXPECT_EQ(session.At(1000, 10), c.cursor);
    }
}

TEST_F(ScreenSwitchTest, InGameResumesAtTheHighestLevelReached) {
    SwitchScreen(Screen::InGame);
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(board.moves, 5);
    EXPECT_EQ(puzzlePhase, 100);
    EXPECT_EQ(puzzleSelection, -1);
    EXPECT_EQ(gameSpeed, 500u);

    // Raising highestLevel by hand makes the progress file written on leaving record level 2.
    highestLevel = 2;
    SwitchScreen(Screen::Menu); // leaving writes the progress file
    highestLevel = 0;
    // speed.cfg is read again on entering, so 900 replaces the 500 seen on the first entry.
    std::ofstream(session.Folder().Path() / "speed.cfg") << "900\n";
    SwitchScreen(Screen::InGame);
    EXPECT_EQ(highestLevel, 2);
    EXPECT_EQ(currentLevel, 2);
    EXPECT_EQ(board.moves, 6);
    EXPECT_EQ(gameSpeed, 900u);
}

TEST_F(ScreenSwitchTest, NewScreenStartsItsClockAndSeesNoHeldButton) {
    SwitchScreen(Screen::Menu);
    session.MouseTo(300, 500);
    session.LeftDown();
    // A 35 ms frame with the button held over (300, 500) switches to the options within that
    // frame.
    session.Frame(35);
    ASSERT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Options));
    // The new screen's clock starts at 0; the 35 ms belong to the menu.
    EXPECT_EQ(screenElapsed, 0u);
    EXPECT_EQ(mouseButtons, 0);
    session.Frame(17);
    EXPECT_EQ(screenElapsed, 17u);
    EXPECT_EQ(gameSpeed, 500u); // the still-held button moves no slider
    session.LeftUp();
    session.LeftDown();
    // Only a fresh press after the release is counted.
    EXPECT_EQ(mouseButtons, 1);
}

TEST_F(ScreenSwitchTest, BeforeTheFirstSwitchFramesOnlyFlip) {
    const std::uint64_t before = session.Presenter().FrameCount();
    session.Frame();
    EXPECT_EQ(session.Presenter().FrameCount(), before + 1);
    // With no screen entered, leaving and restoring save nothing and log nothing.
    LeaveScreen();
    RestoreAllSurfaces();
    EXPECT_FALSE(session.Folder().Exists("speed.cfg"));
    EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
    EXPECT_EQ(NewLog(), "1024x768x32 initialized...\n");
}

TEST_F(ScreenSwitchTest, TickCountWrapGivesASmallFrameTime) {
    // The 32-bit tick wraps between these two clocks: 0x10 - 0xFFFFFFF0 in unsigned arithmetic is
    // 0x20, so the frame counts 32 ms.
    session.SetClock(0xFFFFFFF0u);
    SwitchScreen(Screen::Intro);
    session.SetClock(0x10);
    FrameTick();
    EXPECT_EQ(screenElapsed, 0x20u);
}

TEST_F(ScreenSwitchTest, LostSurfacesAreRestoredAndReloadedOnEveryScreen) {
    struct Case {
        Screen screen;
        std::int32_t x;
        std::int32_t y;
        const char* label;
    };
    const Case cases[] = {
        {Screen::Intro, 116, 100, "qzb#0"},     {Screen::Menu, 80, 340, "mbuttons#0"},
        {Screen::InGame, 288, 272, "kasten#0"}, {Screen::Options, 262, 414, "speed#0"},
        {Screen::Outro, 0, 0, "backgr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        SwitchScreen(c.screen);
        // The intro is given 5000 ms before its picture at (116, 100) is checked; the other
        // screens need one ordinary frame.
        session.Frame(c.screen == Screen::Intro ? 5000 : 20);
        ASSERT_EQ(session.At(c.x, c.y), c.label);
        const std::uint64_t shown = session.Presenter().FrameCount();
        LoseAllSurfaces();
        session.Frame(); // the flip reports the loss and the surfaces come back
        // The frame that meets the loss presents nothing. The next frame presents again, with the
        // same picture.
        EXPECT_EQ(session.Presenter().FrameCount(), shown);
        session.Frame();
        EXPECT_EQ(session.Presenter().FrameCount(), shown + 1);
        EXPECT_EQ(session.At(c.x, c.y), c.label);
    }
}

TEST_F(ScreenSwitchTest, EveryScreenPaintsEveryPixelOfEveryFrame) {
    // The flip hands back a buffer of a colour no fixture picture has, so a pixel that a screen
    // leaves unpainted shows it.
    constexpr std::uint32_t kUnpainted = 0x00010203u;
    SetFlipFillColour(kUnpainted);
    struct Case {
        Screen screen;
        std::uint32_t firstFrame;
    };
    // The intro is checked twice: at its first 20 ms and again after 5000 ms.
    const Case cases[] = {
        {Screen::Intro, 20},  {Screen::Intro, 5000}, {Screen::Menu, 20},
        {Screen::InGame, 20}, {Screen::Options, 20}, {Screen::Outro, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        SwitchScreen(c.screen);
        session.Frame(c.firstFrame);
        // Three frames each, so a pixel painted only on a screen's first frame would still be
        // caught.
        for (int frame = 0; frame < 3; ++frame) {
            session.Frame();
            const HeadlessPresenter& shown = session.Presenter();
            int unpainted = 0;
            for (std::uint32_t y = 0; y < 768; ++y) {
                for (std::uint32_t x = 0; x < 1024; ++x) {
                    unpainted += shown.PixelAt(x, y) == kUnpainted ? 1 : 0;
                }
            }
            EXPECT_EQ(unpainted, 0) << "frame " << frame;
        }
    }
}

TEST_F(ScreenSwitchTest, MinimisedTimeIsNotFrameTime) {
    SwitchScreen(Screen::Intro);
    session.Frame(1000);
    // Dispatching hands the minimise to the window procedure, which clears appActive.
    SimulateWindowMinimized(session.Window(), true);
    DispatchWaiting();
    EXPECT_FALSE(appActive);
    // A minute passes while minimised.
    session.SetClock(session.Clock() + 60000);
    SimulateWindowMinimized(session.Window(), false);
    DispatchWaiting();
    EXPECT_TRUE(appActive);
    session.Frame(20);
    // 1000 + 20: the 60000 ms spent minimised are not counted as frame time.
    EXPECT_EQ(screenElapsed, 1020u);
    // Minimising took the surfaces; the next picture is whole again.
    session.Frame(20);
    EXPECT_EQ(session.At(0, 0), "backgr");
}

TEST_F(ScreenSwitchTest, VideoSettingChoosesTheDepthsToTry) {
    struct Case {
        const char* file; // null: no file
        const char* log;
        std::uint32_t bits;
    };
    // Only 16, surrounding spaces allowed, chooses 16 bits. 32, 24, letters, empty, 160, a number
    // beyond any integer and no file all give 32.
    const Case cases[] = {
        {"16", "1024x768x16 initialized...\n", 16},
        {" 16\n", "1024x768x16 initialized...\n", 16},
        {"32", "1024x768x32 initialized...\n", 32},
        {"24", "1024x768x32 initialized...\n", 32},
        {"letters", "1024x768x32 initialized...\n", 32},
        {"", "1024x768x32 initialized...\n", 32},
        {"160", "1024x768x32 initialized...\n", 32},
        {"99999999999999999999", "1024x768x32 initialized...\n", 32},
        {nullptr, "1024x768x32 initialized...\n", 32},
    };
    NewLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file == nullptr ? "(none)" : c.file);
        // The display is shut down each round so that InitDisplay reads vid.cfg again.
        ShutdownDisplay();
        std::filesystem::remove(session.Folder().Path() / "gfx" / "vid.cfg");
        if (c.file != nullptr) {
            std::ofstream(session.Folder().Path() / "gfx" / "vid.cfg") << c.file;
        }
        EXPECT_EQ(InitDisplay(GetModuleHandleA(nullptr)), 0);
        EXPECT_EQ(NewLog(), c.log);
        SwitchScreen(Screen::Menu);
        session.Frame();
        EXPECT_EQ(session.Presenter().LastFrame().bitsPerPixel, c.bits);
        EXPECT_EQ(session.At(80, 340), "mbuttons#0");
        LeaveScreen();
        currentScreen = 0;
        NewLog();
    }
}

TEST_F(ScreenSwitchTest, ThirtyTwoBitsFailingFallsBackToSixteen) {
    NewLog();
    ShutdownDisplay();
    // Only 32 bits is refused, so the second attempt at 16 succeeds.
    SetDisplayModeUnavailable(32);
    EXPECT_EQ(InitDisplay(GetModuleHandleA(nullptr)), 0);
    EXPECT_EQ(NewLog(), "1024x768x32 failed...\n1024x768x16 initialized...\n");
    SwitchScreen(Screen::Menu);
    session.Frame();
    EXPECT_EQ(session.Presenter().LastFrame().bitsPerPixel, 16u);
}

TEST_F(ScreenSwitchTest, NeitherDepthGivesTheLastFailureCode) {
    NewLog();
    ShutdownDisplay();
    SetDisplayModeUnavailable(32);
    SetDisplayModeUnavailable(16);
    // With both depths refused, InitDisplay returns the failure code of its last attempt.
    EXPECT_EQ(InitDisplay(GetModuleHandleA(nullptr)), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(NewLog(), "1024x768x32 failed...\n1024x768x16 failed...\n"
                        "Error!!! This videocard is not supported\n");
    // Frames on the closed display draw nothing and do no harm.
    SwitchScreen(Screen::Intro);
    session.Frame();
    session.Frame();
}

TEST(ScreenSwitch16BitTest, PicturesAndTextReadTheSameAtSixteenBits) {
    // The session starts at 16 bits, so every picture and glyph is drawn at that depth.
    ShellSession session({ArtSize::Test, 16});
    WriteThreeStoneLevel(session.Folder().Path(), 1, 7);
    SwitchScreen(Screen::InGame);
    session.MouseTo(470, 420);
    session.Frame();
    session.Frame();
    ASSERT_EQ(session.Presenter().LastFrame().bitsPerPixel, 16u);
    EXPECT_EQ(session.At(0, 0), "gameback");
    EXPECT_EQ(session.At(462, 410), "levelbuttons#3");
    EXPECT_EQ(session.At(866, 427), GlyphLabel('0'));
    // The digits 0 and 7, one glyph advance apart, show the 7 given when the level was written.
    EXPECT_EQ(session.At(866 + kTestGlyphAdvance, 427), GlyphLabel('7'));
    EXPECT_EQ(session.At(84, 624), "steine#5");
}

} // namespace
