// Headless move driver: plays moves as mouse input through PuzzleUpdate, for tests, benchmarks
// and the level solver; also text boards and cheap snapshots of the whole puzzle state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"

// How a move becomes input. Every move runs through PuzzleUpdate exactly as in the game:
//  1. Pick: mouseX = CellCentreX(column), mouseY = CellCentreY(row) (board_geometry.h),
//     mouseButtons = 1, one update: phase 1 -> 2 and the click is consumed.
//  2. Carry and confirm: mouseX = CellLeft(goalColumn), the pixel where the held piece's
//     top-left corner sits on the goal column, so that GoalColumnAt(mouseX) = goalColumn;
//     mouseButtons = 1, one update: phase 2 -> 3, or back to 1 for a dropped move.
//  3. Resolve: updates of kHeadlessFrameMs with mouseButtons = 0 until puzzlePhase is neither
//     3, 4, 5, 6 nor 7 (so 1, or 101 when the level is solved).
// While a driver call runs, gameSpeed is set to 500 and restored afterwards; with 1000 ms frames
// every update of a movement makes exactly one cell step (the step leaves at most 3000 units, and
// the next frame adds 40000), and a vanishing or a beam ends in one update.
inline constexpr std::int32_t kHeadlessFrameMs = 1000;
inline constexpr std::int32_t kHeadlessGameSpeed = 500;
// Goal columns the mouse can name while the screen is 1024 pixels wide; 13..17 act like 12.
inline constexpr std::int32_t kHeadlessMaxGoal = 17;

// A player move: pick the piece at (column, row) and send it toward goalColumn.
// goalColumn == column is the confirm in place of a piece standing on a pad.
struct PuzzleMove {
    std::int32_t column;
    std::int32_t row;
    std::int32_t goalColumn;
    bool operator==(const PuzzleMove&) const = default;
};

// Plays one move from phase 1 and runs updates until the puzzle waits again. Returns true when
// the move was made and resolved (puzzlePhase 1 or 101). Returns false, as the game would, when
// the phase is not 1, the cell or goal is outside the board's reach (column, row 1..12; goal
// 1..17), the pick fails (not a movable piece, or no moves left: the click only is consumed), or
// the confirmed move is dropped (it would not leave its column and does not stand on a pad: the
// undo point has then been taken all the same).
bool PickAndSend(std::int32_t column, std::int32_t row, std::int32_t goalColumn);
bool PlayMove(const PuzzleMove& move);
// Steps 1 and 2 only: true when the movement has begun (puzzlePhase 3); the phases that resolve
// it are left to the caller.
bool StartMove(const PuzzleMove& move);

// Fills out with the legal moves of the position, in reading order of the pieces (row by row,
// left to right) and by goal column: each movable piece, once for each different resting place
// outside its own column (the smallest goal column that reaches it), plus the confirm in place of
// a piece standing on a pad. Empty unless puzzlePhase is 1 and moves are left.
void ListLegalMoves(std::vector<PuzzleMove>& out);

// Text boards: 12 rows of 12 characters, row 1 first, for the playfield inside the wall ring.
// '#' wall, '.' empty, '_' pad, '=' glue, 'X' block, 'a'..'p' stones 5..20, '?' value 255.
// Values 21..254 read back as '?' too.
char CellChar(std::uint8_t value);
// The value a character stands for; false for any other character.
bool CellFromChar(char c, std::uint8_t& value);

// Loads the rows like a level file (stones counted, pads in reading order, backup taken) with
// the given moves, then sets puzzlePhase 1, puzzleSelection -1 and mouseButtons 0. Returns false
// (board untouched) unless there are 12 rows of 12 known characters.
bool LoadBoardFromRows(std::span<const std::string_view> rows, std::uint8_t moves);
// The playfield of board as 12 rows of text.
std::vector<std::string> BoardRows();

// The whole puzzle state a search needs to go back to: board (with its backup), phase, the ten
// working slots and the level numbers. Trivially copyable. Compare snapshots with ==, never
// byte for byte: the bytes between board and phase are padding, with no set value.
struct PuzzleSnapshot {
    Board board;
    std::int32_t phase;
    std::int32_t vars[kPuzzleVarCount];
    std::int32_t currentLevel;
    std::int32_t highestLevel;

    bool operator==(const PuzzleSnapshot&) const = default;
};
PuzzleSnapshot TakePuzzleSnapshot();
void RestorePuzzleSnapshot(const PuzzleSnapshot& snapshot);
