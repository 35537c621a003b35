// A recorded play session replayed headless through the real message loop ends with the same
// board, log and saved files every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/shell/saved_files.h"
#include "tests/shell/program_run.h"
#include "tests/shell/replay_source.h"
#include "tests/shell/test_levels.h"

namespace {

// The playfield as 12 rows of the characters the fixture levels are written with.
std::string BoardText() {
    std::string text;
    for (int y = 1; y <= 12; ++y) {
        for (int x = 1; x <= 12; ++x) {
            const std::uint8_t value = board.cells[x][y];
            text += value <= 4 ? "#._=X"[value] : static_cast<char>('a' + (value - 5));
        }
        text += '\n';
    }
    return text;
}

TEST(ReplayTest, RecordedSessionEndsInTheRecordedState) {
    std::vector<TimedMessage> session;
    ASSERT_TRUE(ParseSession(ReadReplaySource("session.txt"), session));
    ASSERT_FALSE(session.empty());

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ProgramRun program;
        WriteThreeStoneLevel(program.Folder().Path(), 1, 5);
        WriteLevel(program.Folder().Path(), 2, kMixedRows, 9);
        program.PostAll(session);
        EXPECT_EQ(program.Run(), 0);

        EXPECT_EQ(BoardText(), ReadReplaySource("expected_board.txt"));
        EXPECT_EQ(currentLevel, 2);
        EXPECT_EQ(board.moves, 8);
        EXPECT_EQ(program.Log(), ReadReplaySource("expected_log.txt"));
        EXPECT_EQ(program.Folder().Read("speed.cfg"), "691\n\n//Use a Number between 175 and 1279");
        highestLevel = 0;
        ReadProgressFile();
        EXPECT_EQ(highestLevel, 2);
    }
}

} // namespace
