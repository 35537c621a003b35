// What happens during the moves of a solution: vanishing groups, falls, beams, moved blocks.
#pragma once

#include <vector>

#include "game/puzzle/levels/level_source.h"
#include "game/puzzle/play/headless_play.h"

struct MoveEvents {
    int pairs = 0;      // groups of two that vanished
    int threes = 0;     // groups of three that vanished
    int falls = 0;      // pieces that fell after losing their support
    int beams = 0;      // pieces beamed from pad to pad
    int blockMoves = 0; // player moves of a block
};

// Loads the level and plays the moves frame by frame through PuzzleUpdate with the headless
// driver's input (see headless_play.h), watching the phase changes. Returns false when a move
// cannot be played; events then holds what happened before it.
bool TraceSolution(const LevelSource& level, const std::vector<PuzzleMove>& moves,
                   MoveEvents& events);
