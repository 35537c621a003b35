// Lays out a level's bytes as the game's loader reads them.
#include "tools/levels/level_image.h"

#include <algorithm>

LevelImage MakeLevelImage(const LevelSource& level) {
    LevelImage image{};
    std::copy(level.cells.begin(), level.cells.end(), image.begin());
    image[kLevelFileBytes - 1] = static_cast<std::uint8_t>(level.moves);
    return image;
}
