// Fuzzes level contents and play: any 173 bytes load as a level, later bytes choose moves.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/puzzle/board.h"
#include "game/puzzle/headless_play.h"
#include "game/puzzle/level_file.h"
#include "game/puzzle/puzzle_update.h"
#include "game/shell/variables.h"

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

    std::vector<PuzzleMove> legal;
    for (std::size_t i = kLevelFileBytes; i < size && puzzlePhase == PhasePick; ++i) {
        if (data[i] == 0xFF) {
            board.RestoreBackup(); // undo, as the right button does
            continue;
        }
        ListLegalMoves(legal);
        if (legal.empty()) {
            break;
        }
        PlayMove(legal[data[i] % legal.size()]);
    }
    return 0;
}
