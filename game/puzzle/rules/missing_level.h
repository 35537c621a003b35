// The seam through which a missing level file ends the program (the shell fills it in).
#pragma once

// Called by Board::LoadLevel with the level file's name when it cannot be opened (errno still
// says why). The shell's handler names the file, leaves the screen, shuts the display, shows the
// message box and exits with status 1. Should a handler return, the process still ends with
// status 1.
using MissingLevelHandler = void (*)(const char* fileName);

// Registers the handler; nullptr restores the default, which prints "Files Missing!" and the
// path to stderr and calls std::exit(1).
void SetMissingLevelHandler(MissingLevelHandler handler);

// Runs the registered handler (or the default) for the level file fileName; never returns.
[[noreturn]] void HandleMissingLevel(const char* fileName);
