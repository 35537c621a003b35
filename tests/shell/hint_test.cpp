// The hint in the running shell: H through the window procedure, the busy pointer, the marks on
// the board, following them with clicks, a click that cancels a search, and the no-way panel.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/board_geometry.h"
#include "game/puzzle/game_variables.h"
#include "game/puzzle/headless_play.h"
#include "game/puzzle/hint.h"
#include "game/puzzle/puzzle_update.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"
#include "tests/shell/test_levels.h"

namespace {

constexpr WPARAM kKeyH = 'H';

class HintShellTest : public ::testing::Test {
  protected:
    // The three-stone level with the given moves, started from the chooser; the mouse rests
    // away from the board.
    void Play(std::uint8_t moves) {
        WriteThreeStoneLevel(session.Folder().Path(), 1, moves);
        SwitchScreen(Screen::InGame);
        session.ClickFrame(470, 420);
        ASSERT_EQ(puzzlePhase, PhasePick);
        session.MouseTo(600, 200);
        session.Frame();
    }

    ShellSession session;
};

TEST_F(HintShellTest, HMarksTheNextMoveAndFollowingItWithClicksSolvesTheLevel) {
    Play(1);
    session.Key(kKeyH);
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::Searching);
    EXPECT_EQ(session.At(600, 200), "wait#0");
    session.Frame();
    session.Frame();
    ASSERT_EQ(CurrentHintState(), HintState::Shown);
    EXPECT_EQ(session.At(600, 200), "gamecursor#0");
    // The stone at (6, 11) joins the two at (2, 11) and (3, 11) from (4, 11).
    const HintMove hint = ShownHint();
    EXPECT_EQ(hint.move.column, 6);
    EXPECT_EQ(hint.move.row, 11);
    EXPECT_EQ(hint.restColumn, 4);
    EXPECT_EQ(hint.restRow, 11);
    EXPECT_EQ(session.At(CellLeft(6) + 1, CellTop(11) + 1), "hollowgreen#0");
    EXPECT_EQ(session.At(CellLeft(4) + 1, CellTop(11) + 1), "hollowgreen#0");

    session.ClickFrame(CellLeft(6) + 30, CellTop(11) + 30);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::None);
    // The held piece's top-left corner at 60g - 36 names goal column g.
    session.ClickFrame(CellLeft(hint.move.goalColumn), 300);
    for (int i = 0; i < 200 && puzzlePhase != PhaseSolved; ++i) {
        session.Frame();
    }
    EXPECT_EQ(puzzlePhase, PhaseSolved);
    EXPECT_EQ(board.moves, 0);
}

// What a session shows and holds after a click on the stone at (6, 11), with or without an H
// pressed the frame before.
struct Outcome {
    PuzzleSnapshot puzzle;
    std::int32_t mouseButtons;
    std::vector<std::uint8_t> picture;
    std::string log;
};

Outcome ClickOnAStone(bool askHint) {
    Outcome outcome{};
    {
        ShellSession session;
        WriteThreeStoneLevel(session.Folder().Path(), 1, 1);
        SwitchScreen(Screen::InGame);
        session.ClickFrame(470, 420);
        session.MouseTo(600, 200);
        if (askHint) {
            session.Key(kKeyH);
        }
        session.Frame();
        EXPECT_EQ(CurrentHintState(), askHint ? HintState::Searching : HintState::None);
        session.ClickFrame(CellLeft(6) + 30, CellTop(11) + 30);
        EXPECT_EQ(CurrentHintState(), HintState::None);
        session.Frame();
        outcome.puzzle = TakePuzzleSnapshot();
        outcome.mouseButtons = mouseButtons;
        outcome.picture = session.Presenter().LastFrame().bytes;
        SwitchScreen(Screen::Menu);
        outcome.log = session.Log();
    }
    return outcome;
}

TEST(HintShellCancel, AClickWhileSearchingLeavesTheGameAsIfNoHintHadBeenAsked) {
    const Outcome withHint = ClickOnAStone(true);
    const Outcome without = ClickOnAStone(false);
    EXPECT_EQ(withHint.puzzle.phase, PhaseCarry);
    EXPECT_EQ(std::memcmp(&withHint.puzzle, &without.puzzle, sizeof withHint.puzzle), 0);
    EXPECT_EQ(withHint.mouseButtons, without.mouseButtons);
    EXPECT_TRUE(withHint.picture == without.picture);
    EXPECT_EQ(withHint.log, without.log);
}

TEST_F(HintShellTest, WithNoMovesLeftAPanelNamesUndoAndRestartUntilTheNextClick) {
    Play(0);
    session.Key(kKeyH);
    session.Frame();
    session.Frame();
    ASSERT_EQ(CurrentHintState(), HintState::NoWay);
    session.Frame();
    EXPECT_EQ(session.At(192, 230), "kasten#0");
    EXPECT_EQ(session.At(192 + 19 * 32, 230 + 8 * 32), "kasten#8");
    EXPECT_EQ(session.TextAt(368, 328), "NO WAY LEFT.");
    EXPECT_EQ(session.TextAt(260, 388), "PRESS UNDO OR RESTART.");
    EXPECT_EQ(session.At(600, 200), "gamecursor#0");

    // The click only closes the panel: the restart button under it does nothing.
    session.ClickFrame(880, 676);
    EXPECT_EQ(CurrentHintState(), HintState::None);
    EXPECT_EQ(puzzlePhase, PhasePick);
    session.Frame();
    EXPECT_NE(session.At(192, 230), "kasten#0");
}

} // namespace
