// Formats a level source: comment, keys and board rows.
#include "game/puzzle/levels/level_source_writer.h"

#include <string_view>

#include "game/puzzle/levels/move_notation.h"

// Always writes a "moves:" line, so a level read without one (moves optional) comes back as
// "moves: 0"; title and solution lines are written only when non-empty.
std::string WriteLevelSource(const LevelSource& level, const std::string& comment) {
    std::string text;
    std::string_view rest = comment;
    // Each piece of the comment up to a '\n' becomes one "; " line: "a\n" gives only "; a" because
    // rest is then empty, while "a\n\nb" gives "; a", "; " and "; b".
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        text += "; " + std::string(rest.substr(0, end)) + "\n";
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    if (!level.title.empty()) {
        text += "title: " + level.title + "\n";
    }
    text += "moves: " + std::to_string(level.moves) + "\n";
    for (const std::string& row : level.Rows()) {
        text += row + "\n";
    }
    if (!level.solution.empty()) {
        text += "solution: " + FormatMoves(level.solution) + "\n";
    }
    return text;
}
