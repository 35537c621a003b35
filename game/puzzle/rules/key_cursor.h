// The keys' cell cursor on the in-game field: where it stands, where a carried piece aims, and
// what the keys do with them.
#pragma once

#include <cstdint>

// Field cells are numbered 1..12 both ways, column 1 at the left, row 1 at the top.
struct KeyCursor {
    std::int32_t column = 1;
    std::int32_t row = 1;
    std::int32_t goal = 1; // the goal column of a carried piece; its own column at the pick
    bool aiming = false;   // the carried piece goes to goal (else to the mouse's column)
    bool shown = false;    // keys are in use: the cursor shows and the arrow hides
};
extern KeyCursor keyCursor;

// Puts the cursor on the first movable piece in reading order (top row first, left to right);
// on a field without one it stays where it is.
void PlaceKeyCursorOnFirstPiece();

// Once per in-game frame, before the keys act: a level that has just begun (play after the
// chooser, a solved panel or a custom level's search) gets the cursor on its first piece.
void KeyCursorFrame();
// On entering the in-game screen: its first level begins anew.
void KeyCursorEnterScreen();

// Moves the cursor one cell, clamped to the field (no wrap).
void MoveKeyCursor(std::int32_t columns, std::int32_t rows);
// The goal column of the carried piece: the keys' while they aim, else the one under the mouse
// (which may lie beyond the field).
std::int32_t CarryGoalColumn();
// Moves the goal column of the carried piece one column, clamped to 1..12; from now on the keys
// aim it.
void MoveKeyGoal(std::int32_t columns);
// Picks up the piece under the cursor, as a click on it, for the keys to aim.
void PickUpAtKeyCursor();
// Sends the carried piece toward the goal column, as a click there.
void SendToKeyGoal();
