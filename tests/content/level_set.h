// The game's level set as the content tests see it: where the sources are and how to read them.
#pragma once

#include <string>

#include "game/puzzle/levels/level_source.h"

inline constexpr int kLevelCount = 70;
// The first levels may allow a few more moves than the least that solves them.
inline constexpr int kGentleLevels = 20;
inline constexpr int kMaxSpareMoves = 2;

// "<source folder>/data/levels/NN.txt".
std::string LevelSourcePath(int level);
// Reads and checks a level's source; on failure problems holds the diagnostics, one a line.
bool ReadLevel(int level, LevelSource& source, std::string& problems);
// "01" .. "70": the test name of a level.
std::string LevelName(int level);
