// The game-wide plain variables. All start at zero before the program entry runs.
#include "game/puzzle/rules/game_variables.h"

std::int32_t currentScreen = 0;
bool escapePressed = false;
bool quitRequested = false;
bool appActive = false;
std::int32_t mouseX = 0;
std::int32_t mouseY = 0;
std::int32_t mouseButtons = 0;
std::uint32_t lastTick = 0;
std::uint32_t screenElapsed = 0;
std::uint32_t gameSpeed = 0;
bool hintRequested = false;
std::int32_t highestLevel = 0;
std::int32_t currentLevel = 0;
std::int32_t puzzlePhase = 0;
std::int32_t puzzleVars[kPuzzleVarCount] = {};
std::int32_t& puzzleSelection = puzzleVars[0];
