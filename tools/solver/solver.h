// Proves the least number of moves that solves a level, by a best-first search over the
// positions the game's own rules reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/puzzle/levels/level_source.h"
#include "game/puzzle/play/headless_play.h"

struct SolveLimits {
    int maxDepth = 0;           // the longest solution looked for, 1..255
    std::uint64_t maxNodes = 0; // moves played before giving up; 0 for no limit
    double maxSeconds = 0.0;    // seconds before giving up; 0 for no limit
};

enum class SolveStatus {
    Solved,     // a shortest solution was found
    NoSolution, // every position up to maxDepth moves was searched, none is solved
    Exceeded,   // the node or time limit ran out first
    Refused,    // the start holds a cell value no level has: nothing was searched
};

struct SolveResult {
    SolveStatus status = SolveStatus::NoSolution;
    int least = 0;                    // moves of the shortest solution, when Solved
    std::vector<PuzzleMove> solution; // one shortest solution, when Solved
    int depthCleared = 0;             // no solution has this many moves or fewer
    std::uint64_t nodes = 0;          // moves played
    std::size_t positions = 0;        // distinct positions stored
    double seconds = 0.0;
};

// Loads the level onto the game's board and runs MoveSearch (game/puzzle/search/move_search.h) from
// its start, looking at the clock between slices; the board is left holding the level's start.
SolveResult SolveLevel(const LevelSource& level, const SolveLimits& limits);
