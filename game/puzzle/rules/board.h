// The puzzle board: a 14 x 14 grid with a wall ring, the counters, the pad table and one undo copy.
#pragma once

#include <cstdint>
#include <span>

// Cell values. The same numbers are the frames of sprStones.
inline constexpr std::uint8_t CellWall = 0;  // solid, never moves
inline constexpr std::uint8_t CellEmpty = 1; // the only value a piece can move, fall or beam into
inline constexpr std::uint8_t CellPad = 2;   // solid; a piece the player parks on it is beamed
inline constexpr std::uint8_t CellGlue = 3;  // solid; a piece resting on it cannot slide
inline constexpr std::uint8_t CellBlock = 4; // movable, never vanishes, not counted in stones
inline constexpr std::uint8_t CellFirstStone = 5; // stones of kinds 1..16 are 5..20 inclusive
inline constexpr std::uint8_t CellLastStone = 20;

// Values above 3 are movable (picked up, fall), above 4 matchable, 5..20 count as stones.
// 21..255 only come from damaged files: movable and matchable, never counted.
constexpr bool IsMovable(std::uint8_t value) {
    return value > CellGlue;
}
constexpr bool IsMatchable(std::uint8_t value) {
    return value > CellBlock;
}
constexpr bool CountsAsStone(std::uint8_t value) {
    return value >= CellFirstStone && value <= CellLastStone;
}

inline constexpr int kBoardSize = 14;     // columns and rows 0..13; 0 and 13 are the wall ring
inline constexpr int kPlayfieldSize = 12; // the playfield is columns and rows 1..12
inline constexpr int kPadSlots = 10;

// A pad entry: the cell directly above the pad, where a piece stands on it.
struct BoardPad {
    std::uint8_t column;
    std::uint8_t row;

    bool operator==(const BoardPad&) const = default;
};

// Plain record; cells are indexed [column][row], column 0..13 left to right, row 0..13 top to
// bottom. The ring (column 0 or 13, row 0 or 13) holds CellWall and is never written.
struct Board {
    std::uint8_t cells[kBoardSize][kBoardSize];
    std::uint8_t moves;        // moves left
    std::uint8_t stones;       // cells holding 5..20
    std::uint8_t padCount = 0; // valid entries of pads, 0..10
    BoardPad pads[kPadSlots];  // in the order the loader met the pads (reading order)
    std::uint8_t backupCells[kBoardSize][kBoardSize];
    std::uint8_t backupMoves;
    std::uint8_t backupStones;

    Board() { Clear(); }
    // Field by field, every cell and pad entry included.
    bool operator==(const Board&) const = default;

    // All cells wall, moves, stones and every pad entry zero (padCount unchanged), then Backup.
    void Clear();
    // Copies cells, moves and stones to the backup (the undo point); pads are not part of it.
    void Backup();
    // Copies the backup back to cells, moves and stones.
    void RestoreBackup();

    // Loads "levels\NN.lvl" (see level_file.h), or the custom start for kCustomLevel while
    // there is one (custom_start.h). A missing file does not return: it goes to the
    // missing-level handler (missing_level.h) and the process ends with status 1.
    void LoadLevel(std::int32_t level);

    // Loads a playfield given as 144 bytes row by row (row 1 first, column 1 first within a row)
    // exactly as a level file holds it: clears the board, stores the cells transposed, counts the
    // stones, records the pads in reading order (a pad past the tenth keeps its cell but gets no
    // entry), sets moves and takes the backup.
    void LoadPlayfield(std::span<const std::uint8_t, kPlayfieldSize * kPlayfieldSize> playfield,
                       std::uint8_t movesAllowed);

    // Where a piece at (column, row) sent toward goalColumn comes to rest: StepToward repeated
    // until it stops. Neither query reads the start cell; any goal column is allowed, and cells
    // outside the grid read as wall.
    void FindRestingPlace(std::int32_t column, std::int32_t row, std::int32_t goalColumn,
                          std::int32_t& outColumn, std::int32_t& outRow) const;
    // One step: drop if the cell below is empty; else one cell toward the goal if that cell is
    // empty and the piece is not resting on glue; else stay.
    void StepToward(std::int32_t column, std::int32_t row, std::int32_t goalColumn,
                    std::int32_t& outColumn, std::int32_t& outRow) const;

    // The value of cell (column, row); CellWall for any position outside the 14 x 14 grid.
    std::uint8_t CellAt(std::int32_t column, std::int32_t row) const {
        if (column < 0 || column >= kBoardSize || row < 0 || row >= kBoardSize) {
            return CellWall;
        }
        return cells[column][row];
    }
};

// The game-wide board, constructed cleared.
extern Board board;
