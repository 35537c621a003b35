// What the game does when a level file is missing: leave, close the display, tell, exit 1.
#pragma once

// Exit status of the program after a missing level file.
inline constexpr int kExitMissingLevel = 1;

// Names the level file fileName on standard error with the reason (errno of the failed open),
// leaves the current screen, closes the display, shows "Files Missing!" in a message box owned
// by the game window and ends the process with kExitMissingLevel.
[[noreturn]] void ExitForMissingLevel(const char* fileName);

// Makes the board call ExitForMissingLevel when a level file cannot be opened.
void InstallMissingLevelHandler();
