// The sixteen kinds of stone: each has its own figure and its own colour, so that kinds stay
// apart for colour-blind players and at 16 bits per pixel.
#pragma once

#include "tools/artgen/canvas.h"

inline constexpr int kStoneKinds = 16;
inline constexpr int kCellSize = 60;

// Draws stone kind 0..15 into the 60 x 60 cell whose top-left corner is at topLeft, or into a
// cell scale times as large.
void DrawStone(Canvas& canvas, int kind, Vec2 topLeft, float scale = 1);
