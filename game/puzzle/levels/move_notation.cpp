// Writing and reading moves in the "column,row>goal" notation of the level sources.
#include "game/puzzle/levels/move_notation.h"

#include "game/puzzle/levels/decimal.h"
#include "game/puzzle/rules/board.h"

namespace {

// Reads a number 1..12 from the front of text and removes it.
bool TakeCoordinate(std::string_view& text, std::int32_t& value) {
    return TakeDecimal(text, 2, value) && value >= 1 && value <= kPlayfieldSize;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

} // namespace

std::string FormatMove(const PuzzleMove& move) {
    return std::to_string(move.column) + "," + std::to_string(move.row) + ">" +
           std::to_string(move.goalColumn);
}

std::string FormatMoves(const std::vector<PuzzleMove>& moves) {
    std::string text;
    for (const PuzzleMove& move : moves) {
        if (!text.empty()) {
            text += ' ';
        }
        text += FormatMove(move);
    }
    return text;
}

bool ParseMove(std::string_view text, PuzzleMove& move) {
    return TakeCoordinate(text, move.column) && TakeChar(text, ',') &&
           TakeCoordinate(text, move.row) && TakeChar(text, '>') &&
           TakeCoordinate(text, move.goalColumn) && text.empty();
}
