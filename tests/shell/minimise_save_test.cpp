// A minimised window writes what leaving its screen would, and stays: the progress reached in a
// level of the set, the speed on the options screen, nothing for a custom level.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/custom_start.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"
#include "tests/shell/test_levels.h"

namespace {

class MinimiseSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int level = 1; level <= 3; ++level) {
            WriteThreeStoneLevel(session.Folder().Path(), level, 7);
        }
    }
    void TearDown() override { EndCustomLevel(); }

    // The three stones' level solved by its one move; a click leads on to the next level.
    void SolveThreeStones() {
        session.ClickFrame(354, 654);
        session.MouseTo(204, 300);
        session.Frame();
        session.ClickFrame(204, 300);
        for (int i = 0; i < 400 && puzzlePhase != PhaseSolved; ++i) {
            session.Frame();
        }
        ASSERT_EQ(puzzlePhase, PhaseSolved);
        session.ClickFrame(600, 600);
    }

    void Minimise() {
        session.Send(WM_SIZE, SIZE_MINIMIZED);
        session.Send(WM_SIZE, SIZE_RESTORED);
    }

    // The level the progress file holds, 0 without one.
    std::int32_t StoredProgress() {
        if (!session.Folder().Exists("levels/00.lvl")) {
            return 0;
        }
        const std::int32_t kept = highestLevel;
        ReadProgressFile();
        return std::exchange(highestLevel, kept);
    }

    ShellSession session;
};

TEST_F(MinimiseSaveTest, InALevelTheHighestLevelReachedIsWrittenAndTheLevelGoesOn) {
    SwitchScreen(Screen::InGame);
    session.ClickFrame(470, 420); // the chooser's PLAY
    SolveThreeStones();
    SolveThreeStones();
    ASSERT_EQ(currentLevel, 3);
    ASSERT_EQ(StoredProgress(), 0) << "nothing is written before the screen is left";
    Minimise();
    EXPECT_EQ(StoredProgress(), 3);
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::InGame));
    EXPECT_EQ(currentLevel, 3);
    EXPECT_EQ(puzzlePhase, PhasePick);
}

TEST_F(MinimiseSaveTest, OnTheOptionsTheSpeedSetIsWritten) {
    SwitchScreen(Screen::Options);
    session.Frame();
    gameSpeed = 900;
    ASSERT_FALSE(session.Folder().Exists("speed.cfg"));
    Minimise();
    EXPECT_EQ(session.Folder().Read("speed.cfg").substr(0, 4), "900\n");
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Options));
    EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
}

TEST_F(MinimiseSaveTest, OtherScreensAndACustomLevelWriteNothing) {
    SwitchScreen(Screen::Intro);
    Minimise();
    SwitchScreen(Screen::Menu);
    Minimise();
    // Two stones on a floor, one move apart.
    CustomLevel custom;
    custom.kind = CustomLevelKind::Given;
    custom.cells.fill(CellWall);
    for (std::size_t column = 2; column <= 10; ++column) {
        custom.cells[12 * 10 + column - 1] = CellEmpty;
    }
    custom.cells[12 * 10 + 1] = CellFirstStone;
    custom.cells[12 * 10 + 5] = CellFirstStone;
    custom.moves = 1;
    SelectCustomLevel(custom);
    SwitchScreen(Screen::InGame);
    ASSERT_EQ(currentLevel, kCustomLevel);
    highestLevel = 5;
    Minimise();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::InGame));
    EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
    EXPECT_FALSE(session.Folder().Exists("speed.cfg"));
}

} // namespace
