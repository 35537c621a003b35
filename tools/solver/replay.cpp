// Replays a move list with the game's headless driver from the level as loaded.
#include "tools/solver/replay.h"

#include "game/puzzle/levels/move_notation.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tools/solver/level_start.h"

// Moves that the game accepts raise movesPlayed, so the names count from 1. A refused third move
// reads "move 3 (...) cannot be played".
ReplayResult ReplaySolution(const LevelSource& level, const std::vector<PuzzleMove>& moves) {
    ReplayResult result;
    StartLevel(level, static_cast<std::uint8_t>(level.moves));
    for (const PuzzleMove& move : moves) {
        const std::string name =
            "move " + std::to_string(result.movesPlayed + 1) + " (" + FormatMove(move) + ")";
        // Checked before each move, so moves left over after the level is solved count as a
        // failure.
        if (puzzlePhase == PhaseSolved) {
            result.problem = "the level is already solved before " + name;
            return result;
        }
        if (!PlayMove(move)) {
            result.problem = name + " cannot be played";
            return result;
        }
        ++result.movesPlayed;
    }
    // An empty move list reaches this check directly and fails unless the loaded start is already
    // solved.
    if (puzzlePhase != PhaseSolved) {
        result.problem = "not solved after " + std::to_string(result.movesPlayed) + " moves; " +
                         std::to_string(board.stones) + " stones left";
        return result;
    }
    result.solved = true;
    return result;
}
