// Move scenarios played through PuzzleUpdate: falling, glue, groups, pads and beams.
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

// Rows are bottom-aligned (the last one is row 12); rows above them are wall. Every case starts
// with 5 moves. '#' wall '.' empty '_' pad '=' glue 'X' block 'a'..'p' stones '?' damaged (255).
struct MoveCase {
    const char* name;
    // Board rows before the move, in the layout described above; columns count from 1 at the first
    // character.
    std::vector<std::string_view> before;
    // Column and row of the piece to pick, then the column it is sent to; {2, 11, 8} takes the a
    // at column 2 of row 11 toward column 8.
    PuzzleMove move;
    // What PlayMove returns: false when the move is dropped and costs nothing, as with glue under
    // the piece or a move within its own column that is not on a pad.
    bool played;
    std::vector<std::string_view> after;
    // Stays 5 when the move was dropped and becomes 4 when it counted, including moves that end
    // where they started.
    int movesAfter;
    // Real stones left after vanishing; damaged cells vanish with a group but never enter this
    // count.
    int stonesAfter;
    // PhaseSolved once no stones remain, PhasePick otherwise.
    std::int32_t phaseAfter;
};

// Lets gtest print just the case name when a parameterized case fails.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

// Pads at columns 3, 6 and 9 under an open row. A piece resting on a pad beams to the next free
// pad to its right, wrapping from 9 to 3 and skipping occupied pads; with no free pad it stays,
// and the move still counts.
const std::vector<std::string_view> kPads = {"##_##_##_###"};

// First case traced: the a slides right along row 11 from column 2, drops into the gap at column 4
// to row 12, then slides on until the wall at column 6 stops it at column 5, short of its goal at
// 8.
const MoveCase kMoveCases[] = {
    {"FallsIntoGapFirstThenSlidesOn",
     {"#a......####", "###..#######"},
     {2, 11, 8},
     true,
     {"#.......####", "###.a#######"},
     4,
     1,
     PhasePick},
    {"GlueBelowDropsTheMove",
     {"#a.........#", "#=##########"},
     {2, 11, 10},
     false,
     {"#a.........#", "#=##########"},
     5,
     1,
     PhasePick},
    {"GlueStopsTheSlide",
     {"#a.........#", "####=#######"},
     {2, 11, 10},
     true,
     {"#...a......#", "####=#######"},
     4,
     1,
     PhasePick},
    {"GoalBeyondThePlayfieldRunsToTheRing",
     {"a..........."},
     {1, 12, 17},
     true,
     {"...........a"},
     4,
     1,
     PhasePick},
    {"ThreeInARowVanishAndSolve",
     {"aa.a########"},
     {4, 12, 3},
     true,
     {"....########"},
     4,
     0,
     PhaseSolved},
    {"FourInARowLeaveTheRightmost",
     {"X.##########", "aaaa########"},
     {1, 11, 2},
     true,
     {"..##########", ".X.a########"},
     4,
     1,
     PhasePick},
    {"VerticalThreeLoseTheTopTwo",
     {"a.##########", "a.##########", "aX.#########"},
     {2, 12, 3},
     true,
     {"..##########", "..##########", "a.X#########"},
     4,
     1,
     PhasePick},
    {"LOfThreeVanishesWhole",
     {"#######X.###", "aa##########", "a###########"},
     {8, 10, 9},
     true,
     {"#######.X###", "..##########", ".###########"},
     4,
     0,
     PhaseSolved},
    {"TOfFourLosesLeftAndCentre",
     {"#######X.###", "aaa#########", "#a##########"},
     {8, 10, 9},
     true,
     {"#######.X###", "..a#########", "#a##########"},
     4,
     2,
     PhasePick},
    // The pair at (11, 12) and (12, 12) goes before the earlier bb pair, so the a above the bb
    // pair never meets it; taken in reading order instead, all five would vanish.
    {"PairInTheLastCornerGoesFirst",
     {"#X.#########", "#########a##", "########bbaa"},
     {2, 10, 3},
     true,
     {"#.X#########", "#########.##", "########.a.."},
     4,
     1,
     PhasePick},
    {"WithoutTheCornerPairTheFirstPairGoes",
     {"#X.#########", "########a###", "#######bbaa#"},
     {2, 10, 3},
     true,
     {"#.X#########", "########.###", "#######....#"},
     4,
     0,
     PhaseSolved},
    {"BeamFromTheLastPadWrapsToTheFirst",
     {"..........a.", kPads[0]},
     {11, 11, 9},
     true,
     {"..a.........", kPads[0]},
     4,
     1,
     PhasePick},
    {"BeamSkipsAnOccupiedPad",
     {"..X.......a.", kPads[0]},
     {11, 11, 9},
     true,
     {"..X..a......", kPads[0]},
     4,
     1,
     PhasePick},
    {"NoFreePadKeepsThePieceAndCountsTheMove",
     {"..X..X....a.", kPads[0]},
     {11, 11, 9},
     true,
     {"..X..X..a...", kPads[0]},
     4,
     1,
     PhasePick},
    {"ConfirmInPlaceOnAPadBeams",
     {"........a...", kPads[0]},
     {9, 11, 9},
     true,
     {"..a.........", kPads[0]},
     4,
     1,
     PhasePick},
    {"ConfirmInPlaceWithNoFreePadCostsAMove",
     {"..X..X..a...", kPads[0]},
     {9, 11, 9},
     true,
     {"..X..X..a...", kPads[0]},
     4,
     1,
     PhasePick},
    {"PadReachedByAFallInTheOwnMoveBeams",
     {"a...........", "###.###.####", "###_###_####"},
     {1, 10, 6},
     true,
     {"............", "###.###a####", "###_###_####"},
     4,
     1,
     PhasePick},
    {"PadReachedByALaterFallDoesNotBeam",
     {"###b########", "###X.###.###", "###_####_###"},
     {4, 11, 5},
     true,
     {"###.########", "###bX###.###", "###_####_###"},
     4,
     1,
     PhasePick},
    {"UnsupportedPieceFallsAfterTheFirstMove",
     {"#X.#b#######", "####.#######", "####.#######"},
     {2, 10, 3},
     true,
     {"#.X#.#######", "####.#######", "####b#######"},
     4,
     1,
     PhasePick},
    {"UnsupportedPieceInItsOwnColumnIsDropped",
     {"#X.#b#######", "####.#######", "####.#######"},
     {5, 10, 5},
     false,
     {"#X.#b#######", "####.#######", "####.#######"},
     5,
     1,
     PhasePick},
    // Damaged values vanish but were never counted: the count keeps its real stones.
    {"DamagedGroupLeavesTheStoneCountAlone",
     {"#X.#########", "############", "???a########"},
     {2, 10, 3},
     true,
     {"#.X#########", "############", "...a########"},
     4,
     1,
     PhasePick},
    {"DamagedGroupOnAStonelessLevelStillSolves",
     {"#X.#########", "############", "???#########"},
     {2, 10, 3},
     true,
     {"#.X#########", "############", "...#########"},
     4,
     0,
     PhaseSolved},
};

// Each entry of kMoveCases runs in its own fixture instance and is loaded with 5 moves.
class MoveRulesTest : public PuzzleTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveRulesTest, MoveComesToRest) {
    const MoveCase& c = GetParam();
    LoadRows(c.before, 5);
    // The return value is checked first, so a dropped move must also leave the board, the moves
    // and the phase as loaded.
    EXPECT_EQ(PlayMove(c.move), c.played);
    EXPECT_EQ(BoardRows(), RowsText(c.after));
    // Falls that happen while the board settles cost nothing, so only the player's move lowers the
    // count.
    EXPECT_EQ(board.moves, c.movesAfter);
    EXPECT_EQ(board.stones, c.stonesAfter);
    EXPECT_EQ(puzzlePhase, c.phaseAfter);
}

// Every entry of kMoveCases becomes one test instance named by CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, MoveRulesTest, ::testing::ValuesIn(kMoveCases), CaseName());

} // namespace
