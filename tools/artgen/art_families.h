// The picture families of the game; each writes its pictures and descriptions below the run
// folder and returns false when a file could not be written.
#pragma once

#include "tools/artgen/art_context.h"

// gfx\steine: wall (two tiles), pad, glue, block and the sixteen stones.
bool WriteStoneSheet(const ArtContext& art);
// gfx\hollowgreen, gfx\delete, gfx\beamout, gfx\beamin: the board's markers and animations.
bool WriteBoardEffects(const ArtContext& art);
// gfx\kasten: the nine tiles of framed panels.
bool WritePanelBox(const ArtContext& art);
// gfx\mbuttons, gfx\levelbuttons, gfx\igbutton1, gfx\igbutton2, gfx\ready.
bool WriteButtons(const ArtContext& art);
// gfx\speed and gfx\speed2: the speed slider's track and knob.
bool WriteSlider(const ArtContext& art);
// gfx\cursor, gfx\gamecursor, gfx\wait: the mouse pointers.
bool WritePointers(const ArtContext& art);
// logo\backgr, logo\qzb, logo\soft, logo\stars: the intro and the credits' backdrop.
bool WriteIntroArt(const ArtContext& art);
// gfx\menuback: the main menu's backdrop with the title.
bool WriteMenuBackdrop(const ArtContext& art);
// gfx\gameback: the in-game backdrop with the board and the side panel.
bool WriteGameBackdrop(const ArtContext& art);
// gfx\font: the text font's glyph strip and its description.
bool WriteGameFont(const ArtContext& art);
