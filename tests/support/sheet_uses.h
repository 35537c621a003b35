// The sprite descriptions the screens load, with the frames they draw from each and the frame
// size their layout assumes: what the art generator must write and the kit must load.
#pragma once

struct SheetUse {
    const char* description; // the game's path of the .spr file
    int frames;              // frames 0 .. frames - 1 are drawn
    int frameWidth;
    int frameHeight;
};

inline constexpr SheetUse kSheetUses[] = {
    {"gfx\\steine.spr", 21, 60, 60},    {"gfx\\hollowgreen.spr", 1, 60, 60},
    {"gfx\\delete.spr", 15, 60, 60},    {"gfx\\beamout.spr", 15, 60, 60},
    {"gfx\\beamin.spr", 15, 60, 60},    {"gfx\\kasten.spr", 9, 32, 32},
    {"gfx\\mbuttons.spr", 6, 510, 100}, {"gfx\\levelbuttons.spr", 6, 100, 40},
    {"gfx\\igbutton1.spr", 4, 120, 45}, {"gfx\\igbutton2.spr", 2, 160, 45},
    {"gfx\\ready.spr", 2, 120, 60},     {"gfx\\speed.spr", 1, 500, 64},
    {"gfx\\speed2.spr", 1, 32, 64},     {"gfx\\cursor.spr", 1, 32, 32},
    {"gfx\\gamecursor.spr", 1, 32, 32}, {"gfx\\wait.spr", 1, 32, 32},
    {"logo\\qzb.spr", 1, 792, 190},     {"logo\\soft.spr", 1, 700, 150},
    {"logo\\stars.spr", 8, 64, 64},
};
