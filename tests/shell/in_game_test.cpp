// The in-game screen's picture: board, counters, buttons, chooser, solved panels and the
// animations of each phase.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/objects.h"
#include "game/shell/puzzle_draw.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"
#include "tests/shell/test_levels.h"

namespace {

// Cell pictures are checked through this label, so a cell holding value v is expected to show as
// frame v of the stone sheet, for example Stone(0) on the wall border.
std::string Stone(int frame) {
    return "steine#" + std::to_string(frame);
}

// Each test gets a fresh ShellSession, whose folder holds the level files that the screen loads.
class InGameTest : public ::testing::Test {
  protected:
    // Level 2 is written as well because solving level 1 moves on to level 2. The move count is
    // one byte, so the counter can only show 0 to 255.
    void Enter(std::uint8_t moves = 7) {
        WriteThreeStoneLevel(session.Folder().Path(), 1, moves);
        WriteThreeStoneLevel(session.Folder().Path(), 2, moves);
        // The screen opens in the level chooser. Tests then click play at (470, 420) to reach
        // PhasePick.
        SwitchScreen(Screen::InGame);
    }

    // Draws the in-game picture from the state as it is, without PuzzleUpdate, and shows it.
    void DrawOnly() {
        PuzzleDraw();
        display.Flip(DDFLIP_WAIT);
    }

    // Owns the window, the input and the folder that every helper and check reads.
    ShellSession session;
};

TEST_F(InGameTest, CountersShowAtLeastTwoDigits) {
    struct Case {
        std::uint8_t moves;
        const char* shown;
    };
    // Values below 100 are padded to two digits. Wider values keep all of their digits, so 100
    // shows as "100" and not as "00".
    const Case cases[] = {{7, "07"}, {0, "00"}, {99, "99"}, {100, "100"}, {255, "255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case rewrites both level files with its move count and enters the screen again, so
        // no case sees another case's counter.
        Enter(c.moves);
        session.Frame();
        EXPECT_EQ(session.TextAt(818, 257), "LEVEL");
        EXPECT_EQ(session.TextAt(866, 297), "01");
        EXPECT_EQ(session.TextAt(813, 387), "MOVES");
        EXPECT_EQ(session.TextAt(866, 427), c.shown);
        EXPECT_EQ(session.TextAt(807, 517), "STONES");
        EXPECT_EQ(session.TextAt(866, 557), "03");
    }
}

TEST_F(InGameTest, BoardCellsAreDrawnByValueAndEmptyCellsShowTheBackground) {
    WriteLevel(session.Folder().Path(), 1, kMixedRows, 9);
    SwitchScreen(Screen::InGame);
    // Setting the phase directly skips the chooser, so its panel does not cover the board.
    puzzlePhase = PhasePick;
    // The pointer is parked far from the board so it covers none of the probed pixels.
    session.MouseTo(1000, 20);
    session.Frame();
    // Cell (x, y) has its top-left corner at (60x - 36, 60y - 36).
    EXPECT_EQ(session.At(24, 24), "gameback");
    EXPECT_EQ(session.At(24, 684), Stone(0));
    EXPECT_EQ(session.At(24, 624), Stone(2));
    EXPECT_EQ(session.At(84, 624), Stone(3));
    EXPECT_EQ(session.At(144, 624), Stone(4));
    EXPECT_EQ(session.At(144, 564), Stone(6));
    EXPECT_EQ(session.At(204, 624), "gameback");
    // Column 12 spans x 684 to 743, so x 742 is still inside the wall border and x 744 is the
    // first pixel past the board.
    EXPECT_EQ(session.At(742, 742), Stone(0));
    EXPECT_EQ(session.At(744, 742), "gameback");
}

TEST_F(InGameTest, ChooserShowsTheLevelAndHighlightsTheButtonUnderTheMouse) {
    Enter();
    session.MouseTo(470, 420);
    session.Frame();
    session.Frame();
    // The chooser box is built from 32-pixel tiles. Frame 0 is its top-left tile and frame 8 is
    // its bottom-right tile, 13 columns right and 6 rows down.
    EXPECT_EQ(session.At(288, 272), "kasten#0");
    EXPECT_EQ(session.At(288 + 13 * 32, 272 + 6 * 32), "kasten#8");
    EXPECT_EQ(session.TextAt(344, 310), "CHOOSE A LEVEL");
    EXPECT_EQ(session.TextAt(494, 350), "01");
    // With the pointer over the middle button, only that button shows its lit frame (3). The left
    // and right buttons show their unlit frames, 0 and 4.
    EXPECT_EQ(session.At(352, 410), "levelbuttons#0");
    EXPECT_EQ(session.At(462, 410), "levelbuttons#3");
    EXPECT_EQ(session.At(572, 410), "levelbuttons#4");
    EXPECT_EQ(session.At(470, 420), "gamecursor#0");
}

TEST_F(InGameTest, ButtonsLightUpUnderTheMouseWhileWaitingForAPick) {
    Enter();
    session.ClickFrame(470, 420); // play
    ASSERT_EQ(puzzlePhase, PhasePick);
    struct Case {
        std::int32_t x;
        std::int32_t y;
        const char* restart;
        const char* undo;
        const char* menu;
    };
    // Restart uses its own sheet (frame 1 when lit). Undo and menu share one sheet: undo is frame
    // 0 unlit and 1 lit, menu is frame 2 unlit and 3 lit. A pointer over none of them leaves all
    // three unlit.
    const Case cases[] = {
        {900, 670, "igbutton2#1", "igbutton1#0", "igbutton1#2"},
        {800, 730, "igbutton2#0", "igbutton1#1", "igbutton1#2"},
        {950, 730, "igbutton2#0", "igbutton1#0", "igbutton1#3"},
        {1000, 20, "igbutton2#0", "igbutton1#0", "igbutton1#2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        session.MouseTo(c.x, c.y);
        session.Frame();
        session.Frame();
        EXPECT_EQ(session.At(804, 654), c.restart);
        EXPECT_EQ(session.At(756, 711), c.undo);
        EXPECT_EQ(session.At(892, 711), c.menu);
        // The pointer is drawn over the buttons, so its picture is what shows at the pointer's own
        // position.
        EXPECT_EQ(session.At(c.x, c.y), "gamecursor#0");
    }
}

TEST_F(InGameTest, HeldPieceFollowsTheMouseAndTheMarkerShowsWhereItWouldRest) {
    Enter();
    session.ClickFrame(470, 420);
    // Cell (6, 11) has its corner at (324, 624), so (354, 654) is 30 pixels inside it, at its
    // centre.
    session.ClickFrame(354, 654); // the stone at (6, 11)
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    session.MouseTo(204, 300);
    session.Frame();
    session.Frame();
    EXPECT_EQ(session.At(204, 300), Stone(5));
    // The carried piece is still drawn in its own cell while it is held.
    EXPECT_EQ(session.At(324, 624), Stone(5));
    // x 204 is the left edge of column 4, so the marker sits at (204, 624), the cell in row 11
    // where the piece would come to rest in that column.
    EXPECT_EQ(session.At(204, 624), "hollowgreen#0");
}

// The hosts report the pointer over the black bars around the picture as a position beyond
// 1023 x 767, or before 0, clamped to 16 signed bits and so read as 0x8000..0xFFFF. A press
// there neither sends nor puts back a carried piece, nor does its release, wherever it happens.
TEST_F(InGameTest, APressOverTheBarsLeavesACarriedPieceCarried) {
    struct Case {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        bool right;
    };
    // The cases cover just past each edge (-1, 768, 1024) and the two ends of the signed 16-bit
    // range. The last case uses the right button instead of the left.
    const Case cases[] = {
        {"left bar", -20, 300, false},    {"right bar", 1100, 300, false},
        {"top bar", 300, -1, false},      {"bottom bar", 300, 768, false},
        {"far left", -32768, 300, false}, {"far right", 32767, 300, false},
        {"just right", 1024, 767, false}, {"right button, left bar", -20, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        session.ClickFrame(470, 420);
        session.ClickFrame(354, 654); // the stone at (6, 11)
        ASSERT_EQ(puzzlePhase, PhaseCarry);
        // Saved so the check after the release can prove that no move was spent.
        const std::int32_t moves = board.moves;
        session.MouseTo(c.x, c.y);
        session.Frame();
        if (c.right) {
            session.RightDown();
        } else {
            session.LeftDown();
        }
        // This frame handles the press while the pointer is still over the bar.
        session.Frame();
        // Held on the way back over the picture, then released there.
        session.MouseTo(204, 300);
        session.Frame();
        if (c.right) {
            session.RightUp();
        } else {
            session.LeftUp();
        }
        session.Frame();
        // Together these checks show the piece is still held: the phase is unchanged, no move was
        // spent, the piece is still in its source cell, and the piece is still drawn at the
        // pointer.
        EXPECT_EQ(puzzlePhase, PhaseCarry);
        EXPECT_EQ(board.moves, moves);
        EXPECT_EQ(board.cells[6][11], CellFirstStone);
        EXPECT_EQ(session.At(204, 300), Stone(5));
        // A click over the picture still sends it.
        session.ClickFrame(204, 300);
        EXPECT_EQ(puzzlePhase, PhaseMove);
    }
}

TEST_F(InGameTest, MarkerStartsOffTheScreenInTheFirstCarryFrame) {
    Enter();
    session.ClickFrame(470, 420);
    session.ClickFrame(354, 654); // the pick happens after this frame's picture
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    // -1 means no target column has been worked out yet.
    ASSERT_EQ(targetColumn, -1);
    // Drawing without PuzzleUpdate keeps the target at -1, so the marker is drawn from its
    // starting position of (-96, -96), a full tile off screen.
    DrawOnly();
    EXPECT_EQ(sprHollowGreen.x, -96);
    EXPECT_EQ(sprHollowGreen.y, -96);
    EXPECT_EQ(sprHollowGreen.frame, 0);
}

TEST_F(InGameTest, AMoveGlidesVanishesAndEndsInTheSolvedPanel) {
    Enter();
    session.ClickFrame(470, 420);
    session.ClickFrame(354, 654);
    session.MouseTo(204, 300);
    session.Frame();
    // The pointer is over column 4, so this click sends the held piece there and spends one move.
    session.ClickFrame(204, 300);
    ASSERT_EQ(puzzlePhase, PhaseMove);
    bool sawWaitPointer = false;
    bool sawVanish = false;
    // The 200-frame limit makes a phase that never ends fail the test instead of hanging it.
    for (int i = 0; i < 200 && puzzlePhase != PhaseSolved; ++i) {
        // The phase is read before the frame because the frame may move on to the next phase.
        const std::int32_t phase = puzzlePhase;
        session.Frame();
        sawWaitPointer = sawWaitPointer || (phase == PhaseMove && session.At(204, 300) == "wait#0");
        sawVanish =
            sawVanish || (phase == PhaseDelete && session.At(84, 624).rfind("delete#", 0) == 0);
    }
    EXPECT_TRUE(sawWaitPointer);
    EXPECT_TRUE(sawVanish);
    ASSERT_EQ(puzzlePhase, PhaseSolved);
    session.Frame();
    EXPECT_EQ(session.At(288, 294), "kasten#0");
    EXPECT_EQ(session.TextAt(360, 358), "LEVEL SOLVED!");
    // The single move took the counter from 07 to 06, and all three stones are gone.
    EXPECT_EQ(session.TextAt(866, 427), "06");
    EXPECT_EQ(session.TextAt(866, 557), "00");
    // A click anywhere closes the solved panel, loads level 2 and raises the highest level reached
    // to 2.
    session.ClickFrame(600, 600);
    EXPECT_EQ(currentLevel, 2);
    EXPECT_EQ(highestLevel, 2);
}

TEST_F(InGameTest, SolvingTheLastLevelShowsTheLargerPanel) {
    Enter();
    puzzlePhase = PhaseSolved;
    // Level 70 gets the larger panel, 20 by 9 tiles with its corner at (192, 230). Level 69,
    // checked below, gets the ordinary panel.
    currentLevel = 70;
    session.Frame();
    EXPECT_EQ(session.At(192, 230), "kasten#0");
    EXPECT_EQ(session.At(192 + 19 * 32, 230 + 8 * 32), "kasten#8");
    EXPECT_EQ(session.TextAt(370, 328), "EXCELLENT !!!");
    EXPECT_EQ(session.TextAt(260, 388), "YOU SOLVED ALL LEVELS.");
    currentLevel = 69;
    session.Frame();
    EXPECT_NE(session.At(192, 230), "kasten#0");
    EXPECT_EQ(session.TextAt(360, 358), "LEVEL SOLVED!");
}

TEST_F(InGameTest, AnimationFramesFollowTheirTimers) {
    Enter();
    // A gliding piece on cell (4, 5), whose corner is (204, 264), pushed back along its last
    // step by 60 - stepTimer / 100 pixels; before its first step it sits on its cell.
    puzzlePhase = PhaseMove;
    puzzleSelection = 4;
    selectedRow = 5;
    // A timer of 3000 gives 3000 / 100 = 30, so the piece is drawn 60 - 30 = 30 pixels back from
    // its cell. Moving left puts it at x 204 + 30 = 234, moving right at 174, and moving down at y
    // 264 - 30 = 234.
    stepTimer = 3000;
    // Only the frame drawn for the gliding piece comes from this value, so stone 9 is expected.
    movingStone = 9;
    const struct {
        std::int32_t direction;
        std::int32_t left;
        std::int32_t top;
    } glides[] = {
        {DirLeft, 234, 264},
        {DirRight, 174, 264},
        {DirDown, 204, 234},
        {DirNone, 204, 264},
    };
    for (const auto& g : glides) {
        SCOPED_TRACE(g.direction);
        moveDirection = g.direction;
        DrawOnly();
        EXPECT_EQ(sprStones.x, g.left);
        EXPECT_EQ(sprStones.y, g.top);
        EXPECT_EQ(session.At(g.left, g.top), Stone(9));
        // The pixels just left of and just above the expected corner must not be the stone, which
        // pins its top-left exactly.
        EXPECT_NE(session.At(g.left - 1, g.top), Stone(9));
        EXPECT_NE(session.At(g.left, g.top - 1), Stone(9));
    }

    puzzlePhase = PhaseDelete;
    matchCount = 2;
    // The two matched cells (2, 11) and (3, 11) have their corners at (84, 624) and (144, 624).
    // Both show the same vanish frame for the same timer.
    MatchCellColumn(0) = 2;
    MatchCellRow(0) = 11;
    MatchCellColumn(1) = 3;
    MatchCellRow(1) = 11;
    deleteTimer = 17999;
    DrawOnly();
    EXPECT_EQ(session.At(84, 624), "delete#14");
    EXPECT_EQ(session.At(144, 624), "delete#14");

    puzzlePhase = PhaseBeam;
    puzzleSelection = 2;
    selectedRow = 11;
    // The target cell (5, 3) has its corner at (60·5 - 36, 60·3 - 36) = (264, 144). The source
    // shows the beam-out frame and the target shows the beam-in frame, both frame 5 for this
    // timer.
    targetColumn = 5;
    targetRow = 3;
    stepTimer = 6000;
    DrawOnly();
    EXPECT_EQ(session.At(84, 624), "beamout#5");
    EXPECT_EQ(session.At(264, 144), "beamin#5");
}

TEST_F(InGameTest, DamagedStateAndCellsDrawNothingOutOfRange) {
    // A level file cut short: its missing cells read as 255, beyond every frame of the sheet.
    std::filesystem::create_directories(session.Folder().Path() / "levels");
    // Only two bytes are written. Cell (1, 1) reads 5, and cells past the written bytes read 255,
    // so they draw nothing and the background shows, as at cell (4, 1). The move counter reads 255
    // as well.
    std::ofstream(session.Folder().Path() / "levels" / "01.lvl", std::ios::binary) << "\x05\x05";
    SwitchScreen(Screen::InGame);
    puzzlePhase = PhasePick;
    session.MouseTo(1000, 20);
    DrawOnly();
    EXPECT_EQ(session.At(24, 24), Stone(5));
    EXPECT_EQ(session.At(204, 24), "gameback");
    EXPECT_EQ(session.TextAt(866, 427), "255");

    // A group size that no phase writes must not read past the ten working slots.
    puzzlePhase = PhaseDelete;
    // Only the first four slots are filled, all with (1, 1). With the timer at 0, cell (1, 1)
    // shows delete frame 0 and nothing past the ten slots is read.
    matchCount = 1000;
    deleteTimer = 0;
    for (int i = 0; i < 4; ++i) {
        MatchCellColumn(i) = 1;
        MatchCellRow(i) = 1;
    }
    DrawOnly();
    EXPECT_EQ(session.At(24, 24), "delete#0");

    // A held piece whose position lies off the board draws as wall.
    puzzlePhase = PhaseCarry;
    // Column 500 and row -3 lie off the board, so the piece drawn at the pointer (1000, 20) uses
    // the wall's frame 0.
    puzzleSelection = 500;
    selectedRow = -3;
    targetColumn = -1;
    targetRow = -1;
    DrawOnly();
    EXPECT_EQ(session.At(1000, 20), Stone(0));
}

} // namespace
