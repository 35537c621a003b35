// PuzzleUpdate phase by phase: clicks, undo, timers, the settle order, chooser and solved level.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

// Mouse positions: the centre of a cell, and points on the buttons.
void MouseOnCell(std::int32_t column, std::int32_t row) {
    // Aims at the centre of a cell, away from the dead first pixel at each cell edge that
    // BoardPixelsMapToCells checks.
    mouseX = CellCentreX(column);
    mouseY = CellCentreY(row);
}
void MouseAt(std::int32_t x, std::int32_t y) {
    mouseX = x;
    mouseY = y;
}
// Sets the button mask and runs one 16 ms update. When PuzzleUpdate takes a press it clears the
// mask, so the tests read mouseButtons afterwards to see whether the press was used.
void Click(std::int32_t buttons) {
    mouseButtons = buttons;
    PuzzleUpdate(16);
}

// ---- Phase 1 and 2: clicks ----

struct PickCase {
    const char* name;
    std::int32_t column;
    // Moves loaded with the row; with 0 moves a stone can no longer be picked.
    std::uint8_t moves;
    // Button mask for the click: 1 left, 2 right, 3 both.
    std::int32_t buttons;
    std::int32_t phaseAfter;
    // Mask after the update: 0 when the press was taken, even on cells that cannot be picked, and
    // 3 when both buttons were held, which counts as no click.
    std::int32_t buttonsAfter;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

// Row 12: wall, pad, glue, empty, block, stone.
const PickCase kPickCases[] = {
    {"Wall", 1, 5, 1, PhasePick, 0},
    {"Pad", 2, 5, 1, PhasePick, 0},
    {"Glue", 3, 5, 1, PhasePick, 0},
    {"Empty", 4, 5, 1, PhasePick, 0},
    {"Block", 5, 5, 1, PhaseCarry, 0},
    {"Stone", 6, 5, 1, PhaseCarry, 0},
    {"StoneWithoutMoves", 6, 0, 1, PhasePick, 0},
    {"BothButtonsAreNoClick", 6, 5, 3, PhasePick, 3},
};

class PickTest : public PuzzleTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, LeftClickPicksOnlyMovablePiecesAndIsConsumed) {
    const PickCase& c = GetParam();
    LoadRows({"#_=.Xa######"}, c.moves);
    MouseOnCell(c.column, 12);
    Click(c.buttons);
    EXPECT_EQ(puzzlePhase, c.phaseAfter);
    EXPECT_EQ(mouseButtons, c.buttonsAfter);
    // Hovering sets the selection to the cell under the mouse whether or not the click picks it.
    EXPECT_EQ(puzzleSelection, c.column);
    EXPECT_EQ(selectedRow, 12);
    // On entering carry the target is cleared, so no stale goal from an earlier carry remains.
    if (c.phaseAfter == PhaseCarry) {
        EXPECT_EQ(targetColumn, -1);
        EXPECT_EQ(targetRow, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, PickTest, ::testing::ValuesIn(kPickCases), CaseName());

// Columns are 60 pixels wide and the first pixel of the board is off. x 24 misses, 25 to 83 is
// column 1, 84 starts column 2, and 743 is the last pixel of column 12, so 744 misses. Rows follow
// the same rule on y, so 24 misses row 1.
TEST_F(PuzzleTest, BoardPixelsMapToCellsAndTheFirstPixelIsOff) {
    LoadRows({"a..........b"}, 5);
    const struct {
        std::int32_t x, y, column, row;
    } hits[] = {{25, 700, 1, 12},  {24, 700, -1, -1}, {743, 25, 12, 1}, {744, 700, -1, -1},
                {100, 24, -1, -1}, {83, 83, 1, 1},    {84, 84, 2, 2}};
    for (const auto& hit : hits) {
        MouseAt(hit.x, hit.y);
        PuzzleUpdate(16);
        EXPECT_EQ(puzzleSelection, hit.column) << hit.x << "," << hit.y;
        EXPECT_EQ(selectedRow, hit.row) << hit.x << "," << hit.y;
    }
}

// From the corner points, restart spans x 805..963 and y 655..698, while undo spans x 757..875 and
// menu x 893..1011, both over y 712..755. 804 lies just left of restart, and 880 falls in the gap
// between undo and menu.
TEST_F(PuzzleTest, ButtonsUnderTheMouse) {
    LoadRows({"a..........."}, 5);
    const std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t> hits[] = {
        {{805, 655}, ButtonRestart},
        {{963, 698}, ButtonRestart},
        {{757, 712}, ButtonUndo},
        {{875, 755}, ButtonUndo},
        {{893, 712}, ButtonMenu},
        {{1011, 755}, ButtonMenu},
        {{804, 655}, -1},
        {{880, 730}, -1}};
    for (auto [point, selection] : hits) {
        MouseAt(point.first, point.second);
        PuzzleUpdate(16);
        EXPECT_EQ(puzzleSelection, selection) << point.first << "," << point.second;
        // Buttons have no row, so the row selection stays -1 over every button.
        EXPECT_EQ(selectedRow, -1);
    }
}

TEST_F(PuzzleTest, MenuButtonLeaves) {
    LoadRows({"a..........."}, 5);
    MouseAt(900, 720);
    Click(1);
    EXPECT_EQ(puzzlePhase, PhaseLeave);
    // Later updates keep PhaseLeave instead of passing through it.
    PuzzleUpdate(16);
    EXPECT_EQ(puzzlePhase, PhaseLeave);
}

// The second undo restores the same position, so there is a single undo point rather than a stack
// of moves.
TEST_F(PuzzleTest, UndoTwiceGivesThePositionBeforeTheMoveBothTimes) {
    LoadRows({"a...........", "X###########"}, 5);
    const std::vector<std::string> before = BoardRows();
    ASSERT_TRUE(PickAndSend(1, 11, 6));
    ASSERT_NE(BoardRows(), before);
    // A point off the board and off the buttons, so only the right button bit decides.
    MouseAt(400, 200);
    Click(2); // right click in phase 1: undo
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(BoardRows(), before);
    EXPECT_EQ(board.moves, 5);
    ASSERT_TRUE(PickAndSend(1, 11, 6));
    MouseAt(800, 730);
    Click(1); // the undo button does the same
    // A second undo changes nothing more: the undo point still holds the position from before the
    // move.
    Click(1);
    EXPECT_EQ(BoardRows(), before);
    EXPECT_EQ(board.moves, 5);
    EXPECT_EQ(puzzlePhase, PhasePick);
}

TEST_F(PuzzleTest, RightClickWhileCarryingOnlyPutsThePieceBack) {
    LoadRows({"a...........", "b###########"}, 5);
    ASSERT_TRUE(PickAndSend(1, 11, 6)); // undo point: before this move
    const std::vector<std::string> afterMove = BoardRows();
    MouseOnCell(1, 12);
    Click(1);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    MouseAt(400, 700);
    // The right click while carrying is used by the put-back and is not also read as an undo.
    Click(2);
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(puzzleSelection, -1);
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(BoardRows(), afterMove);
    EXPECT_EQ(board.moves, 4);
    Click(2); // the undo point was not touched by the put-back
    EXPECT_EQ(BoardRows(), RowsText({"a...........", "b###########"}));
}

TEST_F(PuzzleTest, DroppedInColumnMoveStillTakesTheUndoPoint) {
    LoadRows({"a...........", "b###########"}, 5);
    ASSERT_TRUE(PickAndSend(1, 11, 6));
    const std::vector<std::string> afterMove = BoardRows();
    // Column 1 row 12 is the piece's own cell and not a pad. The move returns false and spends no
    // move, yet it still replaces the undo point with the current position.
    EXPECT_FALSE(PickAndSend(1, 12, 1)); // stays in its column, not on a pad: dropped
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(puzzleSelection, -1);
    EXPECT_EQ(board.moves, 4);
    // Undo now returns afterMove and not the start rows, which shows the dropped move set the undo
    // point.
    Click(2);
    EXPECT_EQ(BoardRows(), afterMove);
    EXPECT_EQ(board.moves, 4);
}

TEST_F(PuzzleTest, CarryTracksTheRestingPlaceUnderTheMouse) {
    LoadRows({"a....#......"}, 5);
    MouseOnCell(1, 12);
    Click(1);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    // Column c covers x from 60c - 66 to 60c - 7, so 114 and 173 map to column 3 and 113 to column
    // 2. x 1000 is far right, but the wall at column 6 makes column 5 the last cell where the
    // piece can rest.
    const std::pair<std::int32_t, std::int32_t> goals[] = {
        {60 * 3 - 66, 3}, {60 * 3 - 7, 3}, {60 * 3 - 67, 2}, {1000, 5}};
    for (auto [x, column] : goals) {
        MouseAt(x, 300);
        PuzzleUpdate(16);
        EXPECT_EQ(targetColumn, column) << x;
        EXPECT_EQ(targetRow, 12);
    }
    EXPECT_EQ(puzzlePhase, PhaseCarry);
}

TEST_F(PuzzleTest, BothButtonsWhileCarryingDoNothing) {
    LoadRows({"a....#......"}, 5);
    MouseOnCell(1, 12);
    Click(1);
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    // x 144 lies in column 3's carry band, so a target is set before the double press.
    MouseAt(60 * 3 - 36, 300);
    PuzzleUpdate(16);
    const std::vector<std::string> before = BoardRows();
    // Both buttons together are no click: the mask stays 3, the piece stays carried and no move is
    // spent.
    Click(3);
    EXPECT_EQ(puzzlePhase, PhaseCarry);
    EXPECT_EQ(mouseButtons, 3);
    EXPECT_EQ(puzzleSelection, 1);
    EXPECT_EQ(selectedRow, 12);
    EXPECT_EQ(board.moves, 5);
    EXPECT_EQ(BoardRows(), before);
}

TEST_F(PuzzleTest, PressesDuringAnimationsWaitUnreadUntilPhaseOne) {
    // The move glides (3), beams (7), settles (4), finds the group (5), lets it vanish (6) and
    // settles again; b stays.
    const std::vector<std::string_view> start = {"aa........a.", "b#_##_##_###"};
    const struct {
        std::int32_t held;
        std::int32_t phaseAfter; // once phase 1 is back
        // True when the held press, read once phase 1 returns, is a right click that undoes the
        // move.
        bool undone;
    } cases[] = {{0, PhasePick, false}, {1, PhaseCarry, false}, {2, PhasePick, true}};
    std::vector<std::int32_t> unpressedPhases;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        LoadRows(start, 5);
        // The a at column 11 is carried to the pad at column 9 and beams to column 3, making three
        // in a row with the stones at columns 1 and 2.
        MouseOnCell(11, 11);
        Click(1);
        MouseAt(60 * 9 - 36, 300);
        Click(1);
        ASSERT_EQ(puzzlePhase, PhaseMove);
        MouseOnCell(1, 12); // over b
        // Held from the start of the animation; no phase before PhasePick may read or clear it.
        mouseButtons = c.held;
        std::vector<std::int32_t> phases;
        // The cap of 1000 updates ends the loop if the phase never gets back to PhasePick.
        while (puzzlePhase != PhasePick && phases.size() < 1000) {
            phases.push_back(puzzlePhase);
            PuzzleUpdate(150);
            EXPECT_EQ(mouseButtons, c.held);
        }
        for (const std::int32_t phase :
             {PhaseMove, PhaseBeam, PhaseSettle, PhaseMatch, PhaseDelete}) {
            EXPECT_NE(std::find(phases.begin(), phases.end(), phase), phases.end()) << phase;
        }
        if (c.held == 0) {
            unpressedPhases = phases;
        } else {
            // A held button must not change the animation, so the phase sequence matches the
            // unpressed run exactly.
            EXPECT_EQ(phases, unpressedPhases);
        }
        EXPECT_EQ(BoardRows(), RowsText({"............", "b#_##_##_###"}));
        // The first update back in phase 1 reads the held press: 1 picks the b under the mouse,
        // and 2 undoes back to the start rows.
        PuzzleUpdate(16);
        EXPECT_EQ(puzzlePhase, c.phaseAfter);
        EXPECT_EQ(mouseButtons, 0);
        EXPECT_EQ(BoardRows(),
                  c.undone ? RowsText(start) : RowsText({"............", "b#_##_##_###"}));
    }
}

// ---- Phase 3: steps and timers ----

TEST_F(PuzzleTest, MovementStepsOneCellPerStepTimeAndPutsThePieceBackOnArrival) {
    // Same board as FallsIntoGapFirstThenSlidesOn, watched one step at a time.
    LoadRows({"#a......####", "###..#######"}, 5);
    MouseOnCell(2, 11);
    Click(1);
    MouseAt(60 * 8 - 36, 300);
    Click(1);
    ASSERT_EQ(puzzlePhase, PhaseMove);
    EXPECT_EQ(stepTimer, kStepStart);
    EXPECT_EQ(movingStone, CellFirstStone);
    EXPECT_EQ(board.cells[2][11], CellFirstStone); // still on its cell until the first step

    // 150 ms at speed 500 is exactly one step (6000 units).
    const struct {
        std::int32_t column, row, direction;
    } steps[] = {{3, 11, DirRight}, {4, 11, DirRight}, {4, 12, DirDown}, {5, 12, DirRight}};
    for (const auto& step : steps) {
        PuzzleUpdate(150);
        EXPECT_EQ(puzzleSelection, step.column);
        EXPECT_EQ(selectedRow, step.row);
        EXPECT_EQ(moveDirection, step.direction);
        // kStepStart plus one frame's 6000 units, less the 6000 a step costs, is above the cap, so
        // each step leaves kStepCarryCap. From then on 3000 + 6000 - 6000 keeps it there.
        EXPECT_EQ(stepTimer, kStepCarryCap);
        EXPECT_EQ(puzzlePhase, PhaseMove);
    }
    // The piece is off the board while it moves and is drawn only from the selection.
    EXPECT_EQ(BoardRows(), RowsText({"#.......####", "###..#######"}));
    // The fifth update finds no further step. The piece is put at column 5 row 12, the move is
    // counted, and the timer is set to -1.
    PuzzleUpdate(150);
    EXPECT_EQ(puzzlePhase, PhaseSettle);
    EXPECT_EQ(stepTimer, -1);
    EXPECT_EQ(board.moves, 4);
    EXPECT_EQ(BoardRows(), RowsText({"#.......####", "###.a#######"}));
}

TEST_F(PuzzleTest, TimerAdvanceUsesWholeUnitsAndLongFramesKeepAtMostHalfAStep) {
    LoadRows({"a..........."}, 5);
    MouseOnCell(1, 12);
    Click(1);
    // Sending the a along the open row to column 12 gives enough steps for every timer check
    // below.
    MouseAt(60 * 12 - 36, 300);
    Click(1);
    PuzzleUpdate(0); // elapsed 0 still makes the first step: 6001 is past 6000
    EXPECT_EQ(puzzleSelection, 2);
    EXPECT_EQ(stepTimer, 1);
    PuzzleUpdate(0);
    EXPECT_EQ(puzzleSelection, 2);
    EXPECT_EQ(stepTimer, 1);
    PuzzleUpdate(149); // 149 * 20000 / 500 = 5960
    // 1 + 5960 is still short of the 6000 a step needs.
    EXPECT_EQ(stepTimer, 5961);
    EXPECT_EQ(puzzleSelection, 2);
    PuzzleUpdate(2); // + 80: one step, 41 left
    EXPECT_EQ(puzzleSelection, 3);
    EXPECT_EQ(stepTimer, 41);
    PuzzleUpdate(10000); // several seconds: still one step, and only 3000 kept
    EXPECT_EQ(puzzleSelection, 4);
    EXPECT_EQ(stepTimer, kStepCarryCap);
    PuzzleUpdate(75); // 3000 + 3000 is one more step
    EXPECT_EQ(puzzleSelection, 5);
    EXPECT_EQ(stepTimer, 0);
}

struct AdvanceCase {
    std::uint32_t speed;
    std::int32_t elapsed;
    std::int32_t units;
};

class TimerAdvanceTest : public PuzzleTest, public ::testing::WithParamInterface<AdvanceCase> {};

// The vanishing timer shows one frame's advance: elapsed * 20000 / gameSpeed, unsigned 32-bit.
TEST_P(TimerAdvanceTest, VanishTimerGainsOneFramesAdvance) {
    LoadRows({"............"}, 5);
    // Setting the phase directly starts a vanish with the timer at 0 and no matched cells, so the
    // update only advances the timer.
    gameSpeed = GetParam().speed;
    puzzlePhase = PhaseDelete;
    deleteTimer = 0;
    matchCount = 0;
    PuzzleUpdate(GetParam().elapsed);
    // Speed 175 and 1 ms give 20000 / 175 = 114.28, truncated to 114. Speed 1279 and 100 ms give
    // 2000000 / 1279 = 1563.7, so 1563.
    EXPECT_EQ(deleteTimer, GetParam().units);
    EXPECT_EQ(puzzlePhase, PhaseDelete);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimerAdvanceTest,
    ::testing::Values(AdvanceCase{500, 0, 0}, AdvanceCase{500, 1, 40}, AdvanceCase{500, 150, 6000},
                      AdvanceCase{175, 1, 114}, AdvanceCase{1279, 100, 1563},
                      // The product wraps in 32 bits: 214749 * 20000 = 2^32 + 12704.
                      AdvanceCase{500, 214749, 25},
                      // A speed of 0 (never set) counts as 500 instead of dividing by zero.
                      AdvanceCase{0, 150, 6000}));

// Three of the four stones match. Their timer must reach 18000 units, 450 ms at speed 500, before
// they go.
TEST_F(PuzzleTest, VanishingEndsAtEighteenThousandUnits) {
    LoadRows({"X.##########", "aaab########"}, 5);
    MouseOnCell(1, 11);
    Click(1);
    MouseAt(60 * 2 - 36, 300);
    Click(1);
    while (puzzlePhase != PhaseDelete) {
        PuzzleUpdate(150);
    }
    // matchCount is the number of cells in the found group, here the three a.
    EXPECT_EQ(matchCount, 3);
    PuzzleUpdate(449); // 17960 units
    EXPECT_EQ(puzzlePhase, PhaseDelete);
    // Until the timer ends, the matched stones still count and stay on the board.
    EXPECT_EQ(board.stones, 4);
    PuzzleUpdate(1); // 18000
    EXPECT_EQ(puzzlePhase, PhaseSettle);
    EXPECT_EQ(board.stones, 1);
}

TEST_F(PuzzleTest, BeamShowsThePieceOnBothPadsUntilItEnds) {
    LoadRows({"..........a.", "##_##_##_###"}, 5);
    MouseOnCell(11, 11);
    Click(1);
    MouseAt(60 * 9 - 36, 300);
    Click(1);
    while (puzzlePhase == PhaseMove) {
        PuzzleUpdate(150);
    }
    ASSERT_EQ(puzzlePhase, PhaseBeam);
    // During the beam the selection holds the pad the piece left and the target holds the pad
    // where it lands.
    EXPECT_EQ(puzzleSelection, 9);
    EXPECT_EQ(selectedRow, 11);
    EXPECT_EQ(targetColumn, 3);
    EXPECT_EQ(targetRow, 11);
    // After the first beam update, both pads show the piece.
    PuzzleUpdate(0);
    EXPECT_EQ(BoardRows(), RowsText({"..a.....a...", "##_##_##_###"}));
    // Like the vanish timer, the beam lasts 18000 units: 449 ms is 17960, and one more millisecond
    // ends it.
    PuzzleUpdate(449);
    EXPECT_EQ(puzzlePhase, PhaseBeam);
    PuzzleUpdate(1);
    EXPECT_EQ(puzzlePhase, PhaseSettle);
    EXPECT_EQ(BoardRows(), RowsText({"..a.........", "##_##_##_###"}));
}

// ---- Phase 4: the settle order ----

TEST_F(PuzzleTest, PiecesFallOneAtATimeInReadingOrderEachAllTheWay) {
    // b over a two-cell gap; the stack c over d over a gap; a trigger block at the left.
    LoadRows({"#X.#b###c###", "####.###d###", "####.###.###", "####.###.###"}, 5);
    // Moving X out of column 2 starts the settle in which b, c and d fall.
    MouseOnCell(2, 9);
    Click(1);
    MouseAt(60 * 3 - 36, 300);
    Click(1);
    std::vector<std::vector<std::int32_t>> falls;
    while (puzzlePhase != PhasePick) {
        // A fall is seen where an update that began in PhaseSettle ends in PhaseMove, and
        // playerMove 0 marks it as a fall rather than the player's move.
        const bool fallStarts = puzzlePhase == PhaseSettle;
        PuzzleUpdate(150);
        if (fallStarts && puzzlePhase == PhaseMove) {
            ASSERT_EQ(playerMove, 0);
            falls.push_back({movingStone, puzzleSelection, selectedRow, targetColumn, targetRow});
        }
    }
    // Stone letters map in order from CellFirstStone, so b is +1, c +2 and d +3; each entry lists
    // stone, start column and row, then end column and row.
    const std::vector<std::vector<std::int32_t>> expected = {
        {CellFirstStone + 1, 5, 9, 5, 12},  // b: row 9 comes first
        {CellFirstStone + 3, 9, 10, 9, 12}, // d before c: c was supported by d
        {CellFirstStone + 2, 9, 9, 9, 11},
    };
    EXPECT_EQ(falls, expected);
    // The falls cost no moves; only the player's move was counted.
    EXPECT_EQ(board.moves, 4);
}

// ---- Phase 100 and 101: chooser and solved level (level files needed) ----

class LevelFlowTest : public LevelFolderTest {
  protected:
    void SetUp() override {
        LevelFolderTest::SetUp();
        // Levels 69 and 70 are there for the step from 69 to 70 and the wrap from 70 back to 1.
        for (std::int32_t level : {1, 2, 3, 4, 5, 6, 69, 70}) {
            // Each level names itself by its moves, so the loaded level is easy to tell.
            WriteLevel(level, {"a.a.........", "X###########"}, static_cast<std::uint8_t>(level));
        }
    }

    // Loads the level first, so the board behind the chooser is that level's, then opens the
    // chooser with no button selected.
    void EnterChooser(std::int32_t level, std::int32_t highest) {
        currentLevel = level;
        highestLevel = highest;
        board.LoadLevel(level);
        puzzlePhase = PhaseChooseLevel;
        puzzleSelection = -1;
    }

    // The chooser buttons are hit at x 400, 510 and 620 on y 430. The cases show 0 goes back, 1
    // plays and 2 goes forward.
    static void ClickChooser(std::int32_t button, std::int32_t buttons = 1) {
        MouseAt(400 + 110 * button, 430);
        Click(buttons);
    }
};

struct ChooserCase {
    const char* name;
    std::int32_t level, highest, button, levelAfter;
};

void PrintTo(const ChooserCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooserTest : public LevelFlowTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserTest, PagesAmongReachedLevelsWithWrapAround) {
    const ChooserCase& c = GetParam();
    EnterChooser(c.level, c.highest);
    ClickChooser(c.button);
    EXPECT_EQ(currentLevel, c.levelAfter);
    EXPECT_EQ(board.moves, c.levelAfter); // the board behind shows the named level
    // Paging never changes highestLevel, and it wraps only within 1..highest.
    EXPECT_EQ(highestLevel, c.highest);
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(puzzlePhase, PhaseChooseLevel);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChooserTest,
                         ::testing::Values(ChooserCase{"PreviousFromOneGoesToHighest", 1, 5, 0, 5},
                                           ChooserCase{"Previous", 4, 5, 0, 3},
                                           ChooserCase{"NextFromHighestGoesToOne", 5, 5, 2, 1},
                                           ChooserCase{"Next", 2, 5, 2, 3},
                                           ChooserCase{"PreviousWithOnlyOne", 1, 1, 0, 1},
                                           ChooserCase{"NextWithOnlyOne", 1, 1, 2, 1}),
                         CaseName());

TEST_F(LevelFlowTest, ChooserPlayStartsAndAMissedClickIsNotConsumed) {
    EnterChooser(3, 5);
    MouseAt(352, 430); // the left edge does not belong to the button
    Click(1);
    EXPECT_EQ(puzzleSelection, -1);
    // The missed click is left in the mask, unlike a left click on the board in phase 1.
    EXPECT_EQ(mouseButtons, 1);
    EXPECT_EQ(puzzlePhase, PhaseChooseLevel);
    ClickChooser(1, 3); // the chooser only looks at the left button's bit
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(puzzleSelection, -1);
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(currentLevel, 3);
}

struct SolvedCase {
    const char* name;
    std::int32_t level, highest, levelAfter, highestAfter;
};

void PrintTo(const SolvedCase& c, std::ostream* os) {
    *os << c.name;
}

class SolvedTest : public LevelFlowTest, public ::testing::WithParamInterface<SolvedCase> {};

TEST_P(SolvedTest, ClickLoadsTheNextLevel) {
    const SolvedCase& c = GetParam();
    currentLevel = c.level;
    highestLevel = c.highest;
    board.LoadLevel(c.level);
    puzzlePhase = PhasePick;
    ASSERT_TRUE(PickAndSend(1, 11, 3));
    ASSERT_EQ(puzzlePhase, PhaseSolved);
    MouseAt(5, 5);
    // A right click in the solved phase is ignored.
    Click(2);
    EXPECT_EQ(puzzlePhase, PhaseSolved);
    // A left click loads the next level. 5 at highest 5 raises highest to 6, 3 under 5 keeps it,
    // and 70 wraps to level 1 with highest kept at 70.
    Click(1);
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(currentLevel, c.levelAfter);
    EXPECT_EQ(highestLevel, c.highestAfter);
    // Each test level's move count equals its number, so this checks which file was loaded.
    EXPECT_EQ(board.moves, c.levelAfter);
    EXPECT_EQ(mouseButtons, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolvedTest,
                         ::testing::Values(SolvedCase{"AtTheHighestRaisesIt", 5, 5, 6, 6},
                                           SolvedCase{"BelowTheHighestKeepsIt", 3, 5, 4, 5},
                                           SolvedCase{"SeventyWrapsToOne", 70, 70, 1, 70},
                                           SolvedCase{"SixtyNineReachesSeventy", 69, 69, 70, 70}),
                         CaseName());

TEST_F(LevelFlowTest, InGameButtonsDoNothingOnceSolved) {
    // Points inside the restart, undo and menu buttons.
    const std::pair<std::int32_t, std::int32_t> buttons[] = {{900, 670}, {800, 730}, {950, 730}};
    for (const auto& [x, y] : buttons) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        currentLevel = 3;
        highestLevel = 5;
        board.LoadLevel(3);
        puzzlePhase = PhasePick;
        ASSERT_TRUE(PickAndSend(1, 11, 3));
        ASSERT_EQ(puzzlePhase, PhaseSolved);
        const std::int32_t selection = puzzleSelection;
        MouseAt(x, y);
        PuzzleUpdate(16);
        // Once solved, hovering over a button leaves the selection unchanged.
        EXPECT_EQ(puzzleSelection, selection);
        Click(2);
        EXPECT_EQ(puzzlePhase, PhaseSolved);
        // The right click is left in the mask here, unlike in phase 1.
        EXPECT_EQ(mouseButtons, 2);
        Click(1); // a click on a button is just the click that goes on
        EXPECT_EQ(puzzlePhase, PhasePick);
        EXPECT_EQ(currentLevel, 4);
        EXPECT_EQ(board.moves, 4);
        EXPECT_EQ(mouseButtons, 0);
    }
}

TEST_F(LevelFlowTest, RestartReloadsTheLevelAndMakesItTheUndoPoint) {
    currentLevel = 2;
    board.LoadLevel(2);
    puzzlePhase = PhasePick;
    const std::vector<std::string> loaded = BoardRows();
    ASSERT_TRUE(PickAndSend(3, 11, 4));
    ASSERT_NE(BoardRows(), loaded);
    MouseAt(900, 670);
    // Restart reloads level 2, so its 2 moves come back.
    Click(1);
    EXPECT_EQ(BoardRows(), loaded);
    EXPECT_EQ(board.moves, 2);
    // The right click afterwards restores the loaded rows and not the position before the move, so
    // restart replaced the undo point.
    Click(2);
    EXPECT_EQ(BoardRows(), loaded);
    EXPECT_EQ(puzzlePhase, PhasePick);
}

} // namespace
