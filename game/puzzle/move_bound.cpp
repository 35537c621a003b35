// Counts isolated stones per kind by column to bound the moves a position still needs.
#include "game/puzzle/move_bound.h"

#include <cstdint>

int MovesLowerBound(const Board& b) {
    constexpr int kKinds = CellLastStone - CellFirstStone + 1;
    // perColumn[kind][column]: stones of the kind in the column; columns 0 and 13 stay 0.
    std::uint8_t perColumn[kKinds][kBoardSize] = {};
    int total[kKinds] = {};
    std::uint32_t present = 0; // bit k: the kind k has stones
    for (int column = 1; column <= kPlayfieldSize; ++column) {
        for (int row = 1; row <= kPlayfieldSize; ++row) {
            const std::uint8_t value = b.cells[column][row];
            if (CountsAsStone(value)) {
                const int kind = value - CellFirstStone;
                ++perColumn[kind][column];
                ++total[kind];
                present |= 1u << kind;
            }
        }
    }
    int bound = 0;
    for (int kind = 0; kind < kKinds; ++kind) {
        if ((present & (1u << kind)) == 0) {
            continue;
        }
        if (total[kind] == 1) {
            return kNoSolution;
        }
        const std::uint8_t* counts = perColumn[kind];
        int isolated = 0;
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            if (counts[column] == 1 && counts[column - 1] == 0 && counts[column + 1] == 0) {
                ++isolated;
            }
        }
        bound += (isolated + 2) / 3;
    }
    return bound;
}
