// Counts isolated stones per kind by column, and their pairs two columns apart, to bound the moves
// a position still needs.
#include "game/puzzle/search/move_bound.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int kKinds = CellLastStone - CellFirstStone + 1;

// The most pairs two columns apart among the isolated columns (bit c for column c) that share no
// column: the pairs form chains c, c + 2, c + 4, ..., each of k columns holding k / 2 of them.
int PairsTwoApart(std::uint32_t isolated) {
    int pairs = 0;
    while (isolated != 0) {
        std::uint32_t column = isolated & (~isolated + 1);
        int chain = 0;
        while ((isolated & column) != 0) {
            isolated &= ~column;
            column <<= 2;
            ++chain;
        }
        pairs += chain / 2;
    }
    return pairs;
}

} // namespace

int MovesLowerBound(const Board& b) {
    std::uint32_t kindsToMove = 0;
    return MovesLowerBound(b, kindsToMove);
}

int MovesLowerBound(const Board& b, std::uint32_t& kindsToMove) {
    kindsToMove = 0;
    // Per kind, bit c set: the column c holds a stone of the kind (seen), two or more (many).
    std::uint32_t seen[kKinds] = {};
    std::uint32_t many[kKinds] = {};
    std::uint32_t present = 0; // bit k: the kind k has stones
    for (int column = 1; column <= kPlayfieldSize; ++column) {
        const std::uint32_t bit = 1u << column;
        for (int row = 1; row <= kPlayfieldSize; ++row) {
            const std::uint8_t value = b.cells[column][row];
            if (CountsAsStone(value)) {
                const int kind = value - CellFirstStone;
                many[kind] |= seen[kind] & bit;
                seen[kind] |= bit;
                present |= 1u << kind;
            }
        }
    }
    int bound = 0;
    for (; present != 0; present &= present - 1) {
        const int kind = std::countr_zero(present);
        const std::uint32_t columns = seen[kind];
        if (std::has_single_bit(columns) && many[kind] == 0) {
            return kNoSolution;
        }
        const std::uint32_t isolated = columns & ~many[kind] & ~(columns << 1) & ~(columns >> 1);
        const int n = std::popcount(isolated);
        const int m = PairsTwoApart(isolated);
        if (n != 0) {
            bound += std::max((n + 2) / 3, (n - m + 1) / 2);
            kindsToMove |= 1u << kind;
        }
    }
    return bound;
}
