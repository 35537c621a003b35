// The in-game hint: on the H key, a search in slices between frames for a shortest solution
// from the position on the board; its first move is shown until the position changes. Unasked,
// a move that leaves stones and no moves brings up a panel that says so.
#pragma once

#include <cstdint>

#include "game/puzzle/play/headless_play.h"

enum class HintState {
    None,      // nothing asked, or the answer no longer applies
    Searching, // a search runs, one slice per frame
    Shown,     // the next move of a shortest solution is marked on the board
    NoWay,     // no solution within the moves left; a panel says so until the next click
    NoTime,    // the search ran out of its node budget; a panel says so until the next click
    NoMoves,   // a move ended with stones left and no moves; a panel says so until the next click
};

// Moves played in one frame at most, and the time after which a frame's slice stops early: with
// the frame's drawing and a chunk past the time, a frame stays well under 20 ms. A time of 0
// ends slices on moves alone, so that how many a search takes is the same on every machine.
inline constexpr std::uint64_t kHintSliceNodes = 12288;
inline constexpr std::int64_t kHintSliceMicroseconds = 8000;
// Moves played by one search before it gives up (the hardest level's start needs about 1.5
// million).
inline constexpr std::uint64_t kHintNodeBudget = 6000000;

// The move to show: the piece at (move.column, move.row), sent toward move.goalColumn, comes to
// rest at (restColumn, restRow), after its beam if it is beamed.
struct HintMove {
    PuzzleMove move;
    std::int32_t restColumn;
    std::int32_t restRow;
};

// Once per in-game frame, before the screen is drawn. Takes hintRequested: in phase 1 it starts
// a search (or cancels the one running). A running search is cancelled by a mouse press or by
// any change of the position, phase or level, and otherwise plays one slice. A shown move stays
// while its position is on the board in phase 1 or while its own piece is carried, and is
// forgotten when the piece is dropped or anything else changes. A frame that finds phase 1 just
// after a move, with no moves left and stones on the board, brings up NoMoves. A panel goes away
// on the next click, which it consumes, except a left click on UNDO or RESTART under the NoWay
// and NoMoves panels (they say "PRESS UNDO OR RESTART."): that one is left for the button. A
// search that plays nodeBudget moves without an answer ends in NoTime. A start the search refuses
// (a cell value no level has, from a damaged file) gives no hint: the state stays None and the
// log says why.
void HintFrame(std::uint64_t nodeBudget = kHintNodeBudget,
               std::int64_t sliceMicroseconds = kHintSliceMicroseconds);
// Forgets the hint and any search, as when the in-game screen is left.
void HintCancel();

HintState CurrentHintState();
// A panel of the hint shows (NoWay, NoTime or NoMoves), until the next click.
bool HintPanelShown();
// The move to mark, while the state is Shown.
const HintMove& ShownHint();
// Moves played by the last slice, and by the running or last search in all.
std::uint64_t LastHintSliceNodes();
std::uint64_t HintSearchNodes();
