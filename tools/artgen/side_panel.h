// The in-game side panel on the backdrop, and the room inside its gold border that the counters
// and the in-game buttons keep to.
#pragma once

#include "tools/artgen/vec2.h"

// The panel's frame (DrawPanelFrame draws a 10-pixel border inside it).
inline constexpr Rect kSidePanel{758, 6, 1020, 764};
// Inside the border, less a margin of 4 pixels.
inline constexpr Rect kSidePanelRoom{772, 20, 1006, 750};
