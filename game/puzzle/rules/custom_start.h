// The start of a level from outside the set of 70 (a file, a code, a generated level), which
// Board::LoadLevel loads for the level number kCustomLevel.
#pragma once

#include <array>
#include <cstdint>

#include "game/puzzle/rules/board.h"

// currentLevel while a custom level is played: the number 0 names no level of the set (its file
// name is the progress file's), so the set's levels and the progress are never touched.
inline constexpr std::int32_t kCustomLevel = 0;

// From now on Board::LoadLevel(kCustomLevel) loads these cells (row by row, as in a level file)
// with these moves allowed.
void SetCustomStart(const std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize>& cells,
                    std::uint8_t moves);
// Board::LoadLevel(kCustomLevel) names the file again, as before any custom start.
void ClearCustomStart();
// The custom start when there is one, else nullptr.
struct CustomStart {
    std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> cells;
    std::uint8_t moves;
};
const CustomStart* ActiveCustomStart();
