// A level as its designer writes it: the playfield, the moves allowed, a title and a solution.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"

inline constexpr int kLevelCellCount = kPlayfieldSize * kPlayfieldSize;

// One problem found in a source, with the 1-based line it belongs to (0 when it belongs to the
// file as a whole), the 1-based column where it shows (0 when none) and the cell it concerns
// (its index in LevelSource::cells, -1 when none).
struct LevelDiagnostic {
    int line;
    std::string message;
    int column = 0;
    int cell = -1;
};

struct LevelSource {
    // The playfield row by row, row 1 first, column 1 first within a row: the order of a level
    // file. Cell (column, row) is cells[12 * (row - 1) + (column - 1)].
    std::array<std::uint8_t, kLevelCellCount> cells{};
    int moves = 0;
    std::string title;
    std::vector<PuzzleMove> solution;
    // Source lines of the board rows (row 1 first) and of the keys, for later diagnostics.
    std::array<int, kPlayfieldSize> rowLines{};
    std::array<int, kPlayfieldSize> rowColumns{}; // the column of each row's first cell
    int movesLine = 0;
    int solutionLine = 0;

    std::uint8_t CellAt(int column, int row) const {
        return cells[static_cast<std::size_t>(kPlayfieldSize * (row - 1) + (column - 1))];
    }
    int LineOfRow(int row) const { return rowLines[static_cast<std::size_t>(row - 1)]; }
    // The source column of a cell: its column counted from the row's first cell when the rows
    // were not read from a source.
    int SourceColumn(int column, int row) const {
        const int first = rowColumns[static_cast<std::size_t>(row - 1)];
        return (first > 0 ? first - 1 : 0) + column;
    }
    // The board rows as text, row 1 first, in the legend of the source.
    std::vector<std::string> Rows() const;
};

// Whether a source must state its moves; a player's level may leave them to the solver.
enum class MovesLine { Required, Optional };

// Reads a source text. Fills errors with every syntax problem met (unknown key, repeated key,
// bad board character or row length, bad number or move) and returns false when there is any;
// the well-formedness of the level itself is judged by CheckLevelRules. Without a "moves:" line
// (when it is optional) moves stays 0.
bool ParseLevelSource(std::string_view text, LevelSource& level,
                      std::vector<LevelDiagnostic>& errors,
                      MovesLine movesLine = MovesLine::Required);
