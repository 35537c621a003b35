// In-game screen drawing: the board at 60-pixel cells, the HUD, and what each phase adds.
#include "game/shell/puzzle_draw.h"

#include <cstdint>
#include <cstdio>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/custom_start.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/box_panel.h"
#include "game/shell/custom_level_draw.h"
#include "game/shell/draw_flags.h"
#include "game/shell/objects.h"

namespace {

// The frames of a vanishing and of a beam run from 0 to 14 over 18000 timer units.
constexpr std::int32_t kAnimationUnitsPerFrame = 1200;

void DrawSprite(XSprite& sprite, std::int32_t x, std::int32_t y, std::int32_t frame) {
    sprite.x = x;
    sprite.y = y;
    sprite.frame = frame;
    sprite.Draw(&display, kDrawKeyed);
}

void DrawAtCell(XSprite& sprite, std::int32_t column, std::int32_t row, std::int32_t frame) {
    DrawSprite(sprite, CellLeft(column), CellTop(row), frame);
}

// The pointer keeps whatever frame its slot holds; its top-left corner is the mouse point. It
// hides while keys are in use.
void DrawPointer(XSprite& sprite) {
    if (!keyCursor.shown) {
        DrawSprite(sprite, mouseX, mouseY, sprite.frame);
    }
}

// Numbers show with at least two digits.
void DrawNumber(std::int32_t x, std::int32_t y, std::int32_t value) {
    char text[256];
    std::snprintf(text, sizeof text, "%02d", value);
    font.DrawText(&display, x, y, text, kDrawKeyed);
}

void DrawLabel(std::int32_t x, std::int32_t y, const char* text) {
    font.DrawText(&display, x, y, text, kDrawKeyed);
}

void DrawBoard() {
    for (std::int32_t x = 1; x <= kPlayfieldSize; ++x) {
        for (std::int32_t y = 1; y <= kPlayfieldSize; ++y) {
            const std::uint8_t value = board.cells[x][y];
            if (value != CellEmpty) {
                DrawAtCell(sprStones, x, y, value);
            }
        }
    }
}

void DrawCounters() {
    if (currentLevel == kCustomLevel) {
        DrawCustomLevelCounter();
    } else {
        DrawLabel(818, 257, "LEVEL");
        DrawNumber(866, 297, currentLevel);
    }
    DrawLabel(813, 387, "MOVES");
    DrawNumber(866, 427, board.moves);
    DrawLabel(807, 517, "STONES");
    DrawNumber(866, 557, board.stones);
}

void DrawRestartButton(std::int32_t frame) {
    DrawSprite(sprGameButton2, kRestartHit.left - 1, kRestartHit.top - 1, frame);
}
void DrawUndoButton(std::int32_t frame) {
    DrawSprite(sprGameButton1, kUndoHit.left - 1, kUndoHit.top - 1, frame);
}
void DrawMenuButton(std::int32_t frame) {
    DrawSprite(sprGameButton1, kMenuHit.left - 1, kMenuHit.top - 1, frame);
}

// Frames of sprHollowGreen: the carried piece's resting place, the hint's marks and the keys'
// cell cursor.
constexpr std::int32_t kRestingMark = 0;
constexpr std::int32_t kHintMark = 1;
constexpr std::int32_t kKeyCursorMark = 2;

// The keys' cursor lies over the board's pieces, on its cell, while keys are in use.
void DrawKeyCursor() {
    if (keyCursor.shown) {
        DrawAtCell(sprHollowGreen, keyCursor.column, keyCursor.row, kKeyCursorMark);
    }
}

// The hint's marks lie under the board's pieces, so the hinted piece keeps its outline; they stay
// while the hinted piece is carried.
void DrawHintMarks() {
    if (CurrentHintState() != HintState::Shown) {
        return;
    }
    const HintMove& shown = ShownHint();
    DrawAtCell(sprHollowGreen, shown.move.column, shown.move.row, kHintMark);
    DrawAtCell(sprHollowGreen, shown.restColumn, shown.restRow, kHintMark);
}

// The hint's panels: no solution within the moves left, or none found within the budget; and,
// unasked, no moves left after a move.
void DrawHintPanel(HintState state) {
    if (state == HintState::NoWay || state == HintState::NoMoves) {
        DrawBoxPanel(192, 230, 20, 9);
        if (state == HintState::NoWay) {
            DrawLabel(368, 328, "NO WAY LEFT.");
        } else {
            DrawLabel(350, 328, "NO MOVES LEFT.");
        }
        DrawLabel(260, 388, "PRESS UNDO OR RESTART.");
    } else if (state == HintState::NoTime) {
        DrawBoxPanel(192, 294, 20, 5);
        DrawLabel(260, 358, "NO HINT FOUND IN TIME.");
    }
}

void DrawPick() {
    if (puzzleSelection == ButtonRestart) {
        DrawRestartButton(1);
    } else if (puzzleSelection == ButtonUndo) {
        DrawUndoButton(1);
    } else if (puzzleSelection == ButtonMenu) {
        DrawMenuButton(3);
    }
    DrawKeyCursor();
    const HintState hint = CurrentHintState();
    DrawHintPanel(hint);
    DrawPointer(hint == HintState::Searching ? sprWait : sprCursor);
}

// The held piece follows the mouse and is itself the pointer; the marker shows where it would
// come to rest (off screen at (-96, -96) before the first update has placed it). Aimed by keys,
// the piece is held in its own row over the goal column, framed by the keys' cursor.
void DrawCarry() {
    const std::uint8_t piece = board.CellAt(puzzleSelection, selectedRow);
    if (keyCursor.aiming) {
        DrawAtCell(sprStones, keyCursor.goal, selectedRow, piece);
        DrawAtCell(sprHollowGreen, keyCursor.goal, selectedRow, kKeyCursorMark);
    } else {
        DrawSprite(sprStones, mouseX, mouseY, piece);
    }
    DrawAtCell(sprHollowGreen, targetColumn, targetRow, kRestingMark);
}

// The moving piece is drawn on its cell pushed back along its last step, gliding 60 pixels per
// 6000 timer units.
void DrawMove() {
    const std::int32_t glide = stepTimer / 100;
    std::int32_t x = CellLeft(puzzleSelection);
    std::int32_t y = CellTop(selectedRow);
    if (moveDirection == DirRight) {
        x += glide - 60;
    } else if (moveDirection == DirLeft) {
        x += 60 - glide;
    } else if (moveDirection == DirDown) {
        y += glide - 60;
    }
    DrawSprite(sprStones, x, y, movingStone);
    DrawKeyCursor();
    DrawPointer(sprWait);
}

void DrawDelete() {
    // matchCount is never above four cells; a larger value must not read past puzzleVars.
    const std::int32_t count = matchCount < kMaxMatchCells ? matchCount : kMaxMatchCells;
    const std::int32_t frame = deleteTimer / kAnimationUnitsPerFrame;
    for (int i = 0; i < count; ++i) {
        DrawAtCell(sprDelete, MatchCellColumn(i), MatchCellRow(i), frame);
    }
    DrawKeyCursor();
    DrawPointer(sprWait);
}

void DrawBeam() {
    const std::int32_t frame = stepTimer / kAnimationUnitsPerFrame;
    DrawAtCell(sprBeamOut, puzzleSelection, selectedRow, frame);
    DrawAtCell(sprBeamIn, targetColumn, targetRow, frame);
    DrawKeyCursor();
    DrawPointer(sprWait);
}

void DrawChooser() {
    DrawBoxPanel(288, 272, 14, 7);
    DrawLabel(344, 310, "CHOOSE A LEVEL");
    DrawNumber(494, 350, currentLevel);
    for (std::int32_t i = 0; i < 3; ++i) {
        DrawSprite(sprLevelButtons, kChooserLeft + kChooserPitch * i, kChooserTop,
                   2 * i + (puzzleSelection == i ? 1 : 0));
    }
    DrawPointer(sprCursor);
}

void DrawSolved() {
    if (currentLevel == kCustomLevel) {
        DrawCustomSolvedPanel();
    } else if (currentLevel == kLastLevel) {
        DrawBoxPanel(192, 230, 20, 9);
        DrawLabel(370, 328, "EXCELLENT !!!");
        DrawLabel(260, 388, "YOU SOLVED ALL LEVELS.");
    } else {
        DrawBoxPanel(288, 294, 14, 5);
        DrawLabel(360, 358, "LEVEL SOLVED!");
    }
    DrawPointer(sprCursor);
}

} // namespace

void PuzzleDraw() {
    background.Blit(&display, 0, 0, nullptr, kDrawOpaque);
    DrawHintMarks();
    DrawBoard();
    DrawCounters();
    DrawRestartButton(0);
    DrawUndoButton(0);
    DrawMenuButton(2);
    switch (puzzlePhase) {
    case PhasePick:
        DrawPick();
        break;
    case PhaseCarry:
        DrawCarry();
        break;
    case PhaseMove:
        DrawMove();
        break;
    case PhaseSettle:
    case PhaseMatch:
        DrawKeyCursor();
        DrawPointer(sprWait);
        break;
    case PhaseDelete:
        DrawDelete();
        break;
    case PhaseBeam:
        DrawBeam();
        break;
    case PhaseChooseLevel:
        DrawChooser();
        break;
    case PhaseSolved:
        DrawSolved();
        break;
    case PhaseCustomSearch:
        DrawCustomSearchPanel();
        DrawPointer(sprWait);
        break;
    case PhaseCustomRefused:
        DrawCustomRefusedPanel();
        DrawPointer(sprCursor);
        break;
    default:
        break;
    }
}
