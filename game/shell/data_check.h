// The start-up check that the game's data can be found, with a message when they cannot.
#pragma once

// Exit status when the game's data are found nowhere.
inline constexpr int kExitNoData = 1;

// True when gfx, logo and levels were found. Otherwise shows a message box naming every folder
// searched and returns false. When the run folder the game started in is write-protected, says
// in one line on standard error where the player's files go instead.
bool CheckGameData();
