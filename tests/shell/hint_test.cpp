// The hint in the running shell: H through the window procedure, the busy pointer, the marks on
// the board (under the pieces, kept while the hinted piece is carried), following them with
// clicks, a click that cancels a search, the no-way panel and the unasked no-moves panel.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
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
    // Marks one pixel larger than a cell: the stone's keyed bottom-right pixel shows what lies
    // under it.
    WriteSheetWithFrameSize(session.Folder().Path(), "hollowgreen", kCellSize + 1, kCellSize + 1);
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
    // The piece's mark lies under the stone, which stays whole; the resting place is marked.
    const auto expectMarks = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(session.At(CellLeft(6) + 1, CellTop(11) + 1), "steine#5");
        EXPECT_EQ(session.At(CellLeft(6) + 59, CellTop(11) + 59), "hollowgreen#1");
        EXPECT_EQ(session.At(CellLeft(4) + 1, CellTop(11) + 1), "hollowgreen#1");
    };
    expectMarks("picking");

    // Carried, the hinted piece keeps both marks, beside the resting place of where it is held.
    session.ClickFrame(CellLeft(6) + 30, CellTop(11) + 30);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    session.MouseTo(CellLeft(9), 300);
    session.Frame();
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::Shown);
    EXPECT_EQ(session.At(CellLeft(9) + 1, CellTop(11) + 1), "hollowgreen#0");
    expectMarks("carrying");
    // Put back, it is still the move to make.
    session.RightDown();
    session.Frame();
    session.RightUp();
    ASSERT_EQ(puzzlePhase, PhasePick);
    session.MouseTo(600, 200);
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::Shown);
    expectMarks("put back");

    // Dropped, the move is under way and the marks go.
    session.ClickFrame(CellLeft(6) + 30, CellTop(11) + 30);
    session.ClickFrame(CellLeft(hint.move.goalColumn), 300);
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::None);
    EXPECT_NE(session.At(CellLeft(4) + 1, CellTop(11) + 1), "hollowgreen#1");
    for (int i = 0; i < 200 && puzzlePhase != PhaseSolved; ++i) {
        session.Frame();
    }
    EXPECT_EQ(puzzlePhase, PhaseSolved);
    EXPECT_EQ(board.moves, 0);
}

TEST_F(HintShellTest, CarryingAnotherPieceForgetsTheHint) {
    Play(1);
    session.Key(kKeyH);
    for (int i = 0; i < 3; ++i) {
        session.Frame();
    }
    ASSERT_EQ(CurrentHintState(), HintState::Shown);
    session.ClickFrame(CellLeft(2) + 30, CellTop(11) + 30);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::None);
    EXPECT_NE(session.At(CellLeft(4) + 1, CellTop(11) + 1), "hollowgreen#1");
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
    EXPECT_TRUE(withHint.puzzle == without.puzzle);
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

    // A click on MENU only closes the panel.
    session.ClickFrame(kMenuHit.left + 10, kMenuHit.top + 10);
    EXPECT_EQ(CurrentHintState(), HintState::None);
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::InGame));
    session.Frame();
    EXPECT_NE(session.At(192, 230), "kasten#0");
}

// Sends the stone at (from, 11) toward column to, lets the board settle and shows the first frame
// after it.
void MoveOnTheFloor(ShellSession& session, std::int32_t from, std::int32_t to) {
    session.ClickFrame(CellLeft(from) + 30, CellTop(11) + 30);
    session.ClickFrame(CellLeft(to), 300);
    for (int i = 0; i < 200 && puzzlePhase != PhasePick; ++i) {
        session.Frame();
    }
    ASSERT_EQ(puzzlePhase, PhasePick);
    session.MouseTo(600, 200);
    session.Frame();
}

// Sends the stone at (6, 11) toward column 9, which solves nothing.
void MoveWithoutSolving(ShellSession& session) {
    MoveOnTheFloor(session, 6, 9);
}

TEST_F(HintShellTest, AMoveLeavingStonesAndNoMovesSaysSoUntilTheNextClick) {
    Play(1);
    MoveWithoutSolving(session);
    EXPECT_EQ(board.moves, 0);
    EXPECT_GT(board.stones, 0);
    ASSERT_EQ(CurrentHintState(), HintState::NoMoves);
    EXPECT_EQ(session.At(192, 230), "kasten#0");
    EXPECT_EQ(session.At(192 + 19 * 32, 230 + 8 * 32), "kasten#8");
    EXPECT_EQ(session.TextAt(350, 328), "NO MOVES LEFT.");
    EXPECT_EQ(session.TextAt(260, 388), "PRESS UNDO OR RESTART.");

    // A click away from UNDO and RESTART only closes the panel.
    session.ClickFrame(600, 200);
    EXPECT_EQ(CurrentHintState(), HintState::None);
    EXPECT_EQ(board.moves, 0);
    session.Frame();
    EXPECT_NE(session.At(192, 230), "kasten#0");
    // Nothing brings it back until another move ends that way.
    session.ClickFrame(kUndoHit.left + 10, kUndoHit.top + 10);
    EXPECT_EQ(board.moves, 1);
    session.Frame();
    EXPECT_EQ(CurrentHintState(), HintState::None);
    MoveWithoutSolving(session);
    EXPECT_EQ(CurrentHintState(), HintState::NoMoves);
}

// The panels that say "PRESS UNDO OR RESTART." pass a left click on either button on to it, which
// closes the panel and does what the button says; any other click only closes the panel.
TEST_F(HintShellTest, APanelNamingUndoAndRestartLetsAClickOnThemAct) {
    enum class Press { Left, Right };
    struct Click {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        Press press;
        std::int32_t movesAfter;  // 2 after a restart, 1 after an undo, 0 when nothing happened
        std::int32_t stoneColumn; // where the moved stone of row 11 then stands
    };
    const Click clicks[] = {
        {"UNDO", kUndoHit.left + 10, kUndoHit.top + 10, Press::Left, 1, 9},
        {"RESTART", kRestartHit.left + 10, kRestartHit.top + 10, Press::Left, 2, 6},
        {"MENU", kMenuHit.left + 10, kMenuHit.top + 10, Press::Left, 0, 10},
        {"the board", 600, 200, Press::Left, 0, 10},
        {"UNDO, right button", kUndoHit.left + 10, kUndoHit.top + 10, Press::Right, 0, 10},
    };
    for (const HintState panel : {HintState::NoMoves, HintState::NoWay}) {
        for (const Click& click : clicks) {
            SCOPED_TRACE(::testing::Message()
                         << (panel == HintState::NoWay ? "no way: " : "no moves: ") << click.name);
            // Two moves that solve nothing: (6, 11) to column 9, then on to column 10.
            Play(2);
            MoveOnTheFloor(session, 6, 9);
            MoveOnTheFloor(session, 9, 10);
            ASSERT_EQ(CurrentHintState(), HintState::NoMoves);
            if (panel == HintState::NoWay) {
                session.ClickFrame(600, 200);
                session.Key(kKeyH);
                session.Frame();
                session.Frame();
                ASSERT_EQ(CurrentHintState(), HintState::NoWay);
            }
            session.MouseTo(click.x, click.y);
            if (click.press == Press::Left) {
                session.LeftDown();
                session.Frame();
                session.LeftUp();
            } else {
                session.RightDown();
                session.Frame();
                session.RightUp();
            }
            session.Frame();
            EXPECT_EQ(CurrentHintState(), HintState::None);
            EXPECT_NE(session.At(192, 230), "kasten#0");
            EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::InGame));
            EXPECT_EQ(puzzlePhase, PhasePick);
            EXPECT_EQ(board.moves, click.movesAfter);
            EXPECT_EQ(board.cells[click.stoneColumn][11], CellFirstStone);
            SwitchScreen(Screen::Menu);
        }
    }
}

TEST_F(HintShellTest, WithoutThatStateNoPanelComesUnasked) {
    struct Case {
        const char* name;
        std::uint8_t moves;
        bool move;
    };
    // Moves left after the move; a level that starts with none.
    for (const Case& c : {Case{"moves left", 2, true}, Case{"none from the start", 0, false}}) {
        SCOPED_TRACE(c.name);
        Play(c.moves);
        if (c.move) {
            MoveWithoutSolving(session);
        }
        EXPECT_EQ(CurrentHintState(), HintState::None);
        EXPECT_NE(session.At(192, 230), "kasten#0");
        SwitchScreen(Screen::Menu);
    }
}

} // namespace
