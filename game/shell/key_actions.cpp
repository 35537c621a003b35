// The keys' table: key or gamepad button to command, command to action per context; the queue.
#include "game/shell/key_actions.h"

#include <array>
#include <cstddef>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/puzzle_update.h"

namespace {

KeyAction IntroAction(KeyCommand command) {
    // Enter, Space and gamepad A (Confirm) and Escape and gamepad B (Back) all skip; every other
    // command gives None.
    return command == KeyCommand::Confirm || command == KeyCommand::Back ? KeyAction::SkipIntro
                                                                         : KeyAction::None;
}

KeyAction MenuAction(KeyCommand command) {
    // Up and Left both step back, and Down and Right both step on. Back and every command not
    // listed give None.
    switch (command) {
    case KeyCommand::Up:
    case KeyCommand::Left:
        return KeyAction::HighlightPrevious;
    case KeyCommand::Down:
    case KeyCommand::Right:
        return KeyAction::HighlightNext;
    case KeyCommand::Confirm:
        return KeyAction::PressHighlighted;
    default:
        return KeyAction::None;
    }
}

KeyAction ChooserAction(KeyCommand command) {
    // Only Menu leaves the chooser; Back gives None here.
    switch (command) {
    case KeyCommand::Left:
        return KeyAction::PreviousLevel;
    case KeyCommand::Right:
        return KeyAction::NextLevel;
    case KeyCommand::Confirm:
        return KeyAction::PlayLevel;
    case KeyCommand::Menu:
        return KeyAction::Menu;
    default:
        return KeyAction::None;
    }
}

KeyAction CursorAction(KeyCommand command) {
    // This mapping serves both the level contexts and Busy, so the cursor can move while pieces
    // are still moving.
    switch (command) {
    case KeyCommand::Up:
        return KeyAction::CursorUp;
    case KeyCommand::Down:
        return KeyAction::CursorDown;
    case KeyCommand::Left:
        return KeyAction::CursorLeft;
    case KeyCommand::Right:
        return KeyAction::CursorRight;
    default:
        return KeyAction::None;
    }
}

// The level's buttons and the hint, as in phase 1.
KeyAction LevelButtonAction(KeyCommand command) {
    // Any other command falls through to CursorAction, so arrows move the cursor. Confirm and Back
    // come out as None here; the callers give Confirm its meaning first.
    switch (command) {
    case KeyCommand::Undo:
        return KeyAction::Undo;
    case KeyCommand::Restart:
        return KeyAction::Restart;
    case KeyCommand::Menu:
        return KeyAction::Menu;
    case KeyCommand::Hint:
        return KeyAction::Hint;
    default:
        return CursorAction(command);
    }
}

KeyAction LevelAction(KeyCommand command) {
    // For example, Back in this context reaches CursorAction and gives None.
    return command == KeyCommand::Confirm ? KeyAction::PickUp : LevelButtonAction(command);
}

KeyAction HintPanelAction(KeyCommand command) {
    // Confirm closes the panel instead of picking up, while Undo, Restart, Menu, Hint and the
    // arrows act as they do in the level.
    return command == KeyCommand::Confirm ? KeyAction::ClosePanel : LevelButtonAction(command);
}

// While carrying, UNDO, RESTART and MENU put the piece back first.
KeyAction CarryingAction(KeyCommand command) {
    // Up, Down and Hint give None while carrying; the goal moves only sideways.
    switch (command) {
    case KeyCommand::Left:
        return KeyAction::GoalLeft;
    case KeyCommand::Right:
        return KeyAction::GoalRight;
    case KeyCommand::Confirm:
        return KeyAction::Send;
    case KeyCommand::Back:
        return KeyAction::PutBack;
    case KeyCommand::Undo:
        return KeyAction::Undo;
    case KeyCommand::Restart:
        return KeyAction::Restart;
    case KeyCommand::Menu:
        return KeyAction::Menu;
    default:
        return KeyAction::None;
    }
}

// Toward FAST is left: a smaller speed value.
KeyAction OptionsAction(KeyCommand command) {
    // PageUp and PageDown move the slider ten steps at a time; Back gives None.
    switch (command) {
    case KeyCommand::Left:
        return KeyAction::SliderStepFaster;
    case KeyCommand::Right:
        return KeyAction::SliderStepSlower;
    case KeyCommand::PageUp:
        return KeyAction::SliderTenFaster;
    case KeyCommand::PageDown:
        return KeyAction::SliderTenSlower;
    case KeyCommand::Confirm:
        return KeyAction::Ready;
    default:
        return KeyAction::None;
    }
}

KeyAction CreditsAction(KeyCommand command) {
    // The same two commands as in the intro, mapped to EndGame.
    return command == KeyCommand::Confirm || command == KeyCommand::Back ? KeyAction::EndGame
                                                                         : KeyAction::None;
}

KeyContext InGameContext() {
    // PhasePick breaks out of the switch to the hint-panel check. Every phase not named here,
    // including PhaseLeave, is Busy.
    switch (puzzlePhase) {
    case PhaseChooseLevel:
        return KeyContext::Chooser;
    case PhaseSolved:
    case PhaseCustomRefused:
        return KeyContext::Panel;
    case PhaseCarry:
        return KeyContext::Carrying;
    case PhasePick:
        break;
    default:
        return KeyContext::Busy;
    }
    // The hint panel is considered only in PhasePick; in every other phase it does not change the
    // context.
    return HintPanelShown() ? KeyContext::HintPanel : KeyContext::Level;
}

// A ring of keys pressed since the screen's last frame; more than a frame's worth of typing.
constexpr std::size_t kQueueSize = 64;
// The oldest command sits at queueStart, and the nth after it at (queueStart + n) % 64.
std::array<KeyCommand, kQueueSize> queue{};
std::size_t queueStart = 0;
std::size_t queueCount = 0;

} // namespace

KeyCommand CommandOfKey(WPARAM key) {
    // Letters are matched as upper-case character codes, which are their Windows virtual-key
    // codes. Each command has keyboard and gamepad sources, and any unlisted key gives None.
    switch (key) {
    case VK_UP:
    case VK_GAMEPAD_DPAD_UP:
    case VK_GAMEPAD_LEFT_THUMBSTICK_UP:
        return KeyCommand::Up;
    case VK_DOWN:
    case VK_GAMEPAD_DPAD_DOWN:
    case VK_GAMEPAD_LEFT_THUMBSTICK_DOWN:
        return KeyCommand::Down;
    case VK_LEFT:
    case VK_GAMEPAD_DPAD_LEFT:
    case VK_GAMEPAD_LEFT_THUMBSTICK_LEFT:
        return KeyCommand::Left;
    case VK_RIGHT:
    case VK_GAMEPAD_DPAD_RIGHT:
    case VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT:
        return KeyCommand::Right;
    case VK_PRIOR:
        return KeyCommand::PageUp;
    case VK_NEXT:
        return KeyCommand::PageDown;
    case VK_RETURN:
    case VK_SPACE:
    case VK_GAMEPAD_A:
        return KeyCommand::Confirm;
    case VK_ESCAPE:
    case VK_GAMEPAD_B:
        return KeyCommand::Back;
    case 'U':
    case VK_BACK:
    case VK_GAMEPAD_Y:
        return KeyCommand::Undo;
    case 'R':
    case VK_GAMEPAD_VIEW:
        return KeyCommand::Restart;
    case 'Q':
    case VK_GAMEPAD_MENU:
        return KeyCommand::Menu;
    case 'H':
    case VK_GAMEPAD_X:
        return KeyCommand::Hint;
    case 'M':
        return KeyCommand::Sound;
    case VK_END:
        return KeyCommand::End;
    default:
        return KeyCommand::None;
    }
}

bool CommandRepeats(KeyCommand command) {
    // Only the four arrows and the two page keys repeat when held.
    switch (command) {
    case KeyCommand::Up:
    case KeyCommand::Down:
    case KeyCommand::Left:
    case KeyCommand::Right:
    case KeyCommand::PageUp:
    case KeyCommand::PageDown:
        return true;
    default:
        return false;
    }
}

KeyAction ActionFor(KeyContext context, KeyCommand command) {
    // Busy maps only cursor moves, which lets TakeKeyAction hold back every other key. Panel
    // answers only Confirm.
    switch (context) {
    case KeyContext::Intro:
        return IntroAction(command);
    case KeyContext::Menu:
        return MenuAction(command);
    case KeyContext::Chooser:
        return ChooserAction(command);
    case KeyContext::Level:
        return LevelAction(command);
    case KeyContext::Carrying:
        return CarryingAction(command);
    case KeyContext::Busy:
        return CursorAction(command);
    case KeyContext::HintPanel:
        return HintPanelAction(command);
    case KeyContext::Panel:
        return command == KeyCommand::Confirm ? KeyAction::ClosePanel : KeyAction::None;
    case KeyContext::Options:
        return OptionsAction(command);
    case KeyContext::Credits:
        return CreditsAction(command);
    }
    // Reached only for a context value outside the enum.
    return KeyAction::None;
}

KeyContext CurrentKeyContext() {
    // The Intro case breaks to the fall-back below, so an out-of-range screen value also gets the
    // Intro context.
    switch (static_cast<Screen>(currentScreen)) {
    case Screen::Menu:
        return KeyContext::Menu;
    case Screen::InGame:
        return InGameContext();
    case Screen::Options:
        return KeyContext::Options;
    case Screen::Outro:
        return KeyContext::Credits;
    case Screen::Intro:
        break;
    }
    return KeyContext::Intro;
}

void QueueKeyCommand(KeyCommand command) {
    // When the queue is full, the new command is dropped and the older ones are kept.
    if (queueCount == kQueueSize) {
        return;
    }
    // For example, with queueStart 62 and queueCount 3, the command goes into slot (62 + 3) % 64 =
    // 1.
    queue[(queueStart + queueCount) % kQueueSize] = command;
    ++queueCount;
}

bool TakeKeyAction(KeyAction& action) {
    if (queueCount == 0) {
        return false;
    }
    // The oldest command is only read here; it is removed below, once it is known not to be held
    // back.
    const KeyCommand command = queue[queueStart];
    const KeyContext context = CurrentKeyContext();
    action = ActionFor(context, command);
    // While pieces move only the cursor moves; any other key waits, with all typed after it, for
    // the pieces to rest, so that keys typed ahead act in order.
    if (context == KeyContext::Busy && action == KeyAction::None) {
        return false;
    }
    // A key with no action in this context, such as Back in the level, is still removed and
    // returned as None, so callers looping on this function skip past it.
    queueStart = (queueStart + 1) % kQueueSize;
    --queueCount;
    // H asks for a hint with the mouse as much as with the keys.
    if (action != KeyAction::None && action != KeyAction::Hint) {
        // Taken keys that map to None or Hint leave keyCursor.shown as it was.
        keyCursor.shown = true;
    }
    return true;
}

void ClearKeyQueue() {
    // The stored commands are left in place but become unreachable once the count is zero.
    queueStart = 0;
    queueCount = 0;
}
