// What the player asked to play instead of the set: a level file or code, a generated level from
// a seed, or the level of the day; read and judged before any window opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/generator/level_generator.h"

enum class LevelRequestKind { None, Level, Random, Daily };

// The same request serves the command line (--level, --random, --daily) and a page's address
// (?level=CODE, ?random=SEED, ?daily).
struct LevelRequest {
    LevelRequestKind kind = LevelRequestKind::None;
    std::string level;                  // Level: a file's path or a level code
    std::optional<std::uint32_t> seed;  // Random: the seed; none for a seed from the clock
    int least = kDefaultGeneratedLeast; // Random: the least of each level
};

// Turns the request into the level to play. For a level, the text names a file when something of
// that name exists, or when it cannot be a code (it holds a '/', more than one '.' or a character
// outside the code's alphabet) or ends in ".txt" or ".lvl" (any case); otherwise it is a level
// code. A file ending in ".lvl" is read as a compiled level (173 bytes; moves 0 for none stated),
// any other as a level source (its "moves:" line may be left out); each level must keep the rules
// of the set's levels (level_rules.h). On a fault returns false with one line per problem:
// "PATH: cannot read: REASON" (strerror's text) for a file that cannot be read,
// "PATH:LINE:COLUMN: reason" for a faulty file (a compiled level's column is the byte's offset
// + 1), "level code:POSITION: reason" for a code; PATH is shown as ShownName shows it.
// A level code's title goes to title, when one is given (it is emptied for anything else).
bool ResolveLevelRequest(const LevelRequest& request, CustomLevel& level, std::string& faults,
                         std::string* title = nullptr);

// A name or argument as it may be written to a terminal: printable ASCII and valid UTF-8
// characters as they are; control characters (C0, DEL, C1) and bytes that begin no valid UTF-8
// character as \xHH.
std::string ShownName(std::string_view text);
