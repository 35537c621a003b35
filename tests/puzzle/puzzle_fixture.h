// Shared fixtures for the puzzle tests: fresh game state, text boards and a temporary level folder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

// Names a parameterised case after the name field of its parameter.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

// Resets every game-wide variable the puzzle touches, clears the board and the missing-level
// handler; gameSpeed is the default 500.
class PuzzleTest : public ::testing::Test {
  protected:
    void SetUp() override;
};

// The 12 playfield rows for bottom-aligned rows: missing rows at the top are wall.
std::vector<std::string_view> FullRows(const std::vector<std::string_view>& bottomRows);
// Loads bottom-aligned rows with the given moves and readies phase 1.
void LoadRows(const std::vector<std::string_view>& bottomRows, std::uint8_t moves);
// Expected board text for bottom-aligned rows.
std::vector<std::string> RowsText(const std::vector<std::string_view>& bottomRows);

// Runs a fresh temporary folder with a levels/ subfolder as the working directory.
class LevelFolderTest : public PuzzleTest {
  protected:
    void SetUp() override;

    // Writes levels/<NN>.lvl with exactly these bytes.
    void WriteLevelBytes(std::int32_t level, const std::vector<std::uint8_t>& bytes);
    // Writes a complete 173-byte level from bottom-aligned text rows.
    void WriteLevel(std::int32_t level, const std::vector<std::string_view>& bottomRows,
                    std::uint8_t moves);

  private:
    TempFolder folder_{"plonka_puzzle_"};
};
