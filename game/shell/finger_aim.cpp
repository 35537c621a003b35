// The finger's aim on the in-game screen: the carried stone centred above the finger.
#include "game/shell/finger_aim.h"

#include <algorithm>

#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"

namespace {

constexpr std::int32_t kPictureWidth = 1024;
constexpr std::int32_t kPictureHeight = 768;
// The carried stone's bottom edge lies this far above the finger, clear of its tip.
constexpr std::int32_t kAboveFinger = kCellSize / 2;

struct Pointer {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool finger = false;
};

Pointer pointer;

} // namespace

void NotePointer(std::int32_t x, std::int32_t y, bool finger) {
    pointer = Pointer{x, y, finger};
}

void AimPointer() {
    if (!pointer.finger) {
        return;
    }
    mouseX = pointer.x;
    mouseY = pointer.y;
    // Off the picture the position stays as it is: a press there neither sends nor puts back.
    if (puzzlePhase != PhaseCarry || pointer.x >= kPictureWidth || pointer.y >= kPictureHeight) {
        return;
    }
    mouseX = std::max(0, pointer.x - kCellSize / 2);
    mouseY = std::max(0, pointer.y - kAboveFinger - kCellSize);
}
