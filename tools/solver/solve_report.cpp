// plonka-solve's report of a proof: one line per level, and its exit status.
#include "tools/solver/solve_report.h"

#include "game/puzzle/levels/move_notation.h"

// Prints one line per outcome; every outcome except Refused ends with the bracketed statistics.
// The returned status is what main combines with std::max across levels.
int ReportSolve(std::FILE* out, const std::string& path, const LevelSource& level,
                const SolveLimits& limits, const SolveResult& result) {
    // std::to_string prints a double with six decimals, for example "1.500000 s".
    const std::string stats = "[" + std::to_string(result.nodes) + " nodes, " +
                              std::to_string(result.positions) + " positions, " +
                              std::to_string(result.seconds) + " s]";
    switch (result.status) {
    case SolveStatus::Solved:
        // moves 0 means the level states no limit, as a level code may leave it out, so "none
        // stated" is printed instead.
        std::fprintf(out, "%s: least %d moves (allowed %s): %s %s\n", path.c_str(), result.least,
                     level.moves != 0 ? std::to_string(level.moves).c_str() : "none stated",
                     FormatMoves(result.solution).c_str(), stats.c_str());
        return kSolveExitGood;
    case SolveStatus::NoSolution:
        std::fprintf(out, "%s: no solution within %d moves %s\n", path.c_str(), limits.maxDepth,
                     stats.c_str());
        return kSolveExitFailed;
    case SolveStatus::Exceeded:
        // depthCleared is used rather than maxDepth because the search stopped early. A budget
        // that runs out while depth 7 is being searched, with depthCleared 6, prints "no solution
        // within 6 moves".
        std::fprintf(out, "%s: exceeded the budget; no solution within %d moves %s\n", path.c_str(),
                     result.depthCleared, stats.c_str());
        return kSolveExitFailed;
    case SolveStatus::Refused:
        std::fprintf(out,
                     "%s: error: a cell holds a value no level has; the search cannot hold the "
                     "level, not searched\n",
                     path.c_str());
        return kSolveExitRefused;
    }
    // Reached only for a status value outside the four cases.
    return kSolveExitFailed;
}
