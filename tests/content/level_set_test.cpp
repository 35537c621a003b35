// The game's 70 levels: well formed, solved by their stored solutions within the moves allowed,
// compiled into files that load as their sources, and designed as a set that teaches and grows.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/level_file.h"
#include "game/puzzle/search/move_bound.h"
#include "tests/content/level_set.h"
#include "tools/levels/level_image.h"
#include "tools/solver/level_start.h"
#include "tools/solver/replay.h"

namespace {

// Each instance reads one level's source before its test runs. A failed read is a fatal failure in
// SetUp, which skips the test body, so the tests below may rely on level_ having been read.
class EachLevel : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        std::string problems;
        ASSERT_TRUE(ReadLevel(GetParam(), level_, problems)) << problems;
    }
    LevelSource level_;
};

TEST_P(EachLevel, StoredSolutionSolvesItWithinTheMovesAllowed) {
    const int number = GetParam();
    ASSERT_FALSE(level_.solution.empty()) << "level " << LevelName(number) << " has no solution";
    const ReplayResult result = ReplaySolution(level_, level_.solution);
    EXPECT_TRUE(result.solved) << "level " << LevelName(number) << ": " << result.problem;
    // spare is the allowance left over by the stored solution. A level allowing 5 moves with a
    // 4-move solution has spare 1, which is accepted only among the first kGentleLevels levels;
    // every later level must have spare 0.
    const int spare = level_.moves - static_cast<int>(level_.solution.size());
    EXPECT_GE(spare, 0);
    EXPECT_LE(spare, number <= kGentleLevels ? kMaxSpareMoves : 0)
        << "level " << LevelName(number) << " allows " << level_.moves << " moves";
}

// The lower bound the solver prunes with never exceeds the moves that a known solution still
// needs, in any position along it.
TEST_P(EachLevel, LowerBoundNeverExceedsTheMovesStillToPlay) {
    // Starts the shared board from the level, then walks the stored solution, checking the bound
    // before each move: with a 4-move solution the bound must be at most 4, 3, 2 and 1 in turn.
    StartLevel(level_, static_cast<std::uint8_t>(level_.moves));
    const int total = static_cast<int>(level_.solution.size());
    for (int played = 0; played < total; ++played) {
        // A bound above the moves still needed would let the solver prune a position that leads to
        // a solution, and the proofs could then report a wrong least.
        EXPECT_LE(MovesLowerBound(board), total - played) << "after " << played << " moves";
        // ASSERT stops at the first move that cannot be played, since later positions would no
        // longer lie along the solution.
        ASSERT_TRUE(PlayMove(level_.solution[static_cast<std::size_t>(played)]));
    }
}

// Checks two things: the compiled file in the run folder matches, byte for byte, the image built
// from the source, and the game's own loader reads it back into the same rows, moves, stone count
// and pad count.
TEST_P(EachLevel, CompiledFileHoldsTheSourceAndLoadsAsIt) {
    const int number = GetParam();
    const std::filesystem::path runDir = PLONKA_RUN_DIR;
    const std::filesystem::path file = runDir / "levels" / (LevelName(number) + ".lvl");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // The size check comes first and gives a plain message for a stale or truncated file before
    // the byte comparison.
    ASSERT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(kLevelFileBytes));
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    // The four-iterator std::equal also fails when the lengths differ. The lambda compares
    // unsigned bytes because the file was read as char, which may be signed.
    const LevelImage image = MakeLevelImage(level_);
    ASSERT_TRUE(
        std::equal(image.begin(), image.end(), bytes.begin(), bytes.end(),
                   [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));

    const std::filesystem::path oldDir = std::filesystem::current_path();
    // LoadLevel is given only a level number, so the working directory is switched to the run
    // folder for the load and then restored, leaving other tests with the original directory.
    std::filesystem::current_path(runDir);
    board.LoadLevel(number);
    std::filesystem::current_path(oldDir);
    EXPECT_EQ(BoardRows(), level_.Rows());
    EXPECT_EQ(board.moves, level_.moves);
    int stones = 0;
    int pads = 0;
    // Counts from the source the same things the loaded board reports: cells for which
    // CountsAsStone holds, and pad cells.
    for (const std::uint8_t cell : level_.cells) {
        stones += CountsAsStone(cell) ? 1 : 0;
        pads += cell == CellPad ? 1 : 0;
    }
    EXPECT_EQ(board.stones, stones);
    EXPECT_EQ(board.padCount, pads);
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& level) { return LevelName(level.param); });

// What each level holds, for the checks across the set.
struct LevelContents {
    int moves = 0;
    // Indexed directly by cell value and marked for each stone kind the level holds.
    bool kinds[CellLastStone + 1] = {};
    bool pads = false;
    bool glue = false;
    bool blocks = false;
};

class LevelSet : public ::testing::Test {
  protected:
    // Reads every level once for the whole suite and keeps one summary per level in level order,
    // so entry i belongs to level i + 1. A failed read stops the filling early, which is why each
    // test first asserts the size.
    static void SetUpTestSuite() {
        // Clearing keeps a repeated run of the suite, for example under --gtest_repeat, from
        // appending to the summaries of the first run.
        contents_.clear();
        for (int number = 1; number <= kLevelCount; ++number) {
            LevelSource level;
            std::string problems;
            ASSERT_TRUE(ReadLevel(number, level, problems)) << problems;
            LevelContents contents;
            contents.moves = level.moves;
            for (const std::uint8_t cell : level.cells) {
                if (CountsAsStone(cell)) {
                    contents.kinds[cell] = true;
                }
                // OR-ing keeps each flag true once any cell of that element has been seen.
                contents.pads = contents.pads || cell == CellPad;
                contents.glue = contents.glue || cell == CellGlue;
                contents.blocks = contents.blocks || cell == CellBlock;
            }
            contents_.push_back(contents);
        }
    }
    static std::vector<LevelContents> contents_;
};

std::vector<LevelContents> LevelSet::contents_;

TEST_F(LevelSet, EveryStoneKindAppearsInThreeLevels) {
    ASSERT_EQ(contents_.size(), static_cast<std::size_t>(kLevelCount));
    // Walks every stone value from CellFirstStone to CellLastStone, and each value needs at least
    // three levels that hold it.
    for (std::uint8_t kind = CellFirstStone; kind <= CellLastStone; ++kind) {
        const auto levels = std::count_if(contents_.begin(), contents_.end(),
                                          [&](const LevelContents& c) { return c.kinds[kind]; });
        EXPECT_GE(levels, 3) << "stone '" << CellChar(kind) << "'";
    }
}

TEST_F(LevelSet, PadsGlueAndBlocksEachAppearInTenLevels) {
    ASSERT_EQ(contents_.size(), static_cast<std::size_t>(kLevelCount));
    // Takes a pointer to one of the bool members, so one counting routine serves pads, glue and
    // blocks.
    const auto count = [](bool LevelContents::*element) {
        return std::count_if(contents_.begin(), contents_.end(),
                             [&](const LevelContents& c) { return c.*element; });
    };
    EXPECT_GE(count(&LevelContents::pads), 10);
    EXPECT_GE(count(&LevelContents::glue), 10);
    EXPECT_GE(count(&LevelContents::blocks), 10);
}

// The first level with blocks, glue or pads has none of the other two: each is introduced
// before they are combined.
TEST_F(LevelSet, EachElementIsIntroducedOnItsOwn) {
    ASSERT_EQ(contents_.size(), static_cast<std::size_t>(kLevelCount));
    // The level number is recovered from the position in contents_: an offset of 4 from begin is
    // level 05.
    bool LevelContents::*const elements[] = {&LevelContents::pads, &LevelContents::glue,
                                             &LevelContents::blocks};
    for (bool LevelContents::*const element : elements) {
        const auto first = std::find_if(contents_.begin(), contents_.end(),
                                        [&](const LevelContents& c) { return c.*element; });
        ASSERT_NE(first, contents_.end());
        // That first level always holds the element searched for, so a total of 1 means it holds
        // neither of the other two.
        const int together =
            (first->pads ? 1 : 0) + (first->glue ? 1 : 0) + (first->blocks ? 1 : 0);
        EXPECT_EQ(together, 1) << "level "
                               << LevelName(static_cast<int>(first - contents_.begin()) + 1);
    }
}

// The first ten levels teach in one to three moves, and the moves grow across the set: the
// average of each block of ten levels is at least that of the block before.
TEST_F(LevelSet, MovesStartSmallAndGrowBlockByBlock) {
    ASSERT_EQ(contents_.size(), static_cast<std::size_t>(kLevelCount));
    for (int number = 1; number <= 10; ++number) {
        EXPECT_LE(contents_[static_cast<std::size_t>(number - 1)].moves, 3)
            << "level " << LevelName(number);
    }
    // previous starts at 0, so the first block always passes. Sums compare the same way averages
    // would, because every block has ten levels: sums of 25 then 24 for levels 01 to 10 and 11 to
    // 20 fail.
    int previous = 0;
    // Integer division gives seven blocks of ten for the 70 levels.
    for (int block = 0; block < kLevelCount / 10; ++block) {
        int sum = 0;
        for (int i = 0; i < 10; ++i) {
            sum += contents_[static_cast<std::size_t>(10 * block + i)].moves;
        }
        EXPECT_GE(sum, previous) << "levels " << LevelName(10 * block + 1) << " to "
                                 << LevelName(10 * block + 10);
        previous = sum;
    }
}

} // namespace
