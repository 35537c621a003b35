// The main menu: three picture buttons leading to the puzzle, the options and the outro.
#pragma once

// One menu frame; a click (left button alone) on a button switches the screen.
void MenuFrame();
