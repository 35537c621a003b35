// The keys' cell cursor: where a level's start puts it, its clamped moves, and a move by keys
// that leaves the board as the same move by the mouse.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

class KeyCursorTest : public PuzzleTest {
  protected:
    void CursorAt(std::int32_t column, std::int32_t row) {
        keyCursor.column = column;
        keyCursor.row = row;
    }
    void ExpectCursor(std::int32_t column, std::int32_t row) {
        EXPECT_EQ(keyCursor.column, column);
        EXPECT_EQ(keyCursor.row, row);
    }
};

TEST_F(KeyCursorTest, ALevelStartsWithTheCursorOnItsFirstMovablePieceInReadingOrder) {
    struct Case {
        const char* name;
        std::vector<std::string_view> rows;
        std::int32_t column;
        std::int32_t row;
    };
    const Case cases[] = {
        {"the higher row first", {"....a.......", "..b.........", "############"}, 5, 10},
        {"left to right, a block too", {"X..........a", "############"}, 1, 11},
        {"pads and glue are no pieces", {"_=.........a", "############"}, 12, 11},
        {"none: it stays", {"_=..........", "############"}, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorAt(7, 3);
        LoadRows(c.rows, 5);
        PlaceKeyCursorOnFirstPiece();
        ExpectCursor(c.column, c.row);
    }
}

TEST_F(KeyCursorTest, OnlyABeginningLevelMovesTheCursorThere) {
    LoadRows({"....a.......", "############"}, 5);
    // The phases frame by frame, and whether the cursor is put back on the first piece.
    struct Step {
        std::int32_t phase;
        bool placed;
    };
    const Step steps[] = {
        {PhaseChooseLevel, false}, {PhasePick, true},           {PhaseCarry, false},
        {PhaseMove, false},        {PhaseSettle, false},        {PhaseMatch, false},
        {PhaseDelete, false},      {PhasePick, false},          {PhaseSolved, false},
        {PhasePick, true},         {PhaseCustomNext, false},    {PhaseCustomSearch, false},
        {PhasePick, true},         {PhaseCustomRefused, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        CursorAt(1, 1);
        puzzlePhase = steps[i].phase;
        KeyCursorFrame();
        if (steps[i].placed) {
            ExpectCursor(5, 11);
        } else {
            ExpectCursor(1, 1);
        }
    }
    // Entering the in-game screen begins its level anew, whatever phase came last.
    KeyCursorEnterScreen();
    puzzlePhase = PhasePick;
    KeyCursorFrame();
    ExpectCursor(5, 11);
}

TEST_F(KeyCursorTest, TheCursorAndTheGoalStopAtTheFieldsEdges) {
    struct Case {
        std::int32_t column;
        std::int32_t row;
        std::int32_t dx;
        std::int32_t dy;
        std::int32_t endColumn;
        std::int32_t endRow;
    };
    const Case cases[] = {
        {1, 1, -1, 0, 1, 1},    {1, 1, 0, -1, 1, 1}, {12, 12, 1, 0, 12, 12},
        {12, 12, 0, 1, 12, 12}, {6, 6, 1, -1, 7, 5}, {2, 11, -1, 1, 1, 12},
    };
    for (const Case& c : cases) {
        CursorAt(c.column, c.row);
        MoveKeyCursor(c.dx, c.dy);
        ExpectCursor(c.endColumn, c.endRow);
        keyCursor.goal = c.column;
        MoveKeyGoal(c.dx);
        EXPECT_EQ(keyCursor.goal, c.endColumn);
    }
}

TEST_F(KeyCursorTest, APickNeedsAMovablePieceAndAMoveLeft) {
    struct Case {
        const char* name;
        std::int32_t column;
        std::uint8_t moves;
        bool picked;
    };
    const Case cases[] = {
        {"a stone", 5, 2, true},        {"a block", 1, 2, true}, {"no moves left", 5, 0, false},
        {"an empty cell", 6, 2, false}, {"a pad", 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRows({"X.__a.......", "############"}, c.moves);
        CursorAt(c.column, 11);
        PickUpAtKeyCursor();
        EXPECT_EQ(puzzlePhase == PhaseCarry, c.picked);
        EXPECT_EQ(keyCursor.aiming, c.picked);
        if (c.picked) {
            EXPECT_EQ(keyCursor.goal, c.column);
            EXPECT_EQ(puzzleSelection, c.column);
        }
    }
}

// Plays the move by keys from phase 1: pick at the piece, the goal stepped there, send, then
// frames until the puzzle waits again.
void PlayByKeys(const PuzzleMove& move) {
    keyCursor.column = move.column;
    keyCursor.row = move.row;
    PickUpAtKeyCursor();
    while (keyCursor.goal != move.goalColumn) {
        MoveKeyGoal(move.goalColumn > keyCursor.goal ? 1 : -1);
    }
    // A frame of the carry, as the screen runs between the keys.
    PuzzleUpdate(16);
    SendToKeyGoal();
    for (int i = 0; i < 1000 && puzzlePhase != PhasePick && puzzlePhase != PhaseSolved; ++i) {
        PuzzleUpdate(kHeadlessFrameMs);
    }
}

TEST_F(KeyCursorTest, AMoveByKeysLeavesTheBoardAsTheSameMoveByTheMouse) {
    // Stones that slide, fall off a ledge, vanish, and one that is beamed from pad to pad.
    const std::vector<std::string_view> rows = {"..a.........", "..#...b.....", "b...a._.c.._",
                                                "############"};
    const PuzzleMove moves[] = {{3, 9, 6}, {9, 11, 1}, {1, 11, 3}, {7, 10, 7}};
    for (const PuzzleMove& move : moves) {
        SCOPED_TRACE(::testing::Message()
                     << move.column << "," << move.row << ">" << move.goalColumn);
        LoadRows(rows, 5);
        const std::vector<std::string> before = BoardRows();
        ASSERT_TRUE(PlayMove(move));
        const std::vector<std::string> byMouse = BoardRows();
        EXPECT_NE(byMouse, before);
        const std::int32_t movesByMouse = board.moves;
        LoadRows(rows, 5);
        PlayByKeys(move);
        EXPECT_EQ(BoardRows(), byMouse);
        EXPECT_EQ(board.moves, movesByMouse);
    }
}

} // namespace
