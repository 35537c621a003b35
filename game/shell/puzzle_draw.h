// PuzzleDraw: paints the in-game screen (board, counters, buttons, phase overlays, pointer).
#pragma once

// Cell (x, y), 1 <= x, y <= 12, covers the 60 x 60 pixels from (60x - 36, 60y - 36), right and
// bottom exclusive, so the playfield spans pixels 24..743 both ways.
//
// Draws the whole in-game screen into the display's back buffer from board, puzzlePhase,
// puzzleVars, currentLevel and the mouse position. Changes nothing but the drawing fields (frame,
// x, y) of the sprite slots it draws.
void PuzzleDraw();
