// PuzzleUpdate: the phases of the in-game screen, from the level chooser to a solved level.
#include "game/puzzle/rules/puzzle_update.h"

#include <cstdint>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/custom_start.h"
#include "game/puzzle/rules/key_cursor.h"

namespace {

// The game's picture, 1024 x 768, in the mouse's coordinates.
constexpr HitBox kPictureHit{0, 0, 1023, 767};

// Timer units gained in one frame: elapsed * 20000 / gameSpeed in unsigned 32-bit. A speed of 0
// (never set) counts as the default, so the division is always defined.
std::uint32_t TimerAdvance(std::int32_t elapsed) {
    const std::uint32_t speed = gameSpeed != 0 ? gameSpeed : 500u;
    return static_cast<std::uint32_t>(elapsed) * 20000u / speed;
}

// Adds a frame's advance to a timer slot with the unsigned wrap-around of the original sums.
void AdvanceTimer(std::int32_t& timer, std::int32_t elapsed) {
    timer = static_cast<std::int32_t>(static_cast<std::uint32_t>(timer) + TimerAdvance(elapsed));
}

std::uint8_t& CellOf(std::int32_t column, std::int32_t row) {
    return board.cells[column][row];
}

void StartMovement(std::int32_t column, std::int32_t row, std::int32_t isPlayerMove) {
    movingStone = CellOf(column, row);
    stepTimer = kStepStart;
    playerMove = isPlayerMove;
    moveDirection = DirNone;
    puzzlePhase = PhaseMove;
}

void UpdatePick() {
    puzzleSelection = -1;
    selectedRow = -1;
    if (kBoardHit.Contains(mouseX, mouseY)) {
        puzzleSelection = CellOfPixel(mouseX);
        selectedRow = CellOfPixel(mouseY);
    }
    if (kRestartHit.Contains(mouseX, mouseY)) {
        puzzleSelection = ButtonRestart;
    }
    if (kUndoHit.Contains(mouseX, mouseY)) {
        puzzleSelection = ButtonUndo;
    }
    if (kMenuHit.Contains(mouseX, mouseY)) {
        puzzleSelection = ButtonMenu;
    }
    if (mouseButtons == 1) {
        if (puzzleSelection == ButtonRestart) {
            RestartLevel();
        }
        if (puzzleSelection == ButtonUndo) {
            UndoMove();
        }
        if (puzzleSelection == ButtonMenu) {
            LeaveLevel();
        }
        if (selectedRow != -1) {
            PickUpPiece(puzzleSelection, selectedRow);
        }
        mouseButtons = 0;
    }
    if (mouseButtons == 2) {
        board.RestoreBackup();
        mouseButtons = 0;
    }
}

void UpdateCarry() {
    // Over the bars around the picture the hosts report positions beyond it (one before it wraps
    // to 0x8000..0xFFFF): a press there neither sends nor puts back the piece. It is consumed, so
    // that the button held on over the picture, and its release, do nothing either.
    if (mouseButtons != 0 && !kPictureHit.Contains(mouseX, mouseY)) {
        mouseButtons = 0;
        return;
    }
    if (mouseButtons == 2) {
        PutBackCarriedPiece();
        mouseButtons = 0;
        return;
    }
    // While the keys aim, the goal is theirs; the mouse takes it back by moving.
    const std::int32_t goalColumn = CarryGoalColumn();
    board.FindRestingPlace(puzzleSelection, selectedRow, goalColumn, targetColumn, targetRow);
    if (mouseButtons != 1) {
        return;
    }
    SendCarriedPiece(goalColumn);
    mouseButtons = 0;
}

// The player's piece arrived on (targetColumn, targetRow): if that is a pad's place, beam it to
// the next pad (in loading order, wrapping) whose place is empty.
void BeamFromPad() {
    for (int k = board.padCount - 1; k >= 0 && puzzlePhase == PhaseSettle; --k) {
        const BoardPad source = board.pads[k];
        if (source.column != targetColumn || source.row != targetRow) {
            continue;
        }
        puzzleSelection = source.column;
        selectedRow = source.row;
        int j = (k + 1) % board.padCount;
        while (j != k && CellOf(board.pads[j].column, board.pads[j].row) != CellEmpty) {
            j = (j + 1) % board.padCount;
        }
        targetColumn = board.pads[j].column;
        targetRow = board.pads[j].row;
        stepTimer = 0;
        if (j != k) {
            puzzlePhase = PhaseBeam;
        }
    }
}

void UpdateMove(std::int32_t elapsed) {
    AdvanceTimer(stepTimer, elapsed);
    if (stepTimer >= kStepUnits) {
        stepTimer -= kStepUnits;
        if (stepTimer > kStepCarryCap) {
            stepTimer = kStepCarryCap;
        }
        std::int32_t nx = 0;
        std::int32_t ny = 0;
        board.StepToward(puzzleSelection, selectedRow, targetColumn, nx, ny);
        CellOf(puzzleSelection, selectedRow) = CellEmpty;
        if (nx == puzzleSelection && ny == selectedRow) {
            CellOf(nx, ny) = static_cast<std::uint8_t>(movingStone);
            stepTimer = -1;
        } else {
            if (nx == puzzleSelection + 1) {
                moveDirection = DirRight;
            } else if (nx == puzzleSelection - 1) {
                moveDirection = DirLeft;
            } else {
                moveDirection = DirDown;
            }
            puzzleSelection = nx;
            selectedRow = ny;
        }
    }
    if (stepTimer == -1) {
        puzzlePhase = PhaseSettle;
        if (playerMove == 1) {
            --board.moves;
            BeamFromPad();
        }
    }
}

void UpdateSettle() {
    puzzlePhase = PhaseMatch;
    for (std::int32_t y = 1; y <= kPlayfieldSize; ++y) {
        for (std::int32_t x = 1; x <= kPlayfieldSize; ++x) {
            // With its own column as the goal a piece can only fall, so its resting place lies
            // in another row exactly when the cell below it is empty.
            if (!IsMovable(CellOf(x, y)) || CellOf(x, y + 1) != CellEmpty) {
                continue;
            }
            puzzleSelection = x;
            selectedRow = y;
            board.FindRestingPlace(x, y, x, targetColumn, targetRow);
            StartMovement(x, y, 0);
            return;
        }
    }
}

// The size of the group seen from (x, y): the cell with those of its neighbours below, right
// and left that hold the same matchable value (0 for a cell that is not matchable).
int GroupSize(std::int32_t x, std::int32_t y) {
    const std::uint8_t value = CellOf(x, y);
    if (!IsMatchable(value)) {
        return 0;
    }
    return 1 + (CellOf(x, y + 1) == value ? 1 : 0) + (CellOf(x + 1, y) == value ? 1 : 0) +
           (CellOf(x - 1, y) == value ? 1 : 0);
}

// The cells of the group seen from (x, y), in the order cell, below, right, left.
void StoreGroup(std::int32_t x, std::int32_t y) {
    const std::uint8_t value = CellOf(x, y);
    const std::int32_t offsets[kMaxMatchCells][2] = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}};
    int size = 0;
    for (const auto& offset : offsets) {
        const std::int32_t cx = x + offset[0];
        const std::int32_t cy = y + offset[1];
        if (CellOf(cx, cy) == value) {
            MatchCellColumn(size) = cx;
            MatchCellRow(size) = cy;
            ++size;
        }
    }
    matchCount = size;
}

// One scan in reading order finds the first group of three and the first group of two. Without a
// three, the pair seen from (12, 12), where the scan ends, comes before any other pair.
void UpdateMatch() {
    puzzleSelection = -1;
    puzzlePhase = PhasePick;
    if (board.stones == 0) {
        puzzlePhase = PhaseSolved;
    }
    std::int32_t pairX = 0;
    std::int32_t pairY = 0;
    for (std::int32_t y = 1; y <= kPlayfieldSize; ++y) {
        for (std::int32_t x = 1; x <= kPlayfieldSize; ++x) {
            const int size = GroupSize(x, y);
            if (size == 3) {
                StoreGroup(x, y);
                deleteTimer = 0;
                puzzlePhase = PhaseDelete;
                return;
            }
            if (size == 2 && (pairX == 0 || (x == kPlayfieldSize && y == kPlayfieldSize))) {
                pairX = x;
                pairY = y;
            }
        }
    }
    if (pairX == 0) {
        return;
    }
    StoreGroup(pairX, pairY);
    deleteTimer = 0;
    puzzlePhase = PhaseDelete;
}

void UpdateDelete(std::int32_t elapsed) {
    AdvanceTimer(deleteTimer, elapsed);
    if (deleteTimer < kVanishUnits) {
        return;
    }
    for (int i = 0; i < matchCount; ++i) {
        std::uint8_t& cell = CellOf(MatchCellColumn(i), MatchCellRow(i));
        // Only cells that were counted as stones leave the count, so it never wraps.
        if (CountsAsStone(cell) && board.stones > 0) {
            --board.stones;
        }
        cell = CellEmpty;
    }
    puzzlePhase = PhaseSettle;
}

void UpdateBeam(std::int32_t elapsed) {
    if (stepTimer == 0) {
        CellOf(targetColumn, targetRow) = static_cast<std::uint8_t>(movingStone);
    }
    AdvanceTimer(stepTimer, elapsed);
    if (stepTimer >= kVanishUnits) {
        CellOf(puzzleSelection, selectedRow) = CellEmpty;
        CellOf(targetColumn, targetRow) = static_cast<std::uint8_t>(movingStone);
        puzzlePhase = PhaseSettle;
    }
}

void UpdateChooseLevel() {
    puzzleSelection = -1;
    for (std::int32_t i = 0; i < 3; ++i) {
        if (ChooserHit(i).Contains(mouseX, mouseY)) {
            puzzleSelection = i;
        }
    }
    if ((mouseButtons & 1) == 0) {
        return;
    }
    if (puzzleSelection == ChooserPrevious) {
        ChoosePreviousLevel();
        mouseButtons = 0;
    } else if (puzzleSelection == ChooserPlay) {
        PlayChosenLevel();
        mouseButtons = 0;
    } else if (puzzleSelection == ChooserNext) {
        ChooseNextLevel();
        mouseButtons = 0;
    }
}

void UpdateSolved() {
    if (mouseButtons != 1) {
        return;
    }
    CloseSolvedPanel();
    mouseButtons = 0;
}

} // namespace

void PuzzleUpdate(std::int32_t elapsed) {
    switch (puzzlePhase) {
    case PhasePick:
        UpdatePick();
        break;
    case PhaseCarry:
        UpdateCarry();
        break;
    case PhaseMove:
        UpdateMove(elapsed);
        break;
    case PhaseSettle:
        UpdateSettle();
        break;
    case PhaseMatch:
        UpdateMatch();
        break;
    case PhaseDelete:
        UpdateDelete(elapsed);
        break;
    case PhaseBeam:
        UpdateBeam(elapsed);
        break;
    case PhaseChooseLevel:
        UpdateChooseLevel();
        break;
    case PhaseSolved:
        UpdateSolved();
        break;
    default:
        break;
    }
}

bool PickUpPiece(std::int32_t column, std::int32_t row) {
    if (puzzlePhase != PhasePick || board.moves == 0 || !IsMovable(board.CellAt(column, row))) {
        return false;
    }
    puzzleSelection = column;
    selectedRow = row;
    targetColumn = -1;
    targetRow = -1;
    // A pick is aimed by the mouse (the headless player's too) until a key aims it.
    keyCursor.goal = column;
    keyCursor.aiming = false;
    puzzlePhase = PhaseCarry;
    return true;
}

void SendCarriedPiece(std::int32_t goalColumn) {
    if (puzzlePhase != PhaseCarry) {
        return;
    }
    board.FindRestingPlace(puzzleSelection, selectedRow, goalColumn, targetColumn, targetRow);
    board.Backup();
    StartMovement(puzzleSelection, selectedRow, 1);
    if (targetColumn == puzzleSelection && CellOf(puzzleSelection, selectedRow + 1) != CellPad) {
        puzzleSelection = -1;
        puzzlePhase = PhasePick;
    }
}

void PutBackCarriedPiece() {
    if (puzzlePhase != PhaseCarry) {
        return;
    }
    puzzleSelection = -1;
    puzzlePhase = PhasePick;
}

void UndoMove() {
    board.RestoreBackup();
}

void RestartLevel() {
    board.LoadLevel(currentLevel);
    PlaceKeyCursorOnFirstPiece();
}

void LeaveLevel() {
    puzzlePhase = PhaseLeave;
}

// The comparisons are written so that no level number, however damaged, can overflow.
void ChoosePreviousLevel() {
    currentLevel = currentLevel <= 1 ? highestLevel : currentLevel - 1;
    board.LoadLevel(currentLevel);
}

void ChooseNextLevel() {
    currentLevel = currentLevel >= highestLevel ? 1 : currentLevel + 1;
    board.LoadLevel(currentLevel);
}

void PlayChosenLevel() {
    puzzleSelection = -1;
    puzzlePhase = PhasePick;
}

void CloseSolvedPanel() {
    if (puzzlePhase != PhaseSolved) {
        return;
    }
    if (currentLevel == kCustomLevel) {
        puzzlePhase = PhaseCustomNext;
        return;
    }
    currentLevel = currentLevel >= kLastLevel ? 1 : currentLevel + 1;
    if (currentLevel > highestLevel) {
        highestLevel = currentLevel;
    }
    board.LoadLevel(currentLevel);
    puzzleSelection = -1;
    puzzlePhase = PhasePick;
}
