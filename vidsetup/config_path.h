// Where vidsetup writes "gfx\vid.cfg": the place the game reads it from.
#pragma once

#include <string>

// The host path of the colour-depth file, by the game's rule for the files it writes:
// - the current folder is a run folder (gfx, logo, levels) the player may write (the folder, its
//   gfx and levels): gfx/vid.cfg there, as always;
// - otherwise, when the game's data are found (the current folder is a write-protected run
//   folder, or a run folder lies beside the program or at ../share/games/plonka from it): the
//   player's own folder, $XDG_DATA_HOME/plonka/gfx/vid.cfg (~/.local/share/plonka/gfx/vid.cfg),
//   created when missing; the game reads that file before any in its data;
// - otherwise, or when there is no home folder or the player's folder cannot be made,
//   gfx/vid.cfg relative to the current folder.
std::string ConfigFilePath();
