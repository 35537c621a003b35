// Moving between the five screens: leaving one releases its resources and saves what it changed.
#pragma once

#include "game/puzzle/game_variables.h"

// Leaves the current screen, logs the new screen's line, loads its resource set, prepares its
// state, makes it current and restarts the screen clock with no mouse button held.
void SwitchScreen(Screen screen);

// Releases the current screen's resource set and writes the file it changes: the progress file
// after the in-game screen, "speed.cfg" after the options screen. Does nothing before the
// first switch.
void LeaveScreen();
