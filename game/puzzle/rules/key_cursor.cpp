// The keys' cell cursor: placing it at a level's start, clamped moves, and the pick and send.
#include "game/puzzle/rules/key_cursor.h"

#include <algorithm>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"

KeyCursor keyCursor;

namespace {

// The phase of the last in-game frame; 0 before the screen's first frame.
std::int32_t lastPhase = 0;

// The phases of play on the field, from the pick to a beam.
bool IsPlayPhase(std::int32_t phase) {
    return phase >= PhasePick && phase <= PhaseBeam;
}

std::int32_t ClampToField(std::int32_t cell) {
    return std::clamp(cell, 1, kPlayfieldSize);
}

// The goal column the green frame shows, on the field, so that keys go on from where the frame
// stands.
std::int32_t ShownGoal() {
    return ClampToField(CarryGoalColumn());
}

} // namespace

void PlaceKeyCursorOnFirstPiece() {
    for (std::int32_t y = 1; y <= kPlayfieldSize; ++y) {
        for (std::int32_t x = 1; x <= kPlayfieldSize; ++x) {
            if (IsMovable(board.CellAt(x, y))) {
                keyCursor.column = x;
                keyCursor.row = y;
                return;
            }
        }
    }
}

void KeyCursorFrame() {
    if (IsPlayPhase(puzzlePhase) && !IsPlayPhase(lastPhase)) {
        PlaceKeyCursorOnFirstPiece();
    }
    lastPhase = puzzlePhase;
}

void KeyCursorEnterScreen() {
    lastPhase = 0;
}

void MoveKeyCursor(std::int32_t columns, std::int32_t rows) {
    keyCursor.column = ClampToField(keyCursor.column + columns);
    keyCursor.row = ClampToField(keyCursor.row + rows);
}

std::int32_t CarryGoalColumn() {
    return keyCursor.aiming ? keyCursor.goal : GoalColumnAt(mouseX);
}

void MoveKeyGoal(std::int32_t columns) {
    keyCursor.goal = ClampToField(ShownGoal() + columns);
    keyCursor.aiming = true;
}

void PickUpAtKeyCursor() {
    keyCursor.aiming = PickUpPiece(keyCursor.column, keyCursor.row);
}

void SendToKeyGoal() {
    SendCarriedPiece(ShownGoal());
}
