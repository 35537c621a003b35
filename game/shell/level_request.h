// What the player asked to play instead of the set: a level file or code, a generated level from
// a seed, or the level of the day; read and judged before any window opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/puzzle/custom_level.h"
#include "game/puzzle/level_generator.h"

enum class LevelRequestKind { None, Level, Random, Daily };

// The same request serves the command line (--level, --random, --daily) and a page's address
// (?level=CODE, ?random=SEED, ?daily).
struct LevelRequest {
    LevelRequestKind kind = LevelRequestKind::None;
    std::string level;                  // Level: a file's path or a level code
    std::optional<std::uint32_t> seed;  // Random: the seed; none for a seed from the clock
    int least = kDefaultGeneratedLeast; // Random: the least of each level
};

// Turns the request into the level to play. For a level: an existing file ending in ".lvl" is
// read as a compiled level (173 bytes; moves 0 for none stated), any other existing file as a
// level source (its "moves:" line may be left out), and a text that is no file but made of code
// characters as a level code; each must keep the rules of the set's levels (level_rules.h). On a
// fault returns false with one line per problem: "PATH:LINE:COLUMN: reason" for a file (a
// compiled level's column is the byte's offset + 1), "level code:POSITION: reason" for a code.
bool ResolveLevelRequest(const LevelRequest& request, CustomLevel& level, std::string& faults);
