// Proves least solutions of a level with the game's move search, under node and time limits.
#include "tools/solver/solver.h"

#include <chrono>

#include "game/puzzle/search/move_search.h"
#include "tools/solver/level_start.h"

namespace {

// How many moves are played between two looks at the clock.
constexpr std::uint64_t kClockInterval = 256;

} // namespace

// The clock starts before the level is loaded, so seconds includes the load.
SolveResult SolveLevel(const LevelSource& level, const SolveLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The level is loaded onto the game's board before the search is created and run from it. The
    // moves are narrowed to 8 bits.
    StartLevel(level, static_cast<std::uint8_t>(level.moves));
    MoveSearch search(SearchLimits{limits.maxDepth, limits.maxNodes});
    SolveResult result;
    // The search runs in slices of kClockInterval moves, so the clock is read once per 256 moves.
    // A time limit can therefore be overrun by up to one slice.
    while (search.Run(kClockInterval) == SearchStatus::Running) {
        // maxSeconds 0 disables the time check. The node limit is enforced inside MoveSearch
        // through SearchLimits.
        if (limits.maxSeconds > 0.0 && elapsed() > limits.maxSeconds) {
            break;
        }
    }
    switch (search.Status()) {
    case SearchStatus::Solved:
        result.status = SolveStatus::Solved;
        result.solution = search.Solution();
        result.least = static_cast<int>(result.solution.size());
        break;
    case SearchStatus::NoSolution:
        result.status = SolveStatus::NoSolution;
        break;
    // A search still Running here was stopped by the time check, so it is reported as Exceeded.
    case SearchStatus::Running:
    case SearchStatus::Exceeded:
        result.status = SolveStatus::Exceeded;
        break;
    case SearchStatus::Refused:
        result.status = SolveStatus::Refused;
        break;
    }
    // The statistics are filled in for every status, Refused included.
    result.depthCleared = search.DepthCleared();
    result.nodes = search.Nodes();
    result.positions = search.Positions();
    // Taken after the status mapping, so it covers the whole call.
    result.seconds = elapsed();
    return result;
}
