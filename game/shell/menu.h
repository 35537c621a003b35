// The main menu: three picture buttons leading to the puzzle, the options and the outro.
#pragma once

// Button i (0 play, 1 options, 2 credits) is drawn at (80 + 128 i, 340 + 130 i) and hit when
// the mouse lies strictly inside the 510 x 100 area from there (its bounds excluded).
//
// One menu frame; a click (left button alone) on a button switches the screen. While keys are in
// use the highlighted button is drawn hovered, the arrow is hidden, and Enter or Space presses it.
void MenuFrame();
// Puts the keys' highlight on PLAY, as the menu is entered.
void ResetMenuHighlight();
