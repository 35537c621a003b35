// Where vidsetup writes "gfx\vid.cfg": the place the game reads it from.
#pragma once

#include <string>

// The host path of the colour-depth file:
// - the current folder is a run folder (gfx, logo, levels) the player may write: gfx/vid.cfg
//   there, as always;
// - it is a write-protected run folder, or vidsetup is installed beside the game's installed data
//   (../share/games/plonka) and the current folder has no gfx folder: the player's own folder,
//   $XDG_DATA_HOME/plonka/gfx/vid.cfg (~/.local/share/plonka/gfx/vid.cfg), created when missing;
// - otherwise, or without a home folder, gfx/vid.cfg relative to the current folder.
std::string ConfigFilePath();
