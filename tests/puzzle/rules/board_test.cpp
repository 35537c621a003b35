// Board queries (step rule and resting place) and the undo copy.
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/rules/board.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

// One piece at column,row is sent toward goal column. Rows count from the top, so the last string
// of rows is row 12, and the case gives the cell after one step and the final resting cell.
struct RestCase {
    const char* name;
    std::vector<std::string_view> rows; // bottom-aligned; wall above
    std::int32_t column, row, goal;
    std::int32_t stepColumn, stepRow; // after one StepToward
    std::int32_t restColumn, restRow; // FindRestingPlace
};

// gtest prints a parameter with this, so a failing case shows its name rather than raw bytes.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

// Take the first case. The piece at (2,11) with goal 8 steps to (3,11) and moves on to the gap in
// row 12 at columns 4 and 5. It ends at (5,12), where wall stops it before the goal is reached.
const RestCase kRestCases[] = {
    {"FallsIntoGapBeforeSlidingOn", {"#a......####", "###..#######"}, 2, 11, 8, 3, 11, 5, 12},
    {"CrossesOneCellGapThenGoesOnLower",
     {"a...........", "##.#########", "##......####"},
     1,
     10,
     12,
     2,
     10,
     8,
     12},
    {"GlueBelowHoldsPiece", {"#a.........#", "#=##########"}, 2, 11, 10, 2, 11, 2, 11},
    {"StopsOnGlueMidSlide", {"#a.........#", "####=#######"}, 2, 11, 10, 3, 11, 5, 11},
    {"GoalBeyondRightRunsToRing", {"a..........."}, 1, 12, 13, 2, 12, 12, 12},
    {"FarGoalBeyondRight", {"a..........."}, 1, 12, 40, 2, 12, 12, 12},
    {"GoalZeroRunsToRing", {"...........a"}, 12, 12, 0, 11, 12, 1, 12},
    {"NegativeGoal", {"....#......a"}, 12, 12, -7, 11, 12, 6, 12},
    {"OwnColumnFallsToFirstNonEmpty", {"a###", ".###", ".###", "b###"}, 1, 9, 1, 1, 10, 1, 11},
    {"FallComesFirstEvenTowardGoal", {"a.##", ".###"}, 1, 11, 2, 1, 12, 1, 12},
    {"SlidesOverPadBlockAndStone", {"a....#######", "#_Xb########"}, 1, 11, 12, 2, 11, 5, 11},
    {"PieceBesideBlocks", {"ab.........."}, 1, 12, 12, 1, 12, 1, 12},
};

// Each parameterised case gets PuzzleTest's reset state before its board is loaded.
class BoardRestTest : public PuzzleTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BoardRestTest, StepAndRestingPlace) {
    const RestCase& c = GetParam();
    // Pad the short rows to full width with wall on the right.
    std::vector<std::string> padded;
    for (std::string_view r : c.rows) {
        // For example, "a###" is already 4 wide, and ".###" likewise becomes "a###########"-style
        // width 12 with 8 more '#'.
        padded.emplace_back(std::string(r) + std::string(12 - r.size(), '#'));
    }
    // The views are made only after padded stops growing, since growth may move the strings they
    // would point into.
    std::vector<std::string_view> rows(padded.begin(), padded.end());
    LoadRows(rows, 1);

    std::int32_t x = 0;
    std::int32_t y = 0;
    board.StepToward(c.column, c.row, c.goal, x, y);
    EXPECT_EQ(x, c.stepColumn);
    EXPECT_EQ(y, c.stepRow);
    board.FindRestingPlace(c.column, c.row, c.goal, x, y);
    EXPECT_EQ(x, c.restColumn);
    EXPECT_EQ(y, c.restRow);

    // The start cell is never read: emptying it changes nothing.
    board.cells[c.column][c.row] = CellEmpty;
    board.FindRestingPlace(c.column, c.row, c.goal, x, y);
    EXPECT_EQ(x, c.restColumn);
    EXPECT_EQ(y, c.restRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardRestTest, ::testing::ValuesIn(kRestCases), CaseName());

// Off the grid every cell reads as wall. A piece at (-3,40) has nowhere to go and stays where it
// is, while one on the ring at (13,12) next to an empty (12,12) slides all the way to (1,12).
TEST_F(PuzzleTest, QueriesOutsideTheGridReadWall) {
    LoadRows({"............"}, 1);
    std::int32_t x = 0;
    std::int32_t y = 0;
    board.FindRestingPlace(-3, 40, 5, x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 40);
    board.FindRestingPlace(13, 12, 1, x, y); // on the ring, beside an empty cell: it may enter
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 12);
}

// Clear also resets the backup. RestoreBackup then brings back an all-wall board with zero
// counters, not the loaded level, and it overwrites the edited cell and moves.
TEST_F(PuzzleTest, ClearThenRestoreGivesWallsAndZeroCounters) {
    LoadRows({"a_X.........", "############"}, 9);
    board.Clear();
    board.cells[5][5] = CellEmpty;
    board.moves = 3;
    board.RestoreBackup();
    for (const auto& column : board.cells) {
        for (std::uint8_t cell : column) {
            EXPECT_EQ(cell, CellWall);
        }
    }
    EXPECT_EQ(board.moves, 0);
    EXPECT_EQ(board.stones, 0);
}

// The row "_##_" holds two pads. RestoreBackup restores the cells, moves and stones but leaves
// padCount and the pad entries as the test changed them.
TEST_F(PuzzleTest, RestoreBackupBringsBackCellsAndCountersButKeepsPads) {
    LoadRows({"ab..........", "_##_########"}, 7);
    ASSERT_EQ(board.padCount, 2);
    board.cells[1][11] = CellEmpty;
    board.moves = 2;
    board.stones = 1;
    board.padCount = 1;
    board.pads[0] = BoardPad{9, 9};
    board.RestoreBackup();
    EXPECT_EQ(board.cells[1][11], CellFirstStone);
    EXPECT_EQ(board.moves, 7);
    EXPECT_EQ(board.stones, 2);
    EXPECT_EQ(board.padCount, 1);
    EXPECT_EQ(board.pads[0].column, 9);
}

} // namespace
