// The board record's own operations: clearing, the undo copy and the step and resting queries.
#include "game/puzzle/rules/board.h"

#include <cstring>

Board board;

void Board::Clear() {
    std::memset(cells, CellWall, sizeof cells);
    moves = 0;
    stones = 0;
    for (BoardPad& pad : pads) {
        pad = BoardPad{0, 0};
    }
    Backup();
}

void Board::Backup() {
    std::memcpy(backupCells, cells, sizeof cells);
    backupMoves = moves;
    backupStones = stones;
}

void Board::RestoreBackup() {
    std::memcpy(cells, backupCells, sizeof cells);
    moves = backupMoves;
    stones = backupStones;
}

void Board::StepToward(std::int32_t column, std::int32_t row, std::int32_t goalColumn,
                       std::int32_t& outColumn, std::int32_t& outRow) const {
    outColumn = column;
    outRow = row;
    const std::uint8_t below = CellAt(column, row + 1);
    if (below == CellEmpty) {
        outRow = row + 1;
    } else if (goalColumn > column && CellAt(column + 1, row) == CellEmpty && below != CellGlue) {
        outColumn = column + 1;
    } else if (goalColumn < column && CellAt(column - 1, row) == CellEmpty && below != CellGlue) {
        outColumn = column - 1;
    }
}

void Board::FindRestingPlace(std::int32_t column, std::int32_t row, std::int32_t goalColumn,
                             std::int32_t& outColumn, std::int32_t& outRow) const {
    // Each step raises the row or brings the column closer to the goal, and only empty cells
    // (all inside the ring) are entered, so this ends.
    std::int32_t x = column;
    std::int32_t y = row;
    for (;;) {
        std::int32_t nx = 0;
        std::int32_t ny = 0;
        StepToward(x, y, goalColumn, nx, ny);
        if (nx == x && ny == y) {
            break;
        }
        x = nx;
        y = ny;
    }
    outColumn = x;
    outRow = y;
}
