// The level generator: a seed gives the same level on every run and in any slicing, its least
// re-proven from scratch is the one asked for, every stone kind is moved, the level is sharp,
// and the game's state is left as it was.
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/generator/level_generator.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/puzzle/search/move_search.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

class LevelGeneratorTest : public PuzzleTest {};

GeneratedLevel Generate(std::uint32_t seed, int least) {
    GeneratedLevel level;
    EXPECT_EQ(GenerateLevel(seed, least, level), GeneratorStatus::Done) << seed;
    return level;
}

// The least found by a fresh search of its own.
int ProvenLeast(const GeneratedLevel& level, int maxDepth) {
    StartPlayfield(level.cells, static_cast<std::uint8_t>(maxDepth));
    MoveSearch search(SearchLimits{maxDepth, 0});
    while (search.Run(1u << 20) == SearchStatus::Running) {
    }
    return search.Status() == SearchStatus::Solved ? static_cast<int>(search.Solution().size())
                                                   : -1;
}

TEST_F(LevelGeneratorTest, ASeedGivesTheSameLevelInAnySlicing) {
    const GeneratedLevel whole = Generate(7, 4);
    LevelGenerator sliced(7, 4);
    while (sliced.Run(97) == GeneratorStatus::Running) {
    }
    ASSERT_EQ(sliced.Status(), GeneratorStatus::Done);
    EXPECT_EQ(sliced.Level().cells, whole.cells);
    EXPECT_EQ(sliced.Level().solution, whole.solution);
    EXPECT_EQ(Generate(7, 4).cells, whole.cells);
    EXPECT_NE(Generate(8, 4).cells, whole.cells);
}

// A fixed level, so that a change of the generator that changes every seed's level (and so the
// daily level that players share) is seen.
TEST_F(LevelGeneratorTest, SeedOneOfLeastThreeIsKnown) {
    const GeneratedLevel level = Generate(1, 3);
    const std::string code = EncodeLevelCode(CodedLevel{level.cells, 3, ""});
    EXPECT_EQ(code, "QMAAAAVVUFVVBVVQVVUFVVBVVQVVWsFVwuAFQA4WsA");
}

struct GeneratedCase {
    std::uint32_t seed;
    int least;
};

class GeneratedLevels : public LevelGeneratorTest,
                        public ::testing::WithParamInterface<GeneratedCase> {};

TEST_P(GeneratedLevels, AreProvenSharpAndUseEveryKind) {
    const GeneratedLevel level = Generate(GetParam().seed, GetParam().least);
    EXPECT_EQ(level.least, GetParam().least);
    EXPECT_EQ(static_cast<int>(level.solution.size()), level.least);
    EXPECT_EQ(ProvenLeast(level, level.least + 1), GetParam().least);
    EXPECT_LE(100 * level.goodFirstMoves, kMaxGoodFirstMovePercent * level.firstMoves);

    // The solution solves, and moves a stone of every kind on the board.
    StartPlayfield(level.cells, static_cast<std::uint8_t>(level.least));
    std::vector<bool> moved(CellLastStone + 1, false);
    for (const PuzzleMove& move : level.solution) {
        moved[board.cells[move.column][move.row]] = true;
        ASSERT_TRUE(PlayMove(move));
    }
    EXPECT_EQ(puzzlePhase, PhaseSolved);
    for (const std::uint8_t cell : level.cells) {
        if (CountsAsStone(cell)) {
            EXPECT_TRUE(moved[cell]) << "kind " << int(cell) << " never moved";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndLeasts, GeneratedLevels,
                         ::testing::Values(GeneratedCase{1, 3}, GeneratedCase{2, 3},
                                           GeneratedCase{3, 4}, GeneratedCase{4, 4},
                                           GeneratedCase{5, 5}));

TEST_F(LevelGeneratorTest, LeavesTheGameAsItFoundIt) {
    LoadRows({"##a......a##", "############"}, 5);
    const PuzzleSnapshot before = TakePuzzleSnapshot();
    LevelGenerator generator(3, 4);
    while (generator.Run(1000) == GeneratorStatus::Running) {
        const PuzzleSnapshot now = TakePuzzleSnapshot();
        ASSERT_TRUE(now == before);
    }
}

TEST(SeededRandom, IsTheSameSequenceEverywhere) {
    SeededRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 5000; ++i) {
        ++counts[random.Below(5)];
    }
    for (const int count : counts) {
        EXPECT_GT(count, 900);
    }
}

TEST(DailySeed, IsTheUtcDateAsANumber) {
    EXPECT_EQ(DailySeed(2026, 12, 17), 20261217u);
    EXPECT_EQ(DailySeed(2027, 1, 1), 20270101u);
}

} // namespace
