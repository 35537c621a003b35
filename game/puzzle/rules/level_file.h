// Layout and naming of the level files "levels\NN.lvl": raw bytes, no header.
#pragma once

#include <cstdint>
#include <string>

// Offsets 0..143: the playfield row by row (row 1 first, columns 1..12 within a row);
// 144..171: unused; 172: moves allowed. Bytes past 172 are ignored; a byte missing at the end of
// a short file reads as 255.
inline constexpr int kLevelPlayfieldBytes = 144;
inline constexpr int kLevelUnusedBytes = 28;
inline constexpr int kLevelFileBytes = kLevelPlayfieldBytes + kLevelUnusedBytes + 1;

// "levels\%02d.lvl" filled with level (level 7 gives "levels\07.lvl"); any number, negative or
// past 70, is formed the same way.
std::string LevelFileName(std::int32_t level);
