// Shared fixtures for the puzzle tests: fresh game state, text boards and a temporary level folder.
#include "tests/puzzle/puzzle_fixture.h"

#include <cstdio>
#include <filesystem>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/level_file.h"
#include "game/puzzle/rules/missing_level.h"
#include "tests/support/file_contents.h"

// Runs before each test so no value from an earlier test leaks in. The board is cleared before its
// pad count is zeroed. The cursor is reset to its default and then KeyCursorEnterScreen is called,
// so the next frame in the pick phase treats the level as newly begun.
void PuzzleTest::SetUp() {
    board.Clear();
    board.padCount = 0;
    puzzlePhase = 0;
    // Each slot of puzzleVars is zeroed in place through the reference.
    for (std::int32_t& slot : puzzleVars) {
        slot = 0;
    }
    mouseX = 0;
    mouseY = 0;
    mouseButtons = 0;
    gameSpeed = 500;
    keyCursor = {};
    KeyCursorEnterScreen();
    currentLevel = 1;
    highestLevel = 1;
    // Puts back the missing-level handler that a test may have installed.
    SetMissingLevelHandler(nullptr);
}

// Prepends wall rows until there are kPlayfieldSize rows. For example, 3 bottom rows get 9 wall
// rows above them. Given kPlayfieldSize or more rows, it adds none and keeps them all. The
// returned views point into the caller's strings, so those must outlive the result.
std::vector<std::string_view> FullRows(const std::vector<std::string_view>& bottomRows) {
    std::vector<std::string_view> rows;
    for (std::size_t i = bottomRows.size(); i < static_cast<std::size_t>(kPlayfieldSize); ++i) {
        rows.push_back("############");
    }
    rows.insert(rows.end(), bottomRows.begin(), bottomRows.end());
    return rows;
}

void LoadRows(const std::vector<std::string_view>& bottomRows, std::uint8_t moves) {
    const std::vector<std::string_view> rows = FullRows(bottomRows);
    // A fatal assertion in a helper leaves only this function, not the test. The calling test
    // carries on after a refused board.
    ASSERT_TRUE(LoadBoardFromRows(rows, moves));
}

std::vector<std::string> RowsText(const std::vector<std::string_view>& bottomRows) {
    const std::vector<std::string_view> rows = FullRows(bottomRows);
    // Copies the views into owned strings so they compare directly with BoardRows().
    return {rows.begin(), rows.end()};
}

void LevelFolderTest::SetUp() {
    // The temporary folder already exists as a member. Only the levels subfolder that the loader
    // reads from is made here.
    PuzzleTest::SetUp();
    std::filesystem::create_directory(folder_.Path() / "levels");
}

void LevelFolderTest::WriteLevelBytes(std::int32_t level, const std::vector<std::uint8_t>& bytes) {
    std::string name = LevelFileName(level);
    // LevelFileName joins with a backslash, as in levels\07.lvl. Only the first backslash is
    // turned into a slash to form a path for std::filesystem.
    name.replace(name.find('\\'), 1, "/");
    WriteFileBytes(folder_.Path() / name, bytes);
}

void LevelFolderTest::WriteLevel(std::int32_t level,
                                 const std::vector<std::string_view>& bottomRows,
                                 std::uint8_t moves) {
    std::vector<std::uint8_t> bytes;
    for (std::string_view row : FullRows(bottomRows)) {
        for (char c : row) {
            std::uint8_t value = 0;
            // Each character becomes one cell byte. An unknown character stops the write and names
            // the character.
            ASSERT_TRUE(CellFromChar(c, value)) << c;
            bytes.push_back(value);
        }
    }
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kLevelPlayfieldBytes));
    // The 12 by 12 playfield fills the first kLevelPlayfieldBytes. The bytes after it are zero up
    // to the full file length, and the last byte holds the moves.
    bytes.resize(kLevelFileBytes, 0);
    bytes[kLevelFileBytes - 1] = moves;
    WriteLevelBytes(level, bytes);
}
