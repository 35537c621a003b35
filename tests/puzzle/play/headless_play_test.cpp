// The headless driver: legal moves, snapshots, text boards and refused moves.
#include <cstdint>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

// b reaches two places on the right; X stands on a pad and can only be confirmed in place;
// a is blocked on the left by X and reaches two places on the right, the second in a hole.
const std::vector<std::string_view> kPosition = {"#########b..", "#Xa..#######", "#_##.#######"};

TEST_F(PuzzleTest, ListsEachDistinctMoveOnceInReadingOrder) {
    LoadRows(kPosition, 3);
    std::vector<PuzzleMove> moves;
    ListLegalMoves(moves);
    const std::vector<PuzzleMove> expected = {
        {10, 10, 11}, {10, 10, 12}, {2, 11, 2}, {3, 11, 4}, {3, 11, 5}};
    EXPECT_EQ(moves, expected);

    // Every listed move is played, from the same position each time.
    const PuzzleSnapshot start = TakePuzzleSnapshot();
    for (const PuzzleMove& move : moves) {
        RestorePuzzleSnapshot(start);
        EXPECT_TRUE(PlayMove(move)) << move.column << "," << move.row << "->" << move.goalColumn;
        EXPECT_EQ(board.moves, 2);
    }
}

TEST_F(PuzzleTest, NoMovesWithoutMovesLeftOrOutsidePhaseOne) {
    std::vector<PuzzleMove> moves = {{1, 1, 1}};
    LoadRows(kPosition, 0);
    ListLegalMoves(moves);
    EXPECT_TRUE(moves.empty());
    LoadRows(kPosition, 3);
    puzzlePhase = PhaseSolved;
    ListLegalMoves(moves);
    EXPECT_TRUE(moves.empty());
}

TEST_F(PuzzleTest, SnapshotRestoresBoardPhaseSlotsAndLevels) {
    LoadRows(kPosition, 3);
    currentLevel = 4;
    highestLevel = 9;
    const PuzzleSnapshot before = TakePuzzleSnapshot();
    ASSERT_TRUE(PickAndSend(3, 11, 4));
    currentLevel = 5;
    highestLevel = 10;
    RestorePuzzleSnapshot(before);
    const PuzzleSnapshot again = TakePuzzleSnapshot();
    EXPECT_TRUE(before == again);
    EXPECT_EQ(BoardRows(), RowsText(kPosition));
    EXPECT_EQ(currentLevel, 4);
    EXPECT_EQ(highestLevel, 9);
}

TEST_F(PuzzleTest, RefusedMovesChangeNothingButTheMouse) {
    LoadRows(kPosition, 3);
    const PuzzleSnapshot start = TakePuzzleSnapshot();
    const PuzzleMove refused[] = {{0, 11, 4},  {3, 13, 4}, {3, 11, 0},
                                  {3, 11, 18}, {4, 11, 6}, {1, 11, 6}};
    for (const PuzzleMove& move : refused) {
        EXPECT_FALSE(PlayMove(move)) << move.column << "," << move.row << "->" << move.goalColumn;
        const PuzzleSnapshot now = TakePuzzleSnapshot();
        EXPECT_TRUE(start.board == now.board);
        EXPECT_EQ(puzzlePhase, PhasePick);
    }
    puzzlePhase = PhaseMove;
    EXPECT_FALSE(PickAndSend(3, 11, 4));
}

TEST_F(PuzzleTest, DriverPlaysAtItsOwnSpeedAndGivesTheCallersBack) {
    LoadRows(kPosition, 3);
    gameSpeed = 0xFFFFFFFFu; // so slow that a frame would advance nothing
    EXPECT_TRUE(PickAndSend(3, 11, 4));
    EXPECT_EQ(gameSpeed, 0xFFFFFFFFu);
    EXPECT_EQ(puzzlePhase, PhasePick);
}

TEST_F(PuzzleTest, TextBoardsRoundTripAndRejectBadRows) {
    const std::vector<std::string_view> rows = {"#._=Xabcdefg", "hijklmnop?.."};
    LoadRows(rows, 1);
    EXPECT_EQ(BoardRows(), RowsText(rows));
    EXPECT_EQ(board.stones, 16);
    EXPECT_EQ(board.cells[10][12], 255);
    EXPECT_EQ(board.cells[5][11], CellBlock);

    EXPECT_FALSE(LoadBoardFromRows(FullRows({"#....", "............"}), 1));
    EXPECT_FALSE(LoadBoardFromRows(FullRows({"....Z......."}), 1));
    EXPECT_FALSE(LoadBoardFromRows(std::vector<std::string_view>(11, "............"), 1));
    EXPECT_EQ(BoardRows(), RowsText(rows));
}

} // namespace
