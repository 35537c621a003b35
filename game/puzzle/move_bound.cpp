// Counts isolated stones per kind by column to bound the moves a position still needs.
#include "game/puzzle/move_bound.h"

#include <cstdint>

int MovesLowerBound(const Board& b) {
    constexpr int kKinds = CellLastStone - CellFirstStone + 1;
    // perColumn[kind][column]: stones of the kind in the column; columns 0 and 13 stay 0.
    std::uint8_t perColumn[kKinds][kBoardSize] = {};
    int total[kKinds] = {};
    for (int column = 1; column <= kPlayfieldSize; ++column) {
        for (int row = 1; row <= kPlayfieldSize; ++row) {
            const std::uint8_t value = b.cells[column][row];
            if (CountsAsStone(value)) {
                ++perColumn[value - CellFirstStone][column];
                ++total[value - CellFirstStone];
            }
        }
    }
    int bound = 0;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (total[kind] == 1) {
            return kNoSolution;
        }
        int isolated = 0;
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            const std::uint8_t* counts = perColumn[kind];
            if (counts[column] == 1 && counts[column - 1] == 0 && counts[column + 1] == 0) {
                ++isolated;
            }
        }
        bound += (isolated + 2) / 3;
    }
    return bound;
}
