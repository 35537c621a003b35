// Proves every level's least number of moves with the solver, within a node budget per level:
// the least equals the moves allowed (the first twenty levels may allow up to two more), and a
// proof that is not told the moves, as the game makes for a level that states none, finds it too.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/puzzle/custom/custom_level.h"
#include "tests/content/level_set.h"
#include "tools/solver/solver.h"

namespace {

class LevelProof : public ::testing::TestWithParam<int> {};

TEST_P(LevelProof, LeastMovesMatchTheMovesAllowed) {
    const int number = GetParam();
    const std::string name = "level " + LevelName(number);
    LevelSource level;
    std::string problems;
    ASSERT_TRUE(ReadLevel(number, level, problems)) << problems;

    const SolveResult result = SolveLevel(level, SolveLimits{level.moves, kProofNodeBudget, 0.0});
    RecordProperty("nodes", std::to_string(result.nodes));
    RecordProperty("seconds", std::to_string(result.seconds));
    ASSERT_NE(result.status, SolveStatus::Exceeded)
        << name << " exceeded its budget of " << kProofNodeBudget
        << " nodes: only solutions of up to " << result.depthCleared << " moves were ruled out";
    ASSERT_EQ(result.status, SolveStatus::Solved)
        << name << " has no solution within its " << level.moves << " moves";
    RecordProperty("least", std::to_string(result.least));
    if (number <= kGentleLevels) {
        EXPECT_GE(result.least, level.moves - kMaxSpareMoves) << name;
    } else {
        EXPECT_EQ(result.least, level.moves) << name;
    }
}

TEST_P(LevelProof, AProofWithoutTheMovesFindsTheSameLeast) {
    const int number = GetParam();
    LevelSource level;
    std::string problems;
    ASSERT_TRUE(ReadLevel(number, level, problems)) << problems;
    const SolveResult told = SolveLevel(level, SolveLimits{level.moves, kProofNodeBudget, 0.0});
    ASSERT_EQ(told.status, SolveStatus::Solved) << "level " << LevelName(number);

    const SolveResult untold =
        SolveLevel(level, SolveLimits{kProofMaxDepth, kProofNodeBudget, 0.0});
    ASSERT_EQ(untold.status, SolveStatus::Solved)
        << "level " << LevelName(number) << ": only solutions of up to " << untold.depthCleared
        << " moves were ruled out in " << untold.nodes << " nodes";
    EXPECT_EQ(untold.least, told.least) << "level " << LevelName(number);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelProof, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& level) { return LevelName(level.param); });

} // namespace
