// The bytes of a compiled level file: the playfield row by row, the unused bytes, the moves.
#pragma once

#include <array>
#include <cstdint>

#include "game/puzzle/levels/level_source.h"
#include "game/puzzle/rules/level_file.h"

using LevelImage = std::array<std::uint8_t, kLevelFileBytes>;

// 144 cell bytes, 28 zero bytes and the moves allowed: exactly 173 bytes.
LevelImage MakeLevelImage(const LevelSource& level);
