// One frame of the game, and the recovery of lost surfaces after a flip.
#pragma once

// Advances the clocks, runs the current screen's frame, flips, and restores lost surfaces.
void FrameTick();

// Restores the display and reloads every picture of the current screen's resource set.
void RestoreAllSurfaces();
