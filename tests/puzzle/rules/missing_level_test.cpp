// A missing level file ends the process with status 1, through the default or a registered handler.
#include <cstdio>

#include <gtest/gtest.h>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/missing_level.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

using MissingLevelDeathTest = LevelFolderTest;

TEST_F(MissingLevelDeathTest, DefaultPrintsThePathAndExitsWithOne) {
    // With no file for level 42, loading takes the missing path; the default output names the
    // problem and the file built from the level number, then exits with status 1.
    EXPECT_EXIT(board.LoadLevel(42), ::testing::ExitedWithCode(1),
                "Files Missing!.*levels.42\\.lvl");
}

TEST_F(MissingLevelDeathTest, NumberWithoutFileTakesTheMissingPath) {
    // A negative number is formatted as it stands into the file name, so -5 fails only because
    // that file is missing.
    EXPECT_EXIT(board.LoadLevel(-5), ::testing::ExitedWithCode(1), "levels.-5\\.lvl");
}

// This handler returns normally, so the exit with status 1 below has to come from the loading path
// after the handler ran.
void ShellHandlerThatReturns(const char* fileName) {
    std::fprintf(stderr, "shell handler ran for %s\n", fileName);
}

TEST_F(MissingLevelDeathTest, RegisteredHandlerRunsAndTheProcessStillEndsWithOne) {
    SetMissingLevelHandler(ShellHandlerThatReturns);
    // Level 3 appears as 03, so numbers below 10 are padded to two digits.
    EXPECT_EXIT(board.LoadLevel(3), ::testing::ExitedWithCode(1),
                "shell handler ran for levels.03\\.lvl");
}

} // namespace
