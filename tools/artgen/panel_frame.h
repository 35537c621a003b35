// A panel with a rounded gold frame around a recessed dark-blue inside: the look of boxed
// panels, the side panel and the slider track.
#pragma once

#include "tools/artgen/canvas.h"

// The frame's paint depends only on the distance to the nearest straight edge, so any stretch of
// straight frame can be repeated.
void DrawPanelFrame(Canvas& canvas, Rect area);
