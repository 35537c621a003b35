// The body of every push button: a rounded gold rim around a glossy blue face that lights up
// when the pointer is over it.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/shape.h"

// Draws the button filling area and returns the shape of its face, inside which the caller
// draws the label.
Shape DrawButtonFace(Canvas& canvas, Rect area, bool hot);
