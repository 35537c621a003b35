// Defines the game-wide objects. They are constructed in the order written here (the board is
// defined by the puzzle library and touches nothing when built) and destroyed in reverse order.
#include "game/shell/objects.h"

AppWindow appWindow;
XDisplay display;
XSurface background;
XSprite spriteSlots[kSpriteSlotCount];
XFont font;

XSprite& sprLogo1 = spriteSlots[0];
XSprite& sprLogo2 = spriteSlots[1];
XSprite& sprStars = spriteSlots[2];
XSprite& sprCursor = spriteSlots[3];
XSprite& sprMenuButtons = spriteSlots[4];
XSprite& sprLevelButtons = spriteSlots[5];
XSprite& sprGameButton1 = spriteSlots[6];
XSprite& sprGameButton2 = spriteSlots[7];
XSprite& sprBox = spriteSlots[8];
XSprite& sprStones = spriteSlots[9];
XSprite& sprHollowGreen = spriteSlots[10];
XSprite& sprWait = spriteSlots[11];
XSprite& sprDelete = spriteSlots[12];
XSprite& sprBeamIn = spriteSlots[13];
XSprite& sprBeamOut = spriteSlots[14];
XSprite& sprSpeed = spriteSlots[15];
XSprite& sprSpeed2 = spriteSlots[16];

FlyingStone flyingStones[kFlyingStoneCount] = {};

// Blank runs inside the texts are three blanks each.
const CreditLine creditLines[kCreditLineCount] = {
    {393, 0, "PLONKA! 2K1"},        {294, 60, "A GAME BY QZB-SOFT"},
    {368, 350, "CODE   TORVANDEL"}, {96, 430, "DIRECTX-WRAPPER   GLIMMA"},
    {400, 510, "GFX   TORVANDEL"},  {357, 1000, "DON'T FORGET:"},
    {427, 1050, "PLONKA!"},
};
