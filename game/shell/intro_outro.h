// The intro (gliding logos, twinkling stars) and the outro (credits scrolling up), both timed by
// screenElapsed alone.
#pragma once

// One intro frame; leaves for the menu after 10 s, or on Enter, Space, Escape or a click.
void IntroFrame();
// One outro frame; Escape, Enter, Space or a click asks the program to end.
void OutroFrame();
