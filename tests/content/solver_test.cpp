// The solver: shortest solutions, searches that find none or run out, the lower bound, the
// transposition table, replays and traces.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/levels/level_source.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/puzzle/search/move_bound.h"
#include "game/puzzle/search/move_search.h"
#include "game/puzzle/search/position_table.h"
#include "tools/solver/level_start.h"
#include "tools/solver/move_trace.h"
#include "tools/solver/replay.h"
#include "tools/solver/solve_report.h"
#include "tools/solver/solver.h"

namespace {

// Names a parameterised case after its name field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

// A level from its lowest rows; the rows above are wall.
LevelSource MakeLevel(const std::vector<std::string>& bottomRows, int moves) {
    // The rows are filled from the top. bottomRows supply the last bottomRows.size() rows and
    // every row above them is wall, so a two-row picture lands in rows 11 and 12.
    LevelSource level;
    level.moves = moves;
    const std::size_t top = kPlayfieldSize - bottomRows.size();
    for (std::size_t row = 0; row < static_cast<std::size_t>(kPlayfieldSize); ++row) {
        for (std::size_t column = 0; column < static_cast<std::size_t>(kPlayfieldSize); ++column) {
            std::uint8_t value = CellWall;
            if (row >= top) {
                // Each picture row is indexed by column directly, so it must have kPlayfieldSize
                // characters.
                EXPECT_TRUE(CellFromChar(bottomRows[row - top][column], value));
            }
            // cells is row-major, at row * kPlayfieldSize + column with both indices from 0.
            level.cells[row * kPlayfieldSize + column] = value;
        }
    }
    return level;
}

SolveResult Solve(const LevelSource& level, int maxDepth, std::uint64_t maxNodes = 0) {
    return SolveLevel(level, SolveLimits{maxDepth, maxNodes, 0.0});
}

struct LeastCase {
    const char* name;
    std::vector<std::string> rows;
    int least;
};

class SolverLeast : public ::testing::TestWithParam<LeastCase> {};

TEST_P(SolverLeast, FindsAShortestSolutionThatReplays) {
    // Every case gets six moves and a search to depth 6, deeper than any case's least, so the
    // search itself must stop at the least.
    LevelSource level = MakeLevel(GetParam().rows, 6);
    const SolveResult result = Solve(level, 6);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.least, GetParam().least);
    // depthCleared is the deepest depth fully ruled out: a least of 3 means that depths up to 2
    // held no solution.
    EXPECT_EQ(result.depthCleared, GetParam().least - 1);
    ASSERT_EQ(result.solution.size(), static_cast<std::size_t>(result.least));

    // The replay is allowed exactly the least, so a found solution that needed more moves than
    // reported would fail here.
    level.moves = result.least;
    const ReplayResult replay = ReplaySolution(level, result.solution);
    EXPECT_TRUE(replay.solved) << replay.problem;

    // One move fewer is not enough.
    if (result.least > 1) {
        // A search limited to least - 1 must clear every depth up to that limit and find nothing.
        // A least of 1 is skipped, since that would ask for a depth-0 search.
        const SolveResult shorter = Solve(level, result.least - 1);
        EXPECT_EQ(shorter.status, SolveStatus::NoSolution);
        EXPECT_EQ(shorter.depthCleared, result.least - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverLeast,
    ::testing::Values(
        LeastCase{"SlideToPartner", {"##a......a##", "############"}, 1},
        // Either a sent toward the other stops on the glue, short of it.
        LeastCase{"GlueStopsASlide", {"##a.....a.##", "#####=######"}, 2},
        // The low b reaches the high one only by standing on the lower pad.
        LeastCase{"BeamUp", {"#.b#########", "#_##########", "##......b..#", "#########_##"}, 1},
        // Three of a kind: only a row of three clears them all.
        LeastCase{"OddCountNeedsAThree",
                  {"#####a.#####", "######.#####", "###..a.a.###", "############"},
                  1},
        // The b pair vanishes and c falls beside its partner.
        LeastCase{"FallAfterAPair", {"####c.......", "###cb..b....", "############"}, 1},
        // The d stuck on glue parts the e stones until the other d comes down on it; then
        // each e needs a move, since the glue stops either one crossing.
        LeastCase{
            "GuardOnGlue", {"##.d......##", "######.#####", "##e...d...e#", "######=#####"}, 3}),
    CaseName());

TEST(Solver, ReportsNoSolutionAndRunsOutOfNodes) {
    // A lone stone of a kind never vanishes.
    const SolveResult lone = Solve(MakeLevel({"##a..b.b..##", "############"}, 3), 3);
    EXPECT_EQ(lone.status, SolveStatus::NoSolution);
    // With no solution, depthCleared reaches the full limit of 3.
    EXPECT_EQ(lone.depthCleared, 3);

    const LevelSource twoMoves = MakeLevel({"##a.b.a.b.##", "############"}, 2);
    // A budget of three nodes runs out before depth 1 is cleared, so depthCleared stays 0 and
    // nodes equals the budget exactly.
    const SolveResult exceeded = Solve(twoMoves, 2, 3);
    EXPECT_EQ(exceeded.status, SolveStatus::Exceeded);
    EXPECT_EQ(exceeded.nodes, 3u);
    EXPECT_EQ(exceeded.depthCleared, 0);
}

// Starts with a cell value no level has ('?' reads as 255; 21 is the first past the stones):
// the table cannot store them, so the search refuses the start instead of searching another
// board, and plonka-solve reports it as an error with exit status 2.
struct UnpackableCase {
    const char* name;
    std::vector<std::string> rows;
    std::uint8_t value; // written over every '?' after loading
};

class UnpackableStart : public ::testing::TestWithParam<UnpackableCase> {
  protected:
    void SetUp() override {
        level_ = MakeLevel(GetParam().rows, 3);
        // The level is started normally first, and only then are the cells that hold 255 rewritten
        // on the shared board, so a value such as 21 reaches the board without going through the
        // reader.
        ASSERT_TRUE(StartLevel(level_, 3));
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            for (int row = 1; row <= kPlayfieldSize; ++row) {
                // board.cells is indexed by column first, then by row, both from 1.
                if (board.cells[column][row] == 255) {
                    board.cells[column][row] = GetParam().value;
                }
            }
        }
    }

    LevelSource level_;
};

TEST_P(UnpackableStart, TheSearchRefusesItAndTouchesNothing) {
    // The snapshot is taken before MoveSearch is constructed, so the final comparison covers both
    // the refusing constructor and Run.
    const PuzzleSnapshot before = TakePuzzleSnapshot();
    // The refusal is settled in the constructor: Status() already reports it, and Run with a large
    // node budget still counts no nodes or positions.
    MoveSearch search(SearchLimits{3, 0});
    EXPECT_EQ(search.Status(), SearchStatus::Refused);
    EXPECT_EQ(search.Run(1u << 20), SearchStatus::Refused);
    EXPECT_EQ(search.Nodes(), 0u);
    EXPECT_EQ(search.Positions(), 0u);
    EXPECT_TRUE(search.Solution().empty());
    EXPECT_TRUE(TakePuzzleSnapshot() == before);
}

TEST_P(UnpackableStart, PlonkaSolveReportsAnErrorAndExitStatusTwo) {
    const SolveLimits limits{3, 0, 0.0};
    const SolveResult result = SolveLevel(level_, limits);
    ASSERT_EQ(result.status, SolveStatus::Refused);
    EXPECT_EQ(result.nodes, 0u);
    // The report is written to a temporary file and read back, so the exact text, including its
    // single trailing newline, can be compared.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(ReportSolve(out, "bad.txt", level_, limits, result), 2);
    std::rewind(out);
    // Reads at most 256 bytes, and resize trims the string to the count that fread returned.
    std::string text(256, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_EQ(text, "bad.txt: error: a cell holds a value no level has; the search cannot hold "
                    "the level, not searched\n");
}

// Every '?' in a picture becomes the case's value on the board. The last case puts the unknown
// piece above a stone rather than on the floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnpackableStart,
    ::testing::Values(
        // Solvable in one move but for the unknown piece, which may not be ignored.
        UnpackableCase{"UnknownPieceBesideAPair", {"##a.?..a.###", "############"}, 255},
        UnpackableCase{"OnlyUnknownPieces", {"#?.?########", "############"}, 255},
        UnpackableCase{"FirstValuePastTheStones", {"##a.?..a.###", "############"}, 21},
        UnpackableCase{
            "UnknownPieceOnTopOfAStone", {"###?########", "##ab..ba.###", "############"}, 200}),
    CaseName());

// Plain depth-first search without table or bound: the true least number of moves, up to
// maxDepth (0 when there is none).
int BruteForceLeast(int maxDepth) {
    // Deepens one step at a time, so the first depth that finds a win is the least. At each depth
    // every legal move is tried from the same snapshot, and a move wins if it solves at once or,
    // with depth to spare, the recursive search solves from there.
    for (int depth = 1; depth <= maxDepth; ++depth) {
        const PuzzleSnapshot start = TakePuzzleSnapshot();
        std::vector<PuzzleMove> moves;
        ListLegalMoves(moves);
        bool solved = false;
        for (const PuzzleMove& move : moves) {
            // Restoring before each try, rather than after, means a failed PlayMove or a deeper
            // search that changed the board cannot affect the next try.
            RestorePuzzleSnapshot(start);
            if (PlayMove(move) &&
                (puzzlePhase == PhaseSolved || (depth > 1 && BruteForceLeast(depth - 1) != 0))) {
                solved = true;
                break;
            }
        }
        // The board is restored once more, so the caller gets back the start whether or not this
        // depth solved.
        RestorePuzzleSnapshot(start);
        if (solved) {
            return depth;
        }
    }
    return 0;
}

TEST(Solver, AgreesWithASearchWithoutPruningOnRandomLevels) {
    // The fixed seed gives the same forty boards on every run, so a failure repeats.
    std::mt19937 random(2001);
    std::uniform_int_distribution<int> roll(0, 9);
    int solvedLevels = 0;
    for (int trial = 0; trial < 40; ++trial) {
        // Two rows of random stones of three kinds over a floor with one pit.
        std::string upper = "#";
        std::string lower = "#";
        for (int column = 2; column <= 11; ++column) {
            // Rolls run from 0 to 9. A bottom roll below 4 places kind 'a' + roll % 3, so 0 and 3
            // both give a; otherwise the cell is empty. A top roll below 2 places an a or b, and
            // only where the cell below holds a stone.
            const int top = roll(random);
            const int bottom = roll(random);
            lower += bottom < 4 ? static_cast<char>('a' + bottom % 3) : '.';
            upper += top < 2 && lower.back() != '.' ? static_cast<char>('a' + top) : '.';
        }
        upper += "#";
        lower += "#";
        // The floor has one empty cell, in column 6, with wall beneath it.
        LevelSource level = MakeLevel({upper, lower, "#####.######", "############"}, 3);
        // BruteForceLeast plays on the shared board, so the level is started first.
        StartLevel(level, 3);
        const int least = BruteForceLeast(3);
        const SolveResult result = Solve(level, 3);
        if (least == 0) {
            EXPECT_EQ(result.status, SolveStatus::NoSolution) << upper << "\n" << lower;
        } else {
            ++solvedLevels;
            ASSERT_EQ(result.status, SolveStatus::Solved) << upper << "\n" << lower;
            EXPECT_EQ(result.least, least) << upper << "\n" << lower;
            // A shallower search names a next depth past its own and never past the least.
            for (int depth = 1; depth < least; ++depth) {
                StartLevel(level, 3);
                MoveSearch search(SearchLimits{depth, 0});
                ASSERT_EQ(search.Run(1u << 20), SearchStatus::NoSolution);
                EXPECT_GT(search.NextDepth(), depth) << upper << "\n" << lower;
                EXPECT_LE(search.NextDepth(), least) << upper << "\n" << lower;
            }
        }
    }
    // Requires more than five solvable boards among the forty, so the comparison of least moves is
    // exercised on more than a handful.
    EXPECT_GT(solvedLevels, 5);
}

struct BoundCase {
    const char* name;
    std::vector<std::string> rows;
    int bound;
};

class LowerBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(LowerBound, CountsIsolatedStonesByKind) {
    // The bound is taken on the started board, before any move.
    StartLevel(MakeLevel(GetParam().rows, 1), 1);
    EXPECT_EQ(MovesLowerBound(board), GetParam().bound);
}

// In FourApart the four a's stand two columns apart and the bound is 2; ThreeKinds has two stones
// of each of three kinds and gives 3. Stones in neighbouring columns, or in one column, give 0,
// and a kind with a single stone gives kNoSolution.
INSTANTIATE_TEST_SUITE_P(
    Boards, LowerBound,
    ::testing::Values(BoundCase{"NeighbourColumns", {"ab..........", "ba.........."}, 0},
                      BoundCase{"SameColumn", {"#a.........a", "#X.........X", "#a.........a"}, 0},
                      BoundCase{"FourApart", {"a.a.a.a.....", "############"}, 2},
                      BoundCase{"ThreeKinds", {"a.a.b.b.c.c.", "############"}, 3},
                      // Three, none two columns from another: one move joins two at most.
                      BoundCase{"ThreeFarApart", {"a..a..a.....", "############"}, 2},
                      BoundCase{"ThreeWithAPairTwoApart", {"a.a..a......", "############"}, 1},
                      BoundCase{"LoneStone", {"a.a.b.......", "############"}, kNoSolution}),
    CaseName());

TEST(PositionTable, PacksUnpacksAndKnowsPositionsAgain) {
    // Packing is checked both with three kinds and with sixteen.
    for (const char* kinds : {"abc", "abcdefghijklmnop"}) {
        std::string row = "X.";
        row += kinds;
        row.resize(kPlayfieldSize, '#');
        std::string otherRow = row;
        // Swapping the first two stones gives a second position with the same cells occupied.
        std::swap(otherRow[2], otherRow[3]);
        const LevelSource level = MakeLevel({row, "############"}, 1);
        // The table is built from the level's cells, which set KeyBytes; both keys are made with
        // the same table.
        PositionTable table(level.cells);
        std::vector<std::uint8_t> key(table.KeyBytes());
        std::vector<std::uint8_t> otherKey(table.KeyBytes());

        StartLevel(level, 1);
        ASSERT_TRUE(table.Pack(board, key.data()));
        StartLevel(MakeLevel({otherRow, "############"}, 1), 1);
        ASSERT_TRUE(table.Pack(board, otherKey.data()));
        // Unpack writes into a copy of the board taken after the other position was started, so
        // finding the first position's cells afterwards shows that the key alone restores them.
        Board unpacked = board;
        table.Unpack(key.data(), unpacked);
        StartLevel(level, 1);
        EXPECT_EQ(0, std::memcmp(unpacked.cells, board.cells, sizeof board.cells)) << kinds;
        EXPECT_EQ(unpacked.stones, board.stones);

        bool isNew = false;
        // Insert returns the entry's index, counting from 0 in insertion order, and sets isNew.
        // Inserting a key that is already stored returns its old index, with isNew false.
        EXPECT_EQ(table.Insert(key.data(), PositionTable::kNoParent, {}, isNew), 0u);
        EXPECT_TRUE(isNew);
        EXPECT_EQ(table.Insert(otherKey.data(), 0, PuzzleMove{3, 11, 12}, isNew), 1u);
        EXPECT_TRUE(isNew);
        EXPECT_EQ(table.Insert(key.data(), 1, {}, isNew), 0u);
        EXPECT_FALSE(isNew);
        // Entry 1 keeps the parent and move it was inserted with.
        EXPECT_EQ(table.Parent(1), 0u);
        EXPECT_EQ(table.MoveTo(1), (PuzzleMove{3, 11, 12}));
    }
}

TEST(PositionTable, FindsEveryPositionAgainWhileItGrows) {
    // A playfield of 40 empty cells gives 20-byte keys; any bytes serve as keys.
    std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> cells{};
    cells.fill(CellWall);
    std::fill(cells.begin(), cells.begin() + 40, CellEmpty);
    PositionTable table(cells);
    ASSERT_EQ(table.KeyBytes(), 20u);
    // keyOf copies n into the first four bytes in the machine's byte order and leaves the rest
    // zero, so each n gives a different key.
    const auto keyOf = [](std::uint32_t n) {
        std::vector<std::uint8_t> key(20, 0);
        std::memcpy(key.data(), &n, sizeof n);
        return key;
    };
    constexpr std::uint32_t kCount = 50000;
    bool isNew = false;
    for (std::uint32_t n = 0; n < kCount; ++n) {
        // Each new key is given n itself as its parent, which the second loop reads back through
        // Parent.
        ASSERT_EQ(table.Insert(keyOf(n).data(), n, {}, isNew), n);
        ASSERT_TRUE(isNew);
        // Entries made before the last growth are found again, moved or not.
        const std::uint32_t earlier = n / 3;
        ASSERT_EQ(table.Insert(keyOf(earlier).data(), 0, {}, isNew), earlier);
        ASSERT_FALSE(isNew);
    }
    for (std::uint32_t n = 0; n < kCount; ++n) {
        ASSERT_EQ(table.Insert(keyOf(n).data(), 0, {}, isNew), n);
        ASSERT_FALSE(isNew);
        ASSERT_EQ(table.Parent(n), n);
        ASSERT_EQ(std::memcmp(table.Key(n), keyOf(n).data(), 20), 0);
    }
    // The repeated keys were all found again rather than added, so the size is exactly kCount.
    EXPECT_EQ(table.Size(), kCount);
}

TEST(Replay, SaysWhyAStoredSolutionFails) {
    // Each kind has two stones two columns apart, and the solution moves each left stone one
    // column right, onto its partner's side.
    const LevelSource level = MakeLevel({"##a.a.b.b.##", "############"}, 2);
    const std::vector<PuzzleMove> solution = {{3, 11, 4}, {7, 11, 8}};
    EXPECT_TRUE(ReplaySolution(level, solution).solved);

    struct Failure {
        std::vector<PuzzleMove> moves;
        const char* problem;
    };
    // Problems are matched as substrings, and moves are numbered from 1. The third case fails at
    // its third move even though that same move opens the working solution.
    const Failure failures[] = {
        {{{4, 11, 6}}, "move 1 (4,11>6) cannot be played"},
        {{{3, 11, 4}}, "not solved after 1 moves; 2 stones left"},
        {{{9, 11, 10}, {10, 11, 9}, {3, 11, 4}}, "move 3 (3,11>4) cannot be played"},
        {{{3, 11, 4}, {7, 11, 8}, {3, 11, 4}}, "already solved before move 3"},
    };
    for (const Failure& failure : failures) {
        const ReplayResult result = ReplaySolution(level, failure.moves);
        EXPECT_FALSE(result.solved);
        EXPECT_NE(result.problem.find(failure.problem), std::string::npos) << result.problem;
    }
}

struct TraceCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<PuzzleMove> moves;
    MoveEvents events;
};

class Trace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(Trace, CountsWhatHappensOnTheWay) {
    const TraceCase& trace = GetParam();
    // The moves allowed are exactly the number of moves traced.
    const LevelSource level = MakeLevel(trace.rows, static_cast<int>(trace.moves.size()));
    const ReplayResult replay = ReplaySolution(level, trace.moves);
    // The replay confirms that the moves solve the level before the trace is compared, so a count
    // mismatch is not mistaken for a bad solution.
    ASSERT_TRUE(replay.solved) << replay.problem;
    MoveEvents events;
    ASSERT_TRUE(TraceSolution(level, trace.moves, events));
    // Each counter is compared on its own, so a failure names the one that differs.
    EXPECT_EQ(events.pairs, trace.events.pairs);
    EXPECT_EQ(events.threes, trace.events.threes);
    EXPECT_EQ(events.falls, trace.events.falls);
    EXPECT_EQ(events.beams, trace.events.beams);
    EXPECT_EQ(events.blockMoves, trace.events.blockMoves);
}

// Each case's counts are given in the order pairs, threes, falls, beams, block moves, the order of
// the checks above. PairThenFall expects two pairs and one fall from a single move, and
// BlockIntoThePit one pair and one block move over two moves.
INSTANTIATE_TEST_SUITE_P(
    Moves, Trace,
    ::testing::Values(TraceCase{"Three",
                                {"#####a.#####", "######.#####", "###..a.a.###", "############"},
                                {{6, 9, 7}},
                                MoveEvents{0, 1, 0, 0, 0}},
                      TraceCase{"Beam",
                                {"#.b#########", "#_##########", "##......b..#", "#########_##"},
                                {{9, 11, 10}},
                                MoveEvents{1, 0, 0, 1, 0}},
                      TraceCase{"PairThenFall",
                                {"####c.......", "###cb..b....", "############"},
                                {{8, 11, 6}},
                                MoveEvents{2, 0, 1, 0, 0}},
                      TraceCase{"BlockIntoThePit",
                                {"#a.X....a..#", "#####.######"},
                                {{4, 11, 6}, {2, 11, 8}},
                                MoveEvents{1, 0, 0, 0, 1}}),
    CaseName());

} // namespace
