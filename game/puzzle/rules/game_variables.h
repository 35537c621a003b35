// The game-wide plain variables: screen, input state, clocks, speed, levels and puzzle state.
// They live at the puzzle layer, the lowest that reads them, and the shell writes them.
#pragma once

#include <cstdint>

// Values of currentScreen and the argument of SwitchScreen.
enum class Screen : std::int32_t {
    Intro = 1,
    Menu = 2,
    InGame = 3,
    Options = 4,
    Outro = 5,
};

extern std::int32_t currentScreen; // a Screen value; 0 until the first SwitchScreen
extern bool escapePressed;
extern bool quitRequested;
extern bool appActive;
extern std::int32_t mouseX; // last WM_MOUSEMOVE position, 0..65535
extern std::int32_t mouseY;
extern std::int32_t mouseButtons;   // bit 0 left held, bit 1 right held
extern std::uint32_t lastTick;      // ms tick of the last frame, switch or restore
extern std::uint32_t screenElapsed; // ms since the current screen was entered
extern std::uint32_t gameSpeed;     // 175..1279, larger is slower
extern bool hintRequested;          // H pressed since the last in-game frame
// Levels are numbered kFirstLevel..kLastLevel, both included.
inline constexpr std::int32_t kFirstLevel = 1;
inline constexpr std::int32_t kLastLevel = 70;
extern std::int32_t highestLevel;
extern std::int32_t currentLevel;
extern std::int32_t puzzlePhase;

// The in-game screen's ten working slots; slot 0 is puzzleSelection.
inline constexpr int kPuzzleVarCount = 10;
extern std::int32_t puzzleVars[kPuzzleVarCount];
extern std::int32_t& puzzleSelection;
