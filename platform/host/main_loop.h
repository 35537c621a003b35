// What every host provides to run the program's message loop: passes again and again until the
// program ends, on the desktop in place, in a browser once per animation frame.
#pragma once

// One pass of the loop: handles what waits and runs at most one frame. False once the program
// has ended (no further pass may run).
using LoopPass = bool (*)();
// What follows the last pass: the program's shut-down.
using LoopEnd = void (*)();

// Runs pass until it returns false, then end. On the desktop all of it happens before this
// returns. In a browser passes run one per animation frame after the caller's stack has been
// left: this never returns there, and end is followed by the host's own ending.
void RunHostMainLoop(LoopPass pass, LoopEnd end);
