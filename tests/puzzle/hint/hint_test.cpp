// The in-game hint on small boards: the move it shows, following it, dead positions, the node
// budget, its panels and what ends a search or a shown move. The slices of a long search are
// tested on the hardest level (tests/content).
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "kit/log.h"
#include "tests/puzzle/puzzle_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// One move: either a sent toward the other joins it.
const std::vector<std::string_view> kOneMove = {"##a......a##", "############"};
// Two moves: either a sent toward the other stops on the glue, short of it.
const std::vector<std::string_view> kGlue = {"##a.....a.##", "#####=######"};
// One move: a b reaches the other only by being beamed from one pad to the other.
const std::vector<std::string_view> kBeam = {"#.b#########", "#_##########", "##......b..#",
                                             "#########_##"};

bool SameSnapshot(const PuzzleSnapshot& a, const PuzzleSnapshot& b) {
    return a == b;
}

class HintTest : public PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        HintCancel();
        hintRequested = false;
    }
    void TearDown() override { HintCancel(); }

    // Presses H and runs hint frames until the search has answered.
    HintState AskHint(std::uint64_t nodeBudget = kHintNodeBudget) {
        hintRequested = true;
        HintFrame(nodeBudget);
        for (int frame = 0; frame < 1000 && CurrentHintState() == HintState::Searching; ++frame) {
            HintFrame(nodeBudget);
        }
        return CurrentHintState();
    }
};

TEST_F(HintTest, ShowsTheFirstMoveOfAShortestSolutionWithoutChangingTheGame) {
    LoadRows(kOneMove, 1);
    mouseX = 123;
    mouseY = 456;
    const PuzzleSnapshot before = TakePuzzleSnapshot();
    ASSERT_EQ(AskHint(), HintState::Shown);
    // The first piece in reading order, sent right until it touches the other a.
    EXPECT_EQ(ShownHint().move, (PuzzleMove{3, 11, 9}));
    EXPECT_EQ(ShownHint().restColumn, 9);
    EXPECT_EQ(ShownHint().restRow, 11);
    EXPECT_TRUE(SameSnapshot(TakePuzzleSnapshot(), before));
    EXPECT_EQ(mouseX, 123);
    EXPECT_EQ(mouseY, 456);
    EXPECT_EQ(mouseButtons, 0);
    EXPECT_EQ(gameSpeed, 500u);
}

TEST_F(HintTest, TheRestingCellOfABeamedPieceIsTheDestinationPad) {
    LoadRows(kBeam, 1);
    ASSERT_EQ(AskHint(), HintState::Shown);
    // The high b, first in reading order, parks on the upper pad and is beamed down to the
    // lower one, beside the low b.
    EXPECT_EQ(ShownHint().move, (PuzzleMove{3, 9, 1}));
    EXPECT_EQ(ShownHint().restColumn, 10);
    EXPECT_EQ(ShownHint().restRow, 11);
}

TEST_F(HintTest, FollowingTheHintsSolvesInTheMovesAllowed) {
    for (const auto& rows : {kOneMove, kGlue, kBeam}) {
        const std::uint8_t allowed = rows == kGlue ? 2 : 1;
        LoadRows(rows, allowed);
        int played = 0;
        while (puzzlePhase == PhasePick && played <= allowed) {
            ASSERT_EQ(AskHint(), HintState::Shown);
            const HintMove hint = ShownHint();
            ASSERT_TRUE(PlayMove(hint.move));
            ++played;
        }
        EXPECT_EQ(puzzlePhase, PhaseSolved);
        EXPECT_EQ(played, allowed);
    }
}

TEST_F(HintTest, ADeadPositionHasNoWayLeft) {
    // One wrong move in levels without spare moves: with none left, and with one left.
    LoadRows(kOneMove, 1);
    ASSERT_TRUE(PickAndSend(3, 11, 5));
    EXPECT_EQ(AskHint(), HintState::NoWay);

    LoadRows(kGlue, 2);
    ASSERT_TRUE(PickAndSend(9, 11, 10));
    ASSERT_EQ(board.moves, 1);
    EXPECT_EQ(AskHint(), HintState::NoWay);
}

// A start with a cell value no level has (a damaged file) cannot be searched: neither "no way
// left" nor "none found in time" would be true, so there is no hint, and the log says why.
TEST_F(HintTest, AStartTheSearchRefusesGivesNoHintAndLogsWhy) {
    const TempFolder folder("plonka_hint_");
    bool toDebugger = false;
    bool toFile = false;
    bool append = false;
    LogGetFlags(toDebugger, toFile, append);
    LogOpen(false, true, false, "prog.log");
    const std::vector<std::vector<std::string_view>> starts = {
        {"##a.?..a.###", "############"}, // one move from solved but for the unknown piece
        {"#?.?########", "############"},
        {"###?########", "##ab..ba.###", "############"},
    };
    for (const auto& rows : starts) {
        LoadRows(rows, 2);
        const PuzzleSnapshot before = TakePuzzleSnapshot();
        EXPECT_EQ(AskHint(), HintState::None) << rows.front();
        EXPECT_TRUE(SameSnapshot(TakePuzzleSnapshot(), before));
        HintFrame();
        EXPECT_EQ(CurrentHintState(), HintState::None);
    }
    LogOpen(toDebugger, toFile, append, nullptr);
    std::ifstream file("prog.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string line = "Hint: none, the board holds a cell value no level has\n";
    EXPECT_EQ(log, line + line + line);
}

TEST_F(HintTest, ASearchBeyondItsBudgetFindsNoHintInTime) {
    LoadRows(kGlue, 2);
    EXPECT_EQ(AskHint(1), HintState::NoTime);
}

TEST_F(HintTest, APanelGoesAwayOnTheNextClickAndTakesIt) {
    for (const std::int32_t buttons : {1, 2}) {
        LoadRows(kOneMove, 0);
        ASSERT_EQ(AskHint(), HintState::NoWay);
        HintFrame();
        EXPECT_EQ(CurrentHintState(), HintState::NoWay);
        mouseButtons = buttons;
        HintFrame();
        EXPECT_EQ(CurrentHintState(), HintState::None);
        EXPECT_EQ(mouseButtons, 0);
    }
}

TEST_F(HintTest, HOnlyActsWhileTheGameWaitsForAPick) {
    for (const std::int32_t phase : {PhaseCarry, PhaseMove, PhaseChooseLevel, PhaseSolved}) {
        LoadRows(kOneMove, 1);
        puzzlePhase = phase;
        hintRequested = true;
        HintFrame();
        EXPECT_EQ(CurrentHintState(), HintState::None) << phase;
        EXPECT_FALSE(hintRequested);
    }
}

struct Interruption {
    const char* name;
    std::function<void()> act;
};

// What the player may do between two frames; each changes the position, the phase or the input.
std::vector<Interruption> Interruptions() {
    return {
        {"Click", [] { mouseButtons = 1; }},
        {"RightClick", [] { mouseButtons = 2; }},
        {"HAgain", [] { hintRequested = true; }},
        {"Pick", [] { puzzlePhase = PhaseCarry; }},
        {"PickHinted",
         [] {
             puzzlePhase = PhaseCarry;
             puzzleSelection = ShownHint().move.column;
             selectedRow = ShownHint().move.row;
         }},
        {"Undo", [] { board.cells[3][11] = CellEmpty; }},
        {"Restart", [] { board.moves = 0; }},
        {"Leave", [] { puzzlePhase = PhaseLeave; }},
        {"OtherLevel", [] { currentLevel = 7; }},
    };
}

TEST_F(HintTest, ASearchIsCancelledByInputOrAChangeAndTouchesNothing) {
    for (const Interruption& interruption : Interruptions()) {
        SCOPED_TRACE(interruption.name);
        LoadRows(kGlue, 2);
        hintRequested = true;
        HintFrame();
        ASSERT_EQ(CurrentHintState(), HintState::Searching);
        interruption.act();
        const PuzzleSnapshot before = TakePuzzleSnapshot();
        const std::int32_t buttons = mouseButtons;
        HintFrame();
        EXPECT_EQ(CurrentHintState(), HintState::None);
        EXPECT_TRUE(SameSnapshot(TakePuzzleSnapshot(), before));
        EXPECT_EQ(mouseButtons, buttons);
        EXPECT_FALSE(hintRequested);
    }
}

TEST_F(HintTest, AShownMoveLastsUntilThePositionOrPhaseChangesOrItsPieceIsDropped) {
    for (const Interruption& interruption : Interruptions()) {
        SCOPED_TRACE(interruption.name);
        HintCancel();
        LoadRows(kGlue, 2);
        ASSERT_EQ(AskHint(), HintState::Shown);
        HintFrame();
        ASSERT_EQ(CurrentHintState(), HintState::Shown);
        const bool clickOnly = interruption.name == std::string_view("Click") ||
                               interruption.name == std::string_view("RightClick");
        const bool asksAgain = interruption.name == std::string_view("HAgain");
        const bool carriesHinted = interruption.name == std::string_view("PickHinted");
        interruption.act();
        HintFrame();
        // A click acts through the rules (a pick or an undo), which then end the shown move;
        // H asks again; the hinted piece carried keeps it until it is dropped.
        const HintState expected = clickOnly || carriesHinted
                                       ? HintState::Shown
                                       : (asksAgain ? HintState::Searching : HintState::None);
        EXPECT_EQ(CurrentHintState(), expected);
    }
}

} // namespace
