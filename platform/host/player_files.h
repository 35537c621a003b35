// What every host provides after the game has saved a file of the player's: a desktop's file
// system keeps it already; a browser's is copied to lasting storage.
#pragma once

// Sends the player's files written so far to where they outlast the program. Returns at once; a
// failure is said where the host tells the player such things.
void KeepPlayerFiles();
