// Puts a level on the game's board, ready for the first pick.
#pragma once

#include <cstdint>

#include "game/puzzle/levels/level_source.h"

// Loads the level's playfield with the given moves allowed through the game's own loading path
// and readies phase 1. False only for a playfield that holds no known cell text.
bool StartLevel(const LevelSource& level, std::uint8_t moves);
