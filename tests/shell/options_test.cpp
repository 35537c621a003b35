// The options screen: the speed slider and its clamp, the ready button, speed.cfg, and the
// flying stones' movement.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/flying_stone.h"
#include "game/shell/objects.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

constexpr const char* kSpeedFileTail = "\n\n//Use a Number between 175 and 1279";

class OptionsTest : public ::testing::Test {
  protected:
    // Enters the options screen afresh with this speed.cfg (null: none). Leaving the screen
    // first keeps its own write of speed.cfg from replacing the file.
    void Enter(const char* speedFile = nullptr) {
        SwitchScreen(Screen::Menu);
        std::filesystem::remove(session.Folder().Path() / "speed.cfg");
        if (speedFile != nullptr) {
            std::ofstream(session.Folder().Path() / "speed.cfg") << speedFile;
        }
        SwitchScreen(Screen::Options);
    }

    // Left button down at (x, y) for one frame; returns the speed after it.
    std::uint32_t DragAt(std::int32_t x, std::int32_t y) {
        session.ClickFrame(x, y);
        return gameSpeed;
    }

    ShellSession session;
};

TEST_F(OptionsTest, SliderSetsThreeSpeedUnitsPerPixelInsideItsBounds) {
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::uint32_t speed;
    };
    const Case cases[] = {
        {500, 415, 691}, {500, 477, 691},  {500, 414, 500},  {500, 478, 500},
        {283, 450, 175}, {741, 450, 1279}, {282, 450, 500},  {742, 450, 500},
        {328, 450, 175}, {329, 450, 178},  {696, 450, 1279}, {695, 450, 1276},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        Enter();
        EXPECT_EQ(DragAt(c.x, c.y), c.speed);
    }
}

TEST_F(OptionsTest, KnobFollowsTheSpeedOneFrameLater) {
    Enter();
    session.Frame();
    EXPECT_EQ(session.At(420, 414), "speed2#0"); // (500 - 175) / 3 + 312
    session.MouseTo(500, 450);
    session.LeftDown();
    session.Frame();
    EXPECT_EQ(gameSpeed, 691u);
    EXPECT_EQ(session.At(420, 414), "speed2#0");
    session.Frame();
    EXPECT_EQ(session.At(484, 414), "speed2#0");
    EXPECT_NE(session.At(483, 414), "speed2#0");
}

TEST_F(OptionsTest, BothButtonsDoNotMoveTheSlider) {
    Enter();
    session.MouseTo(500, 450);
    session.RightDown();
    session.LeftDown();
    session.Frame();
    EXPECT_EQ(gameSpeed, 500u);
}

TEST_F(OptionsTest, SpeedReadFromFileIsInRangeAfterTheFirstFrame) {
    struct Case {
        const char* file;
        std::uint32_t speed;
    };
    const Case cases[] = {{"1279", 1279},
                          {"1300", 1279},
                          {"-5", 1279},
                          {"0", 175},
                          {"175\n\n//Use a Number", 175},
                          {"800 and more", 800},
                          {"fast", 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Enter(c.file);
        session.Frame();
        EXPECT_EQ(gameSpeed, c.speed);
    }
}

TEST_F(OptionsTest, ReadyButtonReturnsToTheMenuAndWritesTheSpeed) {
    Enter();
    DragAt(500, 450);
    session.MouseTo(453, 481);
    session.Frame();
    EXPECT_EQ(session.At(452, 480), "ready#1");
    session.MouseTo(452, 481);
    session.Frame();
    EXPECT_EQ(session.At(452, 480), "ready#0");
    session.ClickFrame(571, 539);
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(session.Folder().Read("speed.cfg"), std::string("691") + kSpeedFileTail);
}

TEST_F(OptionsTest, LeavingUntouchedRewritesTheSpeedRead) {
    const struct {
        const char* file; // null: no speed.cfg
        const char* written;
    } cases[] = {{"1300\n", "1279"}, {"not a number", "500"}, {nullptr, "500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        gameSpeed = 900; // whatever an earlier screen left
        Enter(c.file);
        session.Frame();
        SwitchScreen(Screen::Menu);
        EXPECT_EQ(session.Folder().Read("speed.cfg"), c.written + std::string(kSpeedFileTail));
    }
}

TEST_F(OptionsTest, WallIsOpaqueAndStonesPanelAndTextsAreKeyed) {
    Enter();
    session.MouseTo(1000, 10);
    session.Frame();
    // Tile (2, 2) at (92, 114), row 2 is frame 0; its last pixel is the key colour, drawn
    // as it is because the wall is drawn without colour key.
    EXPECT_EQ(session.At(92, 114), "steine#0");
    EXPECT_EQ(session.At(151, 173), "?");
    EXPECT_EQ(session.At(92, 174), "steine#1");
    // Panel corners and title.
    EXPECT_EQ(session.At(128, 192), "kasten#0");
    EXPECT_EQ(session.At(864, 544), "kasten#8");
    EXPECT_EQ(session.At(397, 260), GlyphLabel('G'));
    EXPECT_EQ(session.At(265, 360), GlyphLabel('F'));
    EXPECT_EQ(session.At(653, 360), GlyphLabel('S'));
    EXPECT_EQ(session.At(262, 414), "speed#0");
    // The key pixel of the panel's corner tile shows the wall behind it.
    EXPECT_EQ(session.At(128 + 31, 192 + 31).rfind("steine#", 0), 0u);
}

TEST(FlyingStoneTest, ResetDrawsFrameDirectionAndStartInTheirRanges) {
    for (int i = 0; i < 2000; ++i) {
        FlyingStone stone{};
        stone.Reset();
        ASSERT_GE(stone.frame, 4);
        ASSERT_LE(stone.frame, 19);
        ASSERT_TRUE(stone.direction == 0 || stone.direction == 1);
        ASSERT_GE(stone.position, 109000);
        ASSERT_LE(stone.position, 141767);
    }
}

TEST(FlyingStoneTest, AdvancesByTheGameSpeedAndComesBackWhenDone) {
    gameSpeed = 500;
    FlyingStone left{100000, 1, 7};
    EXPECT_EQ(left.ScreenX(20), 99200 / 100 - 60); // 8 pixels per 20 ms frame at 500
    FlyingStone right{100000, 0, 7};
    EXPECT_EQ(right.ScreenX(20), 1024 - 99200 / 100);
    EXPECT_EQ(right.GetFrame(), 7);

    gameSpeed = 1279;
    FlyingStone slow{1000, 0, 5};
    slow.Advance(20); // 312.7 hundredths, the fraction is lost
    EXPECT_EQ(slow.position, 1000 - 312);

    gameSpeed = 175;
    FlyingStone done{100, 1, 5};
    done.Advance(1); // 114 hundredths: past the end, a new stone starts
    EXPECT_GE(done.position, 109000);
    gameSpeed = 0;
}

TEST(FlyingStoneTest, LongFramesNeverWrapTheStoneBackOnScreen) {
    // A frame of almost 50 days with the fastest speed a file can ask for before the clamp.
    gameSpeed = 1;
    FlyingStone stone{141767, 1, 5};
    stone.Advance(0xFFFFFFF0u / 20000u);
    EXPECT_GE(stone.position, 109000);
    EXPECT_LE(stone.position, 141767);
    gameSpeed = 0;
}

} // namespace
