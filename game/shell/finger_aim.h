// Where a finger aims on the in-game screen: a carried stone goes to the column under the finger.
#pragma once

#include <cstdint>

// Notes the pointer's position (the game's pixels, as WM_MOUSEMOVE carries them, unsigned) and
// whether a finger or pen moved it.
void NotePointer(std::int32_t x, std::int32_t y, bool finger);

// Sets mouseX and mouseY for this frame of the in-game screen. The mouse's point is the carried
// stone's top-left corner, so its goal column is the one under the stone's centre. A finger
// would hide that stone and aim one column off: while a stone is carried by a finger, the stone
// is drawn centred on the finger's column just above it, so that the goal is the column under
// the finger and a tap on the stone's own cell puts it back. Otherwise the point is the finger's.
void AimPointer();
