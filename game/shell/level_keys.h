// The keys on the in-game screen: the chooser, the cell cursor, the level's buttons and panels.
#pragma once

// Once per in-game frame, before the screen's other work: a level just begun gets the cursor on
// its first piece, then the queued keys act in order, each in the state the one before left.
void TakeLevelKeys();
