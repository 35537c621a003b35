// Plays a level's stored solution through the game and says whether it ends solved in time.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/levels/level_source.h"
#include "game/puzzle/play/headless_play.h"

struct ReplayResult {
    bool solved = false; // the last move left the level solved, within the moves allowed
    int movesPlayed = 0; // moves the game accepted
    std::string problem; // why it failed, empty when solved
};

// Loads the level with its own moves allowed and plays the moves with PlayMove one by one. It
// fails when a move cannot be played (not a movable piece, no moves left, a move that does not
// leave its column, or the level already solved) or when the last move leaves stones.
ReplayResult ReplaySolution(const LevelSource& level, const std::vector<PuzzleMove>& moves);
