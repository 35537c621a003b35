// The hint on the game's levels: followed from the start of every level it solves the level in
// the moves allowed, and a search on the hardest level runs in bounded slices.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tests/content/level_set.h"
#include "tools/solver/level_start.h"

namespace {

// The level whose proof plays the most moves.
constexpr int kHardestLevel = 64;

class LevelHint : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        HintCancel();
        hintRequested = false;
        gameSpeed = 500;
        LevelSource level;
        std::string problems;
        ASSERT_TRUE(ReadLevel(GetParam(), level, problems)) << problems;
        ASSERT_TRUE(StartLevel(level, static_cast<std::uint8_t>(level.moves)));
        allowed_ = level.moves;
    }
    void TearDown() override { HintCancel(); }

    int allowed_ = 0;
};

TEST_P(LevelHint, FollowingTheHintsSolvesTheLevelInTheMovesAllowed) {
    int played = 0;
    while (puzzlePhase == PhasePick && played < allowed_) {
        hintRequested = true;
        do {
            HintFrame();
        } while (CurrentHintState() == HintState::Searching);
        ASSERT_EQ(CurrentHintState(), HintState::Shown) << "after " << played << " moves";
        // The move is played as the player would: clicks through PuzzleUpdate.
        ASSERT_TRUE(PlayMove(ShownHint().move));
        ++played;
    }
    EXPECT_EQ(puzzlePhase, PhaseSolved);
    if (GetParam() > kGentleLevels) {
        EXPECT_EQ(played, allowed_);
    } else {
        EXPECT_GE(played, allowed_ - kMaxSpareMoves);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHint, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& level) { return LevelName(level.param); });

using HardestLevelHint = LevelHint;

// Slices end on moves alone here (no time limit), so how many there are is the same on every
// machine: each but the last plays exactly its share, and the search spans many frames. How
// long a slice takes is measured by the hint benchmark (bench/puzzle).
TEST_P(HardestLevelHint, EveryFrameOfTheSearchPlaysABoundedSlice) {
    constexpr std::int64_t kNoTimeLimit = 0;
    hintRequested = true;
    HintFrame(kHintNodeBudget, kNoTimeLimit);
    std::uint64_t slices = 0;
    std::uint64_t played = 0;
    while (CurrentHintState() == HintState::Searching) {
        HintFrame(kHintNodeBudget, kNoTimeLimit);
        ++slices;
        played += LastHintSliceNodes();
        ASSERT_LE(LastHintSliceNodes(), kHintSliceNodes);
        if (CurrentHintState() == HintState::Searching) {
            ASSERT_EQ(LastHintSliceNodes(), kHintSliceNodes) << "slice " << slices;
        }
    }
    EXPECT_EQ(CurrentHintState(), HintState::Shown);
    EXPECT_EQ(played, HintSearchNodes());
    EXPECT_EQ(slices, (HintSearchNodes() + kHintSliceNodes - 1) / kHintSliceNodes);
    EXPECT_GT(slices, 1u);
    RecordProperty("slices", std::to_string(slices));
}

INSTANTIATE_TEST_SUITE_P(Hardest, HardestLevelHint, ::testing::Values(kHardestLevel),
                         [](const auto& level) { return LevelName(level.param); });

} // namespace
