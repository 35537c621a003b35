// The two saved files: the game speed in "speed.cfg" and the highest level in "levels\00.lvl".
#pragma once

#include <cstdint>

#include "game/shell/variables.h"

inline constexpr std::uint32_t kDefaultGameSpeed = 500;
inline constexpr std::uint32_t kMinGameSpeed = 175;  // fastest, inclusive
inline constexpr std::uint32_t kMaxGameSpeed = 1279; // slowest, inclusive

// The options screen's clamp, comparing unsigned: above 1279 gives 1279, then below 175 gives
// 175 (so 0 becomes 175 and a negative number stored unsigned becomes 1279).
constexpr std::uint32_t ClampGameSpeed(std::uint32_t speed) {
    if (speed > kMaxGameSpeed) {
        speed = kMaxGameSpeed;
    }
    if (speed < kMinGameSpeed) {
        speed = kMinGameSpeed;
    }
    return speed;
}

// gameSpeed = 500, then the leading number of "speed.cfg" if there is one, brought into
// 175..1279 so that it can never divide by zero.
void ReadSpeedFile();

// Replaces "speed.cfg" with gameSpeed as "%d\n\n//Use a Number between 175 and 1279". The file is
// written whole or not at all; on any failure the old file stays and nothing is reported.
void WriteSpeedFile();

// highestLevel = 1, then the level stored in "levels\00.lvl" when its three copies agree and it
// lies in 1..70; a missing, short or altered file gives 1.
void ReadProgressFile();

// Replaces "levels\00.lvl" with the three encoded copies of highestLevel, whole or not at all; a
// missing "levels" folder or any other failure keeps the old file and reports nothing.
void WriteProgressFile();
