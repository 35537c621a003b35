// The finger's aim: a carried stone goes to the column under a finger, the mouse keeps its rule.
#include <gtest/gtest.h>

#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/finger_aim.h"

namespace {

struct AimCase {
    const char* name;
    std::int32_t phase;
    std::int32_t x;
    std::int32_t y;
    bool finger;
    std::int32_t mouseX; // as the frame sees it
    std::int32_t mouseY;
};

TEST(FingerAimTest, ACarriedStoneGoesToTheColumnUnderTheFinger) {
    const std::int32_t rightOfCentre = CellCentreX(8) + 20;
    const AimCase cases[] = {
        // The stone centred on the finger's column, its bottom 30 pixels above the finger.
        {"finger carrying", PhaseCarry, rightOfCentre, 534, true, rightOfCentre - 30, 444},
        // Near the picture's top-left corner the stone stays on the picture.
        {"finger at the corner", PhaseCarry, 10, 20, true, 0, 0},
        // Off the picture (the bars, packed past 0..1023) a press neither sends nor puts back.
        {"finger off the picture", PhaseCarry, 65530, 534, true, 65530, 534},
        {"finger picking", PhasePick, rightOfCentre, 534, true, rightOfCentre, 534},
        {"mouse carrying", PhaseCarry, rightOfCentre, 534, false, 111, 222},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        puzzlePhase = c.phase;
        mouseX = 111;
        mouseY = 222;
        NotePointer(c.x, c.y, c.finger);
        AimPointer();
        EXPECT_EQ(mouseX, c.mouseX);
        EXPECT_EQ(mouseY, c.mouseY);
    }
    NotePointer(rightOfCentre, 534, true);
    puzzlePhase = PhaseCarry;
    AimPointer();
    EXPECT_EQ(GoalColumnAt(mouseX), 8);
    NotePointer(0, 0, false);
}

} // namespace
