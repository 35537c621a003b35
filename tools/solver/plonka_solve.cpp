// plonka-solve: proves the least number of moves of levels, or replays their stored solutions,
// or prints their level codes.
//
// Usage: plonka-solve [--replay | --code] [--max-nodes N] [--max-seconds S] [--max-depth D]
//                     LEVEL...
//   LEVEL          a level source file, or a level code (a text that is no file)
//   (default)      search each level for its least number of moves; print it, the moves
//                  allowed and one shortest solution in the source notation
//   --replay       play each level's stored solution instead and check that it ends solved
//                  within the moves allowed; print what happened on the way
//   --code         print each level's code (board, moves and title) alone on a line
//   --max-nodes N  give up on a level after N moves played (default 20000000; 0 for no limit)
//   --max-seconds S  give up on a level after S seconds (default 300; 0 for no limit)
//   --max-depth D  look for solutions of up to D moves (default: the level's moves allowed)
// A level that runs out of its budget is reported as "exceeded"; a code that states no moves is
// searched up to 255 moves. Exit status 0 when every level was solved (or replayed to solved, or
// coded), 1 otherwise, 2 for bad arguments or a level whose start the search refuses (a cell
// value no level has).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/levels/level_rules.h"
#include "game/puzzle/levels/level_source_file.h"
#include "game/puzzle/rules/level_code.h"
#include "tools/solver/move_trace.h"
#include "tools/solver/replay.h"
#include "tools/solver/solve_report.h"
#include "tools/solver/solver.h"

namespace {

struct Options {
    bool replay = false;
    bool code = false;
    std::uint64_t maxNodes = 20000000;
    double maxSeconds = 300.0;
    int maxDepth = 0;
    std::vector<std::string> files;
};

bool ParseNumber(const char* text, double low, double high, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= low && value <= high;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        double value = 0.0;
        if (arg == "--replay") {
            options.replay = true;
        } else if (arg == "--code") {
            options.code = true;
        } else if (arg == "--max-nodes" && i + 1 < argc && ParseNumber(argv[++i], 0, 1e15, value)) {
            options.maxNodes = static_cast<std::uint64_t>(value);
        } else if (arg == "--max-seconds" && i + 1 < argc &&
                   ParseNumber(argv[++i], 0, 1e9, value)) {
            options.maxSeconds = value;
        } else if (arg == "--max-depth" && i + 1 < argc && ParseNumber(argv[++i], 1, 255, value)) {
            options.maxDepth = static_cast<int>(value);
        } else if (!arg.empty() && arg.front() != '-') {
            options.files.emplace_back(arg);
        } else {
            return false;
        }
    }
    return !options.files.empty() && !(options.replay && options.code);
}

// A level from a source file or, for a text that is no file, a level code; problems are
// printed.
bool ReadLevel(const std::string& path, LevelSource& level) {
    std::vector<LevelDiagnostic> errors;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr && LooksLikeLevelCode(path)) {
        CodedLevel coded;
        CodeFault fault;
        if (!DecodeLevelCode(path, coded, fault)) {
            std::printf("level code:%zu: error: %s\n", fault.position, fault.reason.c_str());
            return false;
        }
        level.cells = coded.cells;
        level.moves = coded.moves;
        level.title = coded.title;
        LevelSource judged = level;
        judged.moves = level.moves != 0 ? level.moves : 1;
        if (!CheckLevelRules(judged, errors)) {
            for (const LevelDiagnostic& error : errors) {
                std::printf("level code: error: %s\n", error.message.c_str());
            }
            return false;
        }
        return true;
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!ReadLevelSourceFile(path, level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            std::printf("%s\n", FormatDiagnostic(path, error).c_str());
        }
        return false;
    }
    return true;
}

bool PrintCode(const LevelSource& level) {
    CodedLevel coded;
    coded.cells = level.cells;
    coded.moves = static_cast<std::uint8_t>(level.moves);
    coded.title = level.title;
    std::string code = EncodeLevelCode(coded);
    if (code.empty()) {
        // A title a code cannot carry is left out rather than the whole code.
        coded.title.clear();
        code = EncodeLevelCode(coded);
    }
    std::printf("%s\n", code.c_str());
    return !code.empty();
}

bool Replay(const std::string& path, const LevelSource& level) {
    const ReplayResult result = ReplaySolution(level, level.solution);
    if (!result.solved) {
        std::printf("%s: stored solution fails: %s\n", path.c_str(),
                    level.solution.empty() ? "there is none" : result.problem.c_str());
        return false;
    }
    MoveEvents events;
    TraceSolution(level, level.solution, events);
    std::printf("%s: solved in %d of %d moves (pairs %d, threes %d, falls %d, beams %d, "
                "block moves %d)\n",
                path.c_str(), result.movesPlayed, level.moves, events.pairs, events.threes,
                events.falls, events.beams, events.blockMoves);
    return true;
}

// The exit status the proof stands for (solve_report.h).
int Prove(const std::string& path, const LevelSource& level, const Options& options,
          double& totalSeconds) {
    SolveLimits limits;
    // A code may leave the moves to the solver.
    limits.maxDepth = options.maxDepth != 0 ? options.maxDepth
                      : level.moves != 0    ? level.moves
                                            : kMaxLevelMoves;
    limits.maxNodes = options.maxNodes;
    limits.maxSeconds = options.maxSeconds;
    const SolveResult result = SolveLevel(level, limits);
    totalSeconds += result.seconds;
    return ReportSolve(stdout, path, level, limits, result);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: plonka-solve [--replay | --code] [--max-nodes N] "
                             "[--max-seconds S] [--max-depth D] LEVEL...\n");
        return 2;
    }
    int status = kSolveExitGood;
    double totalSeconds = 0.0;
    for (const std::string& path : options.files) {
        LevelSource level;
        int levelStatus = kSolveExitFailed;
        if (ReadLevel(path, level)) {
            if (options.code || options.replay) {
                const bool good = options.code ? PrintCode(level) : Replay(path, level);
                levelStatus = good ? kSolveExitGood : kSolveExitFailed;
            } else {
                levelStatus = Prove(path, level, options, totalSeconds);
            }
        }
        status = std::max(status, levelStatus);
        std::fflush(stdout);
    }
    if (!options.replay && !options.code && options.files.size() > 1) {
        std::printf("total: %zu levels in %.2f s\n", options.files.size(), totalSeconds);
    }
    return status;
}
