// Loads a level source onto the game's board through the headless driver's text boards.
#include "tools/solver/level_start.h"

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/play/headless_play.h"

bool StartLevel(const LevelSource& level, std::uint8_t moves) {
    const std::vector<std::string> rows = level.Rows();
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    return LoadBoardFromRows(views, moves);
}
