// Moving between the five screens: leaving one releases its resources and saves what it changed;
// a minimised window saves the same without leaving.
#pragma once

#include "game/puzzle/rules/game_variables.h"

// Leaves the current screen, logs the new screen's line, loads its resource set, prepares its
// state, makes it current and restarts the screen clock with no mouse button held.
void SwitchScreen(Screen screen);

// Releases the current screen's resource set and writes the file it changes: the progress file
// after the in-game screen, "speed.cfg" after the options screen. Does nothing before the
// first switch.
void LeaveScreen();

// Writes what leaving the current screen would write, and stays on it: the progress file in a
// level of the set (not a custom level), "speed.cfg" on the options screen. Nothing on the
// other screens or before the first switch.
void SaveScreenFiles();
