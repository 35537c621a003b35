// Playing a level from outside the set: a given level (a file or a code), proven first when it
// states no moves, or a run of generated levels from a seed; the phases around the play.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/puzzle/rules/level_code.h"

enum class CustomLevelKind {
    None,      // the set's levels, as always
    Given,     // one level; solved, the next click goes to the menu
    Generated, // generated levels from a seed; solved, the next click brings the next seed's
               // (the daily level's leads to the menu)
};

struct CustomLevel {
    CustomLevelKind kind = CustomLevelKind::None;
    std::array<std::uint8_t, kCodeCells> cells{}; // Given: row by row, as in a level file
    std::uint8_t moves = 0;                       // Given: 0 to have the least proven first
    std::uint32_t seed = 0;                       // Generated: the first level's seed
    int least = 0;                                // Generated: the least of every level
    bool daily = false;                           // Generated: the level of the day
};

// Moves one proof may play before a level is refused (as the hint's budget), and its longest
// solution looked for.
inline constexpr std::uint64_t kProofNodeBudget = 6000000;
inline constexpr int kProofMaxDepth = 255;

// Chooses what the in-game screen plays until EndCustomLevel; None ends it too.
void SelectCustomLevel(const CustomLevel& level);
bool CustomLevelSelected();
const CustomLevel& SelectedCustomLevel();

// On entering the in-game screen with a custom level selected: currentLevel becomes
// kCustomLevel and the level is loaded for play (phase 1), or its search starts
// (PhaseCustomSearch) when its least is to be proven or it is to be generated.
void EnterCustomLevel();
// On leaving the in-game screen: the search stops, the custom start is cleared and the
// selection ends, so the menu leads to the set's levels again.
void EndCustomLevel();

// Once per in-game frame, before the screen is drawn. In PhaseCustomSearch runs one slice of the
// search (stopping early after kHintSliceMicroseconds, as the hint does): a proven or generated
// level is loaded for play, a level without a solution within the budget goes to
// PhaseCustomRefused; Escape cancels the search and leaves for the menu. In PhaseCustomRefused a
// click leaves for the menu. In PhaseCustomNext a given level and the daily level leave for the
// menu, and any other generated one starts the next seed's search.
void CustomLevelFrame();
// The click that closes the refused panel (PhaseCustomRefused): leaves for the menu.
void CloseRefusedPanel();

// What the screen shows of a custom level.
struct CustomLevelView {
    bool generating = false; // the search makes a level (else it proves a given one)
    std::uint32_t seed = 0;  // the seed of the generated level on the board or in the making
    int depthCleared = 0;    // proof: no solution has this many moves or fewer
    int progress = 0;        // generation: percent of the way
    int candidates = 0;      // generation: boards tried
    bool exceeded = false;   // refused: the budget ran out (else there is no solution)
};
CustomLevelView CurrentCustomLevelView();

// The seed of the daily level for a UTC date: YYYYMMDD as a number.
std::uint32_t DailySeed(int year, int month, int day);
// The least of the daily level.
inline constexpr int kDailyLeast = 8;
