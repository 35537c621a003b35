// Checks of a parsed level: moves, stones, pads, support at load and touching stones.
#include "game/puzzle/levels/level_rules.h"

#include <string>

namespace {

std::string CellName(int column, int row) {
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

} // namespace

bool CheckLevelRules(const LevelSource& level, std::vector<LevelDiagnostic>& errors) {
    // Diagnostics already in the list are kept, and success means this call added none, so one
    // vector can gather the findings of several checks.
    const std::size_t errorsBefore = errors.size();
    if (level.moves < 1 || level.moves > kMaxLevelMoves) {
        errors.push_back({level.movesLine, "moves must be 1.." + std::to_string(kMaxLevelMoves) +
                                               ", not " + std::to_string(level.moves)});
    }
    int stones = 0;
    int pads = 0;
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            const std::uint8_t value = level.CellAt(column, row);
            const int line = level.LineOfRow(row);
            const int at = level.SourceColumn(column, row);
            // The cell's index, row by row from 0: column 3 of row 2 gives kPlayfieldSize + 2, the
            // index a diagnostic uses to point into the board.
            const int cell = kPlayfieldSize * (row - 1) + (column - 1);
            if (CountsAsStone(value)) {
                ++stones;
            }
            // The count grows only for pads, and the equality test reports just the first pad past
            // the limit, so a level with fourteen pads gets one diagnostic, not four.
            if (value == CellPad && ++pads == kMaxLevelPads + 1) {
                errors.push_back({line,
                                  "more than " + std::to_string(kMaxLevelPads) +
                                      " pads (the eleventh is at " + CellName(column, row) + ")",
                                  at, cell});
            }
            // The bottom row has nothing below it inside the playfield, so it is never checked for
            // hanging.
            if (IsMovable(value) && row < kPlayfieldSize &&
                level.CellAt(column, row + 1) == CellEmpty) {
                errors.push_back(
                    {line, "the piece at " + CellName(column, row) + " hangs over an empty cell",
                     at, cell});
            }
            // Only matchable values are compared with their neighbours; each touching pair is
            // found once, from its left or upper stone, by looking only right and down.
            if (!IsMatchable(value)) {
                continue;
            }
            if (column < kPlayfieldSize && level.CellAt(column + 1, row) == value) {
                errors.push_back({line,
                                  std::string("stones '") + CellChar(value) + "' touch at " +
                                      CellName(column, row) + " and its right",
                                  at, cell});
            }
            if (row < kPlayfieldSize && level.CellAt(column, row + 1) == value) {
                errors.push_back({line,
                                  std::string("stones '") + CellChar(value) + "' touch at " +
                                      CellName(column, row) + " and below",
                                  at, cell});
            }
        }
    }
    // A missing stone belongs to no single line, so it is reported on the line of the last board
    // row.
    if (stones == 0) {
        errors.push_back({level.LineOfRow(kPlayfieldSize), "the level has no stone"});
    }
    return errors.size() == errorsBefore;
}
