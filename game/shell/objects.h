// The game-wide objects: window, display, background, the seventeen sprite slots, font and the
// records of the options and outro screens. All live for the whole run; screens only change
// what they hold.
#pragma once

#include <cstdint>

#include "game/shell/flying_stone.h"
#include "kit/app_window.h"
#include "kit/display.h"
#include "kit/font.h"
#include "kit/sprite.h"
#include "kit/surface.h"

extern AppWindow appWindow;
extern XDisplay display;
extern XSurface background;

// The sprite slots; slot k is spriteSlots[k] and also has its own name below.
inline constexpr int kSpriteSlotCount = 17;
extern XSprite spriteSlots[kSpriteSlotCount];
extern XSprite& sprLogo1;        // 0
extern XSprite& sprLogo2;        // 1
extern XSprite& sprStars;        // 2
extern XSprite& sprCursor;       // 3
extern XSprite& sprMenuButtons;  // 4
extern XSprite& sprLevelButtons; // 5
extern XSprite& sprGameButton1;  // 6
extern XSprite& sprGameButton2;  // 7
extern XSprite& sprBox;          // 8
extern XSprite& sprStones;       // 9
extern XSprite& sprHollowGreen;  // 10
extern XSprite& sprWait;         // 11
extern XSprite& sprDelete;       // 12
extern XSprite& sprBeamIn;       // 13
extern XSprite& sprBeamOut;      // 14
extern XSprite& sprSpeed;        // 15
extern XSprite& sprSpeed2;       // 16

extern XFont font;

// The stones flying across the options screen.
inline constexpr int kFlyingStoneCount = 6;
extern FlyingStone flyingStones[kFlyingStoneCount];

// One line of the outro's credits: its left edge and its y when the scroll offset is 0.
struct CreditLine {
    std::int32_t x;
    std::int32_t y;
    const char* text;
};

inline constexpr int kCreditLineCount = 7;
extern const CreditLine creditLines[kCreditLineCount];
