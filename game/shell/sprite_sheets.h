// The sprite sheets of the game, one line each: description, picture, the frames the screens
// draw and the frame size their layout assumes. The resource sets load them, the art generator
// writes them and the tests check both against this table.
#pragma once

struct SheetSpec {
    const char* description; // the game's path of the .spr file
    const char* bitmap;      // the game's path of its picture
    int frames;              // frames 0 .. frames - 1 are drawn
    int frameWidth;
    int frameHeight;
};

inline constexpr SheetSpec kSheetStones{"gfx\\steine.spr", "gfx\\steine.bmp", 21, 60, 60};
inline constexpr SheetSpec kSheetHollowGreen{"gfx\\hollowgreen.spr", "gfx\\hollowgreen.bmp", 3, 60,
                                             60};
inline constexpr SheetSpec kSheetDelete{"gfx\\delete.spr", "gfx\\delete.bmp", 15, 60, 60};
inline constexpr SheetSpec kSheetBeamOut{"gfx\\beamout.spr", "gfx\\beamout.bmp", 15, 60, 60};
inline constexpr SheetSpec kSheetBeamIn{"gfx\\beamin.spr", "gfx\\beamin.bmp", 15, 60, 60};
inline constexpr SheetSpec kSheetBox{"gfx\\kasten.spr", "gfx\\kasten.bmp", 9, 32, 32};
inline constexpr SheetSpec kSheetMenuButtons{"gfx\\mbuttons.spr", "gfx\\mbuttons.bmp", 6, 510, 100};
inline constexpr SheetSpec kSheetLevelButtons{"gfx\\levelbuttons.spr", "gfx\\levelbuttons.bmp", 6,
                                              100, 40};
inline constexpr SheetSpec kSheetGameButton1{"gfx\\igbutton1.spr", "gfx\\igbutton1.bmp", 4, 120,
                                             45};
inline constexpr SheetSpec kSheetGameButton2{"gfx\\igbutton2.spr", "gfx\\igbutton2.bmp", 2, 160,
                                             45};
inline constexpr SheetSpec kSheetReady{"gfx\\ready.spr", "gfx\\ready.bmp", 2, 120, 60};
inline constexpr SheetSpec kSheetSpeed{"gfx\\speed.spr", "gfx\\speed.bmp", 1, 500, 64};
inline constexpr SheetSpec kSheetSpeed2{"gfx\\speed2.spr", "gfx\\speed2.bmp", 1, 32, 64};
inline constexpr SheetSpec kSheetCursor{"gfx\\cursor.spr", "gfx\\cursor.bmp", 1, 32, 32};
inline constexpr SheetSpec kSheetGameCursor{"gfx\\gamecursor.spr", "gfx\\gamecursor.bmp", 1, 32,
                                            32};
inline constexpr SheetSpec kSheetWait{"gfx\\wait.spr", "gfx\\wait.bmp", 1, 32, 32};
inline constexpr SheetSpec kSheetLogo1{"logo\\qzb.spr", "logo\\qzb.bmp", 1, 792, 190};
inline constexpr SheetSpec kSheetLogo2{"logo\\soft.spr", "logo\\soft.bmp", 1, 700, 150};
inline constexpr SheetSpec kSheetStars{"logo\\stars.spr", "logo\\stars.bmp", 8, 64, 64};

inline constexpr SheetSpec kSheets[] = {
    kSheetStones, kSheetHollowGreen, kSheetDelete,       kSheetBeamOut,     kSheetBeamIn,
    kSheetBox,    kSheetMenuButtons, kSheetLevelButtons, kSheetGameButton1, kSheetGameButton2,
    kSheetReady,  kSheetSpeed,       kSheetSpeed2,       kSheetCursor,      kSheetGameCursor,
    kSheetWait,   kSheetLogo1,       kSheetLogo2,        kSheetStars,
};
