// Fuzzes level contents and play: any 173 bytes load as a level, later bytes choose moves, and
// the board's invariants are checked after the load and after every move and undo.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/level_file.h"
#include "game/puzzle/rules/puzzle_update.h"

namespace {

// Moves played per input: enough to reach falls, matches, beams and undo on any board, few
// enough that listing the legal moves before each one keeps the target fast.
constexpr std::size_t kMaxMoves = 12;

// stones counts exactly the cells holding 5..20, and the wall ring is untouched.
void CheckBoard() {
    int stones = 0;
    for (int column = 0; column < kBoardSize; ++column) {
        for (int row = 0; row < kBoardSize; ++row) {
            const std::uint8_t cell = board.cells[column][row];
            const bool ring =
                column == 0 || row == 0 || column == kBoardSize - 1 || row == kBoardSize - 1;
            if (ring && cell != CellWall) {
                std::abort();
            }
            stones += CountsAsStone(cell) ? 1 : 0;
        }
    }
    if (stones != board.stones) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A short file reads 255 for every missing byte, as the loader does.
    std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> playfield;
    playfield.fill(255);
    std::copy_n(data, std::min(size, playfield.size()), playfield.begin());
    constexpr std::size_t kMovesOffset = kLevelFileBytes - 1;
    const std::uint8_t moves = size > kMovesOffset ? data[kMovesOffset] : 255;
    board.LoadPlayfield(playfield, moves);
    puzzlePhase = PhasePick;
    puzzleSelection = -1;
    mouseButtons = 0;
    CheckBoard();

    std::vector<PuzzleMove> legal;
    const std::size_t end = std::min(size, kLevelFileBytes + kMaxMoves);
    for (std::size_t i = kLevelFileBytes; i < end && puzzlePhase == PhasePick; ++i) {
        if (data[i] == 0xFF) {
            board.RestoreBackup(); // undo, as the right button does: the only way moves rise
            CheckBoard();
            continue;
        }
        ListLegalMoves(legal);
        if (legal.empty()) {
            break;
        }
        const std::uint8_t movesBefore = board.moves;
        PlayMove(legal[data[i] % legal.size()]);
        if (board.moves > movesBefore) {
            std::abort();
        }
        CheckBoard();
    }
    return 0;
}
