// Level 1 solved with a gamepad alone: a virtual pad plugged into the real SDL host (its dummy
// video driver), its buttons, D-pad and stick reaching the game as key messages, held directions
// repeated by the platform.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/levels/level_source_file.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/screen_switch.h"
#include "tests/platform/host/sdl/virtual_pad.h"
#include "tests/shell/shell_session.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr std::uint32_t kFrameTime = 20;

class GamepadSolveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(session.Window(), nullptr) << SDL_GetError();
        ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    }

    // Runs frames, each after the messages waiting for it, as the message loop does.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session.DispatchMessages();
            session.Frame(kFrameTime);
        }
    }
    void Tap(SDL_GameControllerButton button) {
        pad.Button(button, true);
        Frames(1);
        pad.Button(button, false);
        Frames(1);
    }
    // Pushes the left stick all the way one way for a frame and lets it come back.
    void Flick(SDL_GameControllerAxis axis, Sint16 value) {
        pad.Axis(axis, value);
        Frames(1);
        pad.Axis(axis, 0);
        Frames(1);
    }
    // Holds a button or the stick for a second: long enough for its repeats to cross the field.
    void HoldButton(SDL_GameControllerButton button) {
        pad.Button(button, true);
        Frames(1000 / kFrameTime);
        pad.Button(button, false);
        Frames(1);
    }
    void HoldStick(SDL_GameControllerAxis axis, Sint16 value) {
        pad.Axis(axis, value);
        Frames(1000 / kFrameTime);
        pad.Axis(axis, 0);
        Frames(1);
    }
    // Frames until the pieces have come to rest.
    void Settle() {
        for (int i = 0; i < 500 && puzzlePhase != PhasePick && puzzlePhase != PhaseSolved; ++i) {
            Frames(1);
        }
    }

    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv windowed{"PLONKA_WINDOWED", "1"};
    // The dummy driver gives no window the keyboard's focus, and SDL drops a pad's events while
    // none has it.
    ScopedEnv background{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
    ShellSession session{SessionOptions{.onScreen = true}};
    VirtualPad pad;
};

TEST_F(GamepadSolveTest, LevelOneFromTheIntroByPadAlone) {
    LevelSource level;
    std::vector<LevelDiagnostic> errors;
    ASSERT_TRUE(
        ReadLevelSourceFile(std::string(PLONKA_LEVEL_SOURCE_DIR) + "/01.txt", level, errors));
    ASSERT_EQ(level.solution, (std::vector<PuzzleMove>{{4, 9, 8}}));
    const std::vector<std::string> rows = level.Rows();
    ASSERT_EQ(rows.size(), 12u);
    std::string_view rowViews[12];
    for (std::size_t row = 0; row < 12; ++row) {
        rowViews[row] = rows[row];
    }
    WriteLevel(session.Folder().Path(), 1, rowViews, static_cast<std::uint8_t>(level.moves));

    SwitchScreen(Screen::Intro);
    Frames(1);
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(currentScreen, static_cast<std::int32_t>(Screen::InGame));
    ASSERT_EQ(puzzlePhase, PhaseChooseLevel);
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(currentLevel, 1);

    // From anywhere to column 1, row 1 by the repeats of a held D-pad and stick, then to the
    // piece at (4, 9) one step at a time.
    HoldButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    HoldStick(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(keyCursor.column, 1);
    EXPECT_EQ(keyCursor.row, 1);
    for (int step = 1; step < 4; ++step) {
        Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    }
    for (int step = 1; step < 9; ++step) {
        Flick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    }
    EXPECT_EQ(keyCursor.column, 4);
    EXPECT_EQ(keyCursor.row, 9);
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    for (int column = 4; column < 8; ++column) {
        Flick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    }
    EXPECT_EQ(keyCursor.goal, 8);
    Tap(SDL_CONTROLLER_BUTTON_A);
    Settle();
    EXPECT_EQ(puzzlePhase, PhaseSolved);
}

} // namespace
