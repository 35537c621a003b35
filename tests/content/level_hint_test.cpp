// The hint on the game's levels: followed from the start of every level it solves the level in
// the moves allowed, and a search on the hardest level runs in bounded slices.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/puzzle/headless_play.h"
#include "game/puzzle/hint.h"
#include "game/puzzle/puzzle_update.h"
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

TEST_P(HardestLevelHint, EveryFrameOfTheSearchPlaysABoundedSlice) {
    hintRequested = true;
    HintFrame();
    int slices = 0;
    double longest = 0.0;
    while (CurrentHintState() == HintState::Searching) {
        const auto start = std::chrono::steady_clock::now();
        HintFrame();
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, spent.count());
        ASSERT_LE(LastHintSliceNodes(), kHintSliceNodes);
        ++slices;
    }
    EXPECT_EQ(CurrentHintState(), HintState::Shown);
    EXPECT_GT(slices, 50);
    RecordProperty("slices", std::to_string(slices));
    RecordProperty("longest_slice_ms", std::to_string(longest));
}

INSTANTIATE_TEST_SUITE_P(Hardest, HardestLevelHint, ::testing::Values(kHardestLevel),
                         [](const auto& level) { return LevelName(level.param); });

} // namespace
