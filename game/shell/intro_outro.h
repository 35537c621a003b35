// The intro (gliding logos, twinkling stars) and the outro (credits scrolling up), both timed by
// screenElapsed alone.
#pragma once

// One intro frame; leaves for the menu after 10 s or on Escape.
void IntroFrame();
// One outro frame; Escape asks the program to end.
void OutroFrame();
