// The rules every level must keep to be loaded and played as designed.
#pragma once

#include <vector>

#include "game/puzzle/levels/level_source.h"

inline constexpr int kMaxLevelPads = 10;
inline constexpr int kMaxLevelMoves = 255;

// Appends a diagnostic for each broken rule and returns true when there is none:
//  - moves allowed 1..255;
//  - at least one stone;
//  - at most ten pads;
//  - no piece (block or stone) over an empty cell, since the level does not settle at load;
//  - no two stones of one kind side by side or one above the other, since such a group would
//    not vanish until the first move has ended.
bool CheckLevelRules(const LevelSource& level, std::vector<LevelDiagnostic>& errors);
