// The board's fixed and heavy pieces: brick wall, beam pad, glue and the movable block. Each
// fills a 60 x 60 cell whose top-left corner is at topLeft.
#pragma once

#include "tools/artgen/canvas.h"

// Brick wall in running bond, tiling seamlessly with itself in both directions; variants differ
// only in the shading of the bricks, so rows of different variants still interlock.
void DrawWall(Canvas& canvas, Vec2 topLeft, int variant);
// Steel base with a glowing beam plate on top.
void DrawPad(Canvas& canvas, Vec2 topLeft);
// Bricks covered in dripping green glue.
void DrawGlue(Canvas& canvas, Vec2 topLeft);
// Wooden crate.
void DrawBlock(Canvas& canvas, Vec2 topLeft);
