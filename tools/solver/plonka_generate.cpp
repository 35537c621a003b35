// plonka-generate: proposes candidate levels for designers; used at design time only.
//
// Usage: plonka-generate TEMPLATE.txt --least L [--stones N] [--letters abc] [--count C]
//                        [--tries T] [--seed S] [--max-nodes N] [--need pads|glue|blocks]...
//                        [--grow] [--use pads|blocks]...
// The template is a level source. Its walls, pads, glue and pieces stay; N more stones (default
// 6) of the given kinds (default "abc"; each kind gets two, the rest go to random kinds) are put
// on random supported empty cells, never touching a stone of their kind; with --grow they are
// added a group at a time instead, each group kept only while the level stays solvable within
// L moves, until its least reaches L (N is then the most stones added). A candidate is kept
// when its proven least number of moves is exactly L and, for each --need, the level without
// that element (pads or glue turned to wall, blocks fixed as wall) has no solution within L
// moves (for glue, which only takes ways away: has a shorter solution), so the element is part
// of the puzzle's idea; for each --use, the shortest solution found beams a piece or moves a
// block. Each kept candidate is printed as a level
// source with its solution, its search cost and how many of its first moves still lead to a
// solution in time (fewer means a sharper puzzle). Candidates are ideas to curate, not levels.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/puzzle_update.h"
#include "tools/levels/level_rules.h"
#include "tools/levels/level_source_file.h"
#include "tools/levels/level_source_writer.h"
#include "tools/solver/level_start.h"
#include "tools/solver/move_trace.h"
#include "tools/solver/solver.h"

namespace {

struct Options {
    std::string templatePath;
    int least = 0;
    int stones = 6;
    std::string letters = "abc";
    int count = 1;
    int tries = 1000;
    unsigned seed = 1;
    std::uint64_t maxNodes = 2000000;
    bool needPads = false;
    bool needGlue = false;
    bool needBlocks = false;
    bool grow = false;
    bool useBeams = false;
    bool useBlocks = false;
};

bool ParseInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int value = 0;
        if (arg == "--grow") {
            options.grow = true;
        } else if (arg == "--use" && hasValue) {
            const std::string_view use = argv[++i];
            options.useBeams = options.useBeams || use == "pads";
            options.useBlocks = options.useBlocks || use == "blocks";
            if (use != "pads" && use != "blocks") {
                return false;
            }
        } else if (arg == "--least" && hasValue) {
            if (!ParseInt(argv[++i], 1, 30, options.least)) {
                return false;
            }
        } else if (arg == "--stones" && hasValue) {
            if (!ParseInt(argv[++i], 0, 100, options.stones)) {
                return false;
            }
        } else if (arg == "--letters" && hasValue) {
            options.letters = argv[++i];
            for (const char c : options.letters) {
                if (c < 'a' || c > 'p') {
                    return false;
                }
            }
        } else if (arg == "--count" && hasValue) {
            if (!ParseInt(argv[++i], 1, 1000, options.count)) {
                return false;
            }
        } else if (arg == "--tries" && hasValue) {
            if (!ParseInt(argv[++i], 1, 10000000, options.tries)) {
                return false;
            }
        } else if (arg == "--seed" && hasValue) {
            if (!ParseInt(argv[++i], 0, 2000000000, value)) {
                return false;
            }
            options.seed = static_cast<unsigned>(value);
        } else if (arg == "--max-nodes" && hasValue) {
            if (!ParseInt(argv[++i], 1, 2000000000, value)) {
                return false;
            }
            options.maxNodes = static_cast<std::uint64_t>(value);
        } else if (arg == "--need" && hasValue) {
            const std::string_view need = argv[++i];
            options.needPads = options.needPads || need == "pads";
            options.needGlue = options.needGlue || need == "glue";
            options.needBlocks = options.needBlocks || need == "blocks";
            if (need != "pads" && need != "glue" && need != "blocks") {
                return false;
            }
        } else if (options.templatePath.empty() && !arg.empty() && arg.front() != '-') {
            options.templatePath = arg;
        } else {
            return false;
        }
    }
    return !options.templatePath.empty() && options.least > 0 &&
           options.stones >= 2 * static_cast<int>(options.letters.size()) &&
           !options.letters.empty();
}

std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(kPlayfieldSize * (row - 1) + (column - 1));
}

// Puts one stone of the kind on a random supported empty cell that touches no stone of its
// kind; false when there is no such cell.
bool PlaceStone(LevelSource& level, std::uint8_t kind, std::mt19937& random) {
    const auto at = [&](int c, int r) {
        return c < 1 || c > kPlayfieldSize || r < 1 || r > kPlayfieldSize ? CellWall
                                                                          : level.CellAt(c, r);
    };
    std::vector<std::size_t> cells;
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            if (at(column, row) == CellEmpty && at(column, row + 1) != CellEmpty &&
                at(column - 1, row) != kind && at(column + 1, row) != kind &&
                at(column, row - 1) != kind && at(column, row + 1) != kind) {
                cells.push_back(Index(column, row));
            }
        }
    }
    if (cells.empty()) {
        return false;
    }
    std::uniform_int_distribution<std::size_t> pick(0, cells.size() - 1);
    level.cells[cells[pick(random)]] = kind;
    return true;
}

std::uint8_t KindOf(char letter) {
    return static_cast<std::uint8_t>(CellFirstStone + (letter - 'a'));
}

// Puts all the stones at once: two of each letter, the rest of random letters.
bool PlaceStones(LevelSource& level, const Options& options, std::mt19937& random) {
    std::vector<std::uint8_t> kinds;
    for (const char c : options.letters) {
        kinds.push_back(KindOf(c));
        kinds.push_back(KindOf(c));
    }
    std::uniform_int_distribution<std::size_t> anyLetter(0, options.letters.size() - 1);
    while (static_cast<int>(kinds.size()) < options.stones) {
        kinds.push_back(kinds[2 * anyLetter(random)]);
    }
    for (const std::uint8_t kind : kinds) {
        if (!PlaceStone(level, kind, random)) {
            return false;
        }
    }
    return true;
}

// How many groups are tried at each step of growing before the level is given up.
constexpr int kGrowAttempts = 12;

// Grows the level a group at a time (two or, one time in three, three stones of one letter),
// keeping an addition only when the level stays solvable within L moves, until its least is L or
// the stones run out. Each search is short while the least is still below L, so this finds deep
// levels far sooner than placing every stone at once. result is the last search.
bool GrowLevel(LevelSource& level, const Options& options, std::mt19937& random,
               SolveResult& result) {
    const SolveLimits limits{options.least, options.maxNodes, 0.0};
    std::uniform_int_distribution<std::size_t> anyLetter(0, options.letters.size() - 1);
    int placed = 0;
    while (placed < options.stones) {
        bool grown = false;
        for (int attempt = 0; attempt < kGrowAttempts && !grown; ++attempt) {
            LevelSource next = level;
            const std::uint8_t kind = KindOf(options.letters[anyLetter(random)]);
            const int group = random() % 3 == 0 ? 3 : 2;
            bool placedAll = true;
            for (int i = 0; i < group && placedAll; ++i) {
                placedAll = PlaceStone(next, kind, random);
            }
            std::vector<LevelDiagnostic> broken;
            if (!placedAll || !CheckLevelRules(next, broken)) {
                continue;
            }
            const SolveResult solved = SolveLevel(next, limits);
            if (solved.status == SolveStatus::Solved) {
                level = next;
                placed += group;
                result = solved;
                grown = true;
            }
        }
        if (!grown) {
            return false;
        }
        if (result.least == options.least) {
            return true;
        }
    }
    return false;
}

// The level with every cell of one value replaced by wall.
LevelSource Without(const LevelSource& level, std::uint8_t value) {
    LevelSource changed = level;
    for (std::uint8_t& cell : changed.cells) {
        if (cell == value) {
            cell = CellWall;
        }
    }
    return changed;
}

// Pads and blocks only add ways (a beam, a piece that can be moved), so they are needed when
// the level without them has no solution within L. Glue only takes ways away, so it matters when
// the level without it has a shorter solution.
bool NeedsAll(const LevelSource& level, const Options& options) {
    const SolveLimits full{options.least, options.maxNodes, 0.0};
    const SolveLimits shorter{options.least - 1, options.maxNodes, 0.0};
    if (options.needPads &&
        SolveLevel(Without(level, CellPad), full).status != SolveStatus::NoSolution) {
        return false;
    }
    if (options.needBlocks &&
        SolveLevel(Without(level, CellBlock), full).status != SolveStatus::NoSolution) {
        return false;
    }
    return !options.needGlue ||
           (options.least > 1 &&
            SolveLevel(Without(level, CellGlue), shorter).status == SolveStatus::Solved);
}

// How many first moves still leave a solution within the remaining moves, of how many.
void CountGoodFirstMoves(const LevelSource& level, const Options& options, int& good, int& total) {
    StartLevel(level, static_cast<std::uint8_t>(level.moves));
    const PuzzleSnapshot start = TakePuzzleSnapshot();
    std::vector<PuzzleMove> firstMoves;
    ListLegalMoves(firstMoves);
    good = 0;
    total = static_cast<int>(firstMoves.size());
    for (const PuzzleMove& move : firstMoves) {
        RestorePuzzleSnapshot(start);
        PlayMove(move);
        if (puzzlePhase == PhaseSolved) {
            ++good;
            continue;
        }
        if (options.least == 1) {
            continue;
        }
        LevelSource after = level;
        for (int row = 1; row <= kPlayfieldSize; ++row) {
            for (int column = 1; column <= kPlayfieldSize; ++column) {
                after.cells[Index(column, row)] = board.cells[column][row];
            }
        }
        const SolveLimits limits{options.least - 1, options.maxNodes, 0.0};
        good += SolveLevel(after, limits).status == SolveStatus::Solved ? 1 : 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: plonka-generate TEMPLATE.txt --least L [--stones N] [--letters abc] "
                     "[--count C] [--tries T] [--seed S] [--max-nodes N] "
                     "[--need pads|glue|blocks]... [--grow] [--use pads|blocks]...\n");
        return 2;
    }
    LevelSource base;
    std::vector<LevelDiagnostic> errors;
    if (!ParseLevelSourceFile(options.templatePath, base, errors)) {
        for (const LevelDiagnostic& error : errors) {
            std::fprintf(stderr, "%s\n", FormatDiagnostic(options.templatePath, error).c_str());
        }
        return 1;
    }
    std::mt19937 random(options.seed);
    int found = 0;
    for (int attempt = 1; attempt <= options.tries && found < options.count; ++attempt) {
        LevelSource level = base;
        level.moves = options.least;
        level.solution.clear();
        SolveResult result;
        if (options.grow) {
            if (!GrowLevel(level, options, random, result)) {
                continue;
            }
        } else {
            std::vector<LevelDiagnostic> broken;
            if (!PlaceStones(level, options, random) || !CheckLevelRules(level, broken)) {
                continue;
            }
            result = SolveLevel(level, SolveLimits{options.least, options.maxNodes, 0.0});
            if (result.status != SolveStatus::Solved || result.least != options.least) {
                continue;
            }
        }
        if (!NeedsAll(level, options)) {
            continue;
        }
        level.solution = result.solution;
        MoveEvents events;
        TraceSolution(level, level.solution, events);
        if ((options.useBeams && events.beams == 0) ||
            (options.useBlocks && events.blockMoves == 0)) {
            continue;
        }
        int good = 0;
        int total = 0;
        CountGoodFirstMoves(level, options, good, total);
        ++found;
        const std::string comment =
            "candidate " + std::to_string(found) + " (try " + std::to_string(attempt) + ", seed " +
            std::to_string(options.seed) + "): " + std::to_string(result.nodes) + " nodes, " +
            std::to_string(good) + " of " + std::to_string(total) + " first moves solve; pairs " +
            std::to_string(events.pairs) + ", threes " + std::to_string(events.threes) +
            ", falls " + std::to_string(events.falls) + ", beams " + std::to_string(events.beams) +
            ", block moves " + std::to_string(events.blockMoves);
        std::printf("%s\n", WriteLevelSource(level, comment).c_str());
        std::fflush(stdout);
    }
    return found > 0 ? 0 : 1;
}
