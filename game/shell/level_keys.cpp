// TakeLevelKeys: each key action of the in-game screen done through the rules' own acts.
#include "game/shell/level_keys.h"

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/key_actions.h"

namespace {

void ClosePanel() {
    if (puzzlePhase == PhaseSolved) {
        CloseSolvedPanel();
    } else if (puzzlePhase == PhaseCustomRefused) {
        CloseRefusedPanel();
    } else {
        HintCancel();
    }
}

// UNDO, RESTART and MENU act from phase 1: a carried piece is put back first, and a panel that
// names UNDO and RESTART closes.
void LevelButton(void (*button)()) {
    PutBackCarriedPiece();
    if (HintPanelShown()) {
        HintCancel();
    }
    button();
}

void Act(KeyAction action) {
    switch (action) {
    case KeyAction::PreviousLevel:
        ChoosePreviousLevel();
        break;
    case KeyAction::NextLevel:
        ChooseNextLevel();
        break;
    case KeyAction::PlayLevel:
        PlayChosenLevel();
        break;
    case KeyAction::CursorUp:
        MoveKeyCursor(0, -1);
        break;
    case KeyAction::CursorDown:
        MoveKeyCursor(0, 1);
        break;
    case KeyAction::CursorLeft:
        MoveKeyCursor(-1, 0);
        break;
    case KeyAction::CursorRight:
        MoveKeyCursor(1, 0);
        break;
    case KeyAction::PickUp:
        PickUpAtKeyCursor();
        break;
    case KeyAction::GoalLeft:
        MoveKeyGoal(-1);
        break;
    case KeyAction::GoalRight:
        MoveKeyGoal(1);
        break;
    case KeyAction::Send:
        SendToKeyGoal();
        break;
    case KeyAction::PutBack:
        PutBackCarriedPiece();
        break;
    case KeyAction::Undo:
        LevelButton(UndoMove);
        break;
    case KeyAction::Restart:
        LevelButton(RestartLevel);
        break;
    case KeyAction::Menu:
        LevelButton(LeaveLevel);
        break;
    case KeyAction::Hint:
        hintRequested = true;
        break;
    case KeyAction::ClosePanel:
        ClosePanel();
        break;
    default:
        break;
    }
}

} // namespace

void TakeLevelKeys() {
    KeyCursorFrame();
    KeyAction action = KeyAction::None;
    // MENU ends the screen's keys: what follows it is not for this screen.
    while (puzzlePhase != PhaseLeave && TakeKeyAction(action)) {
        Act(action);
        KeyCursorFrame();
    }
}
