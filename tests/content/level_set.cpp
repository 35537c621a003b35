// Locates and reads the level sources for the content tests.
#include "tests/content/level_set.h"

#include <cstdio>
#include <vector>

#include "game/puzzle/levels/level_source_file.h"

// The buffer holds up to seven characters and the terminator. "%02d" pads to two digits, so 7
// gives "07" and 70 stays "70".
std::string LevelName(int level) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d", level);
    return name;
}

std::string LevelSourcePath(int level) {
    return std::string(PLONKA_LEVEL_SOURCE_DIR) + "/" + LevelName(level) + ".txt";
}

// Returns the reader's verdict unchanged. Each diagnostic is formatted with the path and appended
// on its own line, even when the read succeeds with warnings in errors.
bool ReadLevel(int level, LevelSource& source, std::string& problems) {
    std::vector<LevelDiagnostic> errors;
    const std::string path = LevelSourcePath(level);
    const bool good = ReadLevelSourceFile(path, source, errors);
    for (const LevelDiagnostic& error : errors) {
        problems += FormatDiagnostic(path, error) + "\n";
    }
    return good;
}
