// Saves everything a played move touches and puts it back when it goes out of scope.
#pragma once

#include <cstdint>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/game_variables.h"

// The board, the puzzle phase and slots, the level numbers, the mouse state and gameSpeed: what
// PuzzleUpdate reads and writes, so a search or a look ahead leaves the game as it found it.
class GameStateGuard {
  public:
    GameStateGuard()
        : puzzle_(TakePuzzleSnapshot()), mouseX_(mouseX), mouseY_(mouseY),
          mouseButtons_(mouseButtons), gameSpeed_(gameSpeed) {}
    ~GameStateGuard() {
        RestorePuzzleSnapshot(puzzle_);
        mouseX = mouseX_;
        mouseY = mouseY_;
        mouseButtons = mouseButtons_;
        gameSpeed = gameSpeed_;
    }
    GameStateGuard(const GameStateGuard&) = delete;
    GameStateGuard& operator=(const GameStateGuard&) = delete;

  private:
    PuzzleSnapshot puzzle_;
    std::int32_t mouseX_;
    std::int32_t mouseY_;
    std::int32_t mouseButtons_;
    std::uint32_t gameSpeed_;
};
