// PuzzleDraw: paints the in-game screen (board, counters, buttons, phase overlays, pointer).
#pragma once

// Draws the board on the cells of board_geometry.h.
//
// Draws the whole in-game screen into the display's back buffer from board, puzzlePhase,
// puzzleVars, currentLevel and the mouse position. Changes nothing but the drawing fields (frame,
// x, y) of the sprite slots it draws.
void PuzzleDraw();
