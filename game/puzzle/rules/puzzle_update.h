// PuzzleUpdate: the in-game rules, phases and animation timers, run once per frame.
#pragma once

#include <cstdint>

#include "game/puzzle/rules/game_variables.h"

// Values of puzzlePhase.
inline constexpr std::int32_t PhaseLeave = -1; // back to the main menu (acted on by FrameTick)
inline constexpr std::int32_t PhasePick = 1;   // waiting for a pick, a button or an undo
inline constexpr std::int32_t PhaseCarry = 2;  // a piece follows the mouse until confirmed
inline constexpr std::int32_t PhaseMove = 3;   // one piece moves cell by cell
inline constexpr std::int32_t PhaseSettle = 4; // looking for a piece that can fall
inline constexpr std::int32_t PhaseMatch = 5;  // solved check, then looking for a group
inline constexpr std::int32_t PhaseDelete = 6; // a group is vanishing
inline constexpr std::int32_t PhaseBeam = 7;   // a piece is beamed from one pad to another
inline constexpr std::int32_t PhaseChooseLevel = 100;
inline constexpr std::int32_t PhaseSolved = 101;
// Phases of a custom level (custom_level.h), which PuzzleUpdate leaves alone: a search before
// play (proof of the least, or a generated level), a level refused after its search, and the
// click on a solved custom level, which asks for what comes next.
inline constexpr std::int32_t PhaseCustomSearch = 102;
inline constexpr std::int32_t PhaseCustomRefused = 103;
inline constexpr std::int32_t PhaseCustomNext = 104;

// puzzleSelection values of the in-game buttons (phase 1).
inline constexpr std::int32_t ButtonRestart = 101;
inline constexpr std::int32_t ButtonUndo = 102;
inline constexpr std::int32_t ButtonMenu = 103;

// Level chooser buttons (puzzleSelection in phase 100).
inline constexpr std::int32_t ChooserPrevious = 0;
inline constexpr std::int32_t ChooserPlay = 1;
inline constexpr std::int32_t ChooserNext = 2;

// moveDirection values: the direction of the last step of the moving piece.
inline constexpr std::int32_t DirNone = 0;
inline constexpr std::int32_t DirRight = 1;
inline constexpr std::int32_t DirLeft = 2;
inline constexpr std::int32_t DirDown = 3;

// Timer units: a frame of t ms advances a timer by t * 20000 / gameSpeed (unsigned 32-bit).
inline constexpr std::int32_t kStepUnits = 6000;    // one cell step
inline constexpr std::int32_t kStepStart = 6001;    // a movement makes its first step at once
inline constexpr std::int32_t kStepCarryCap = 3000; // most a long frame keeps after a step
inline constexpr std::int32_t kVanishUnits = 18000; // a vanishing or a beam

// Names of the puzzleVars slots. Slot 0 is puzzleSelection (game_variables.h).
// Phases 1 to 4 and 7:
inline std::int32_t& selectedRow = puzzleVars[1];  // row under the mouse / of the piece; -1 none
inline std::int32_t& targetColumn = puzzleVars[2]; // where the moving piece stops, or beam target
inline std::int32_t& targetRow = puzzleVars[3];
inline std::int32_t& movingStone = puzzleVars[4];   // value of the moving piece
inline std::int32_t& stepTimer = puzzleVars[5];     // cell step timer; the beam timer in phase 7
inline std::int32_t& playerMove = puzzleVars[6];    // 1 the player's own move, 0 a fall
inline std::int32_t& moveDirection = puzzleVars[7]; // a Dir value
// Phases 5 and 6:
inline std::int32_t& deleteTimer = puzzleVars[0];
inline std::int32_t& matchCount = puzzleVars[1]; // cells in the group, 2 or 3
inline constexpr int kMaxMatchCells = 4;
// Cell i (0..3) of the vanishing group: slots 2 + 2i (column) and 3 + 2i (row).
inline std::int32_t& MatchCellColumn(int i) {
    return puzzleVars[2 + 2 * i];
}
inline std::int32_t& MatchCellRow(int i) {
    return puzzleVars[3 + 2 * i];
}

// The mouse areas of the board, the buttons and the chooser, and the goal column of a carried
// piece, are in board_geometry.h.

// Runs one frame of the in-game logic on board, puzzlePhase and puzzleVars with the milliseconds
// since the previous frame. Reads mouseX, mouseY, mouseButtons and consumes a click by setting
// mouseButtons to 0; while a piece is carried, a press with the mouse outside the 1024 x 768
// picture (over the bars around it) is consumed and does nothing. gameSpeed 0 (never set)
// counts as the default 500.
void PuzzleUpdate(std::int32_t elapsed);

// The player's acts on the level, the same for a click and a key.
//
// In phase 1: picks up the piece at (column, row) when moves are left and the cell holds a
// movable piece (phase 2), aimed by the mouse; returns whether it did.
bool PickUpPiece(std::int32_t column, std::int32_t row);
// In phase 2: sends the carried piece toward goalColumn. A piece that would rest on its own cell
// stays there (phase 1), unless it stands on a pad, where it is beamed.
void SendCarriedPiece(std::int32_t goalColumn);
// In phase 2: puts the carried piece back (phase 1).
void PutBackCarriedPiece();
// The in-game buttons of phase 1.
void UndoMove();
void RestartLevel();
void LeaveLevel();
// In the chooser (phase 100): the level before or after (wrapping over the levels reached), and
// playing the level shown.
void ChoosePreviousLevel();
void ChooseNextLevel();
void PlayChosenLevel();
// In phase 101: the click that closes the solved panel.
void CloseSolvedPanel();
