// Writes a level back out in the source format that levelc reads.
#pragma once

#include <string>

#include "game/puzzle/levels/level_source.h"

// The title (when there is one), the moves, the 12 board rows and the solution (when there is
// one), each on its own line, after the given comment lines (each written after "; ").
std::string WriteLevelSource(const LevelSource& level, const std::string& comment);
