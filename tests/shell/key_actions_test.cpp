// The keys' table: every key and gamepad button in every screen and state, repeats and the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/key_actions.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

// Every key the game knows, and a few it does not.
const WPARAM kAllKeys[] = {
    VK_UP,
    VK_DOWN,
    VK_LEFT,
    VK_RIGHT,
    VK_PRIOR,
    VK_NEXT,
    VK_RETURN,
    VK_SPACE,
    VK_ESCAPE,
    VK_BACK,
    'U',
    'R',
    'Q',
    'H',
    'M',
    VK_END,
    'A',
    VK_TAB,
    VK_HOME,
    VK_GAMEPAD_A,
    VK_GAMEPAD_B,
    VK_GAMEPAD_X,
    VK_GAMEPAD_Y,
    VK_GAMEPAD_VIEW,
    VK_GAMEPAD_MENU,
    VK_GAMEPAD_DPAD_UP,
    VK_GAMEPAD_DPAD_DOWN,
    VK_GAMEPAD_DPAD_LEFT,
    VK_GAMEPAD_DPAD_RIGHT,
    VK_GAMEPAD_LEFT_THUMBSTICK_UP,
    VK_GAMEPAD_LEFT_THUMBSTICK_DOWN,
    VK_GAMEPAD_LEFT_THUMBSTICK_LEFT,
    VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT,
    VK_GAMEPAD_LEFT_SHOULDER,
    VK_GAMEPAD_RIGHT_TRIGGER,
};

// The keys that mean one key, gamepad buttons included.
const std::vector<WPARAM> kUp = {VK_UP, VK_GAMEPAD_DPAD_UP, VK_GAMEPAD_LEFT_THUMBSTICK_UP};
// Each group lists the keyboard key and the gamepad buttons that must act exactly alike in every
// context.
const std::vector<WPARAM> kDown = {VK_DOWN, VK_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN};
const std::vector<WPARAM> kLeft = {VK_LEFT, VK_GAMEPAD_DPAD_LEFT, VK_GAMEPAD_LEFT_THUMBSTICK_LEFT};
const std::vector<WPARAM> kRight = {VK_RIGHT, VK_GAMEPAD_DPAD_RIGHT,
                                    VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT};
// Space and gamepad A confirm just as Enter does, in every context that names this group.
const std::vector<WPARAM> kEnter = {VK_RETURN, VK_SPACE, VK_GAMEPAD_A};
const std::vector<WPARAM> kEscape = {VK_ESCAPE, VK_GAMEPAD_B};
// Backspace and gamepad Y undo alongside U.
const std::vector<WPARAM> kUndo = {'U', VK_BACK, VK_GAMEPAD_Y};
const std::vector<WPARAM> kRestart = {'R', VK_GAMEPAD_VIEW};
const std::vector<WPARAM> kMenu = {'Q', VK_GAMEPAD_MENU};
const std::vector<WPARAM> kHint = {'H', VK_GAMEPAD_X};

// One row of the expected table: every key in the row gives this one action.
struct Row {
    std::vector<WPARAM> keys;
    KeyAction action;
};

// The name is used only in the trace, to show which context failed.
struct ContextTable {
    KeyContext context;
    const char* name;
    std::vector<Row> rows; // every key not named does nothing
};

// In the pieces-moving context only the cell cursor moves, and on the solved or refused panel only
// Enter does anything. In options, left steps toward faster, and Page Up and Page Down move the
// slider ten steps at a time.
const ContextTable kTable[] = {
    {KeyContext::Intro, "intro", {{kEnter, KeyAction::SkipIntro}, {kEscape, KeyAction::SkipIntro}}},
    {KeyContext::Menu,
     "menu",
     {{kUp, KeyAction::HighlightPrevious},
      {kLeft, KeyAction::HighlightPrevious},
      {kDown, KeyAction::HighlightNext},
      {kRight, KeyAction::HighlightNext},
      {kEnter, KeyAction::PressHighlighted}}},
    {KeyContext::Chooser,
     "chooser",
     {{kLeft, KeyAction::PreviousLevel},
      {kRight, KeyAction::NextLevel},
      {kEnter, KeyAction::PlayLevel},
      {kMenu, KeyAction::Menu}}},
    {KeyContext::Level,
     "level",
     {{kUp, KeyAction::CursorUp},
      {kDown, KeyAction::CursorDown},
      {kLeft, KeyAction::CursorLeft},
      {kRight, KeyAction::CursorRight},
      {kEnter, KeyAction::PickUp},
      {kUndo, KeyAction::Undo},
      {kRestart, KeyAction::Restart},
      {kMenu, KeyAction::Menu},
      {kHint, KeyAction::Hint}}},
    {KeyContext::Carrying,
     "carrying",
     {{kLeft, KeyAction::GoalLeft},
      {kRight, KeyAction::GoalRight},
      {kEnter, KeyAction::Send},
      {kEscape, KeyAction::PutBack},
      {kUndo, KeyAction::Undo},
      {kRestart, KeyAction::Restart},
      {kMenu, KeyAction::Menu}}},
    {KeyContext::Busy,
     "pieces moving",
     {{kUp, KeyAction::CursorUp},
      {kDown, KeyAction::CursorDown},
      {kLeft, KeyAction::CursorLeft},
      {kRight, KeyAction::CursorRight}}},
    {KeyContext::HintPanel,
     "no moves panel",
     {{kUp, KeyAction::CursorUp},
      {kDown, KeyAction::CursorDown},
      {kLeft, KeyAction::CursorLeft},
      {kRight, KeyAction::CursorRight},
      {kEnter, KeyAction::ClosePanel},
      {kUndo, KeyAction::Undo},
      {kRestart, KeyAction::Restart},
      {kMenu, KeyAction::Menu},
      {kHint, KeyAction::Hint}}},
    {KeyContext::Panel, "solved or refused panel", {{kEnter, KeyAction::ClosePanel}}},
    {KeyContext::Options,
     "options",
     {{kLeft, KeyAction::SliderStepFaster},
      {kRight, KeyAction::SliderStepSlower},
      {{VK_PRIOR}, KeyAction::SliderTenFaster},
      {{VK_NEXT}, KeyAction::SliderTenSlower},
      {kEnter, KeyAction::Ready}}},
    {KeyContext::Credits, "credits", {{kEnter, KeyAction::EndGame}, {kEscape, KeyAction::EndGame}}},
};

// Scans the rows in order and returns the action of the first row that holds the key. A key in no
// row gives None.
KeyAction Expected(const ContextTable& table, WPARAM key) {
    for (const Row& row : table.rows) {
        for (const WPARAM k : row.keys) {
            if (k == key) {
                return row.action;
            }
        }
    }
    return KeyAction::None;
}

// Every context is crossed with every key, including keys that no row names, such as End, M, A,
// Tab, Home, the left shoulder and the right trigger. Each of those must give None.
TEST(KeyActionsTest, EveryKeyAndButtonDoesWhatItsScreenAndStateSay) {
    for (const ContextTable& table : kTable) {
        for (const WPARAM key : kAllKeys) {
            SCOPED_TRACE(std::string(table.name) + ", key 0x" + std::to_string(key));
            // The action comes in two steps: the key becomes a command, and the command with the
            // context becomes the action.
            EXPECT_EQ(ActionFor(table.context, CommandOfKey(key)), Expected(table, key));
        }
    }
}

// End and M map to their own commands. They give None in every context table, because they act
// outside that table.
TEST(KeyActionsTest, EndAndMActEverywhereAtOnceAndOnlyMovesRepeat) {
    EXPECT_EQ(CommandOfKey(VK_END), KeyCommand::End);
    EXPECT_EQ(CommandOfKey('M'), KeyCommand::Sound);
    for (const WPARAM key : kAllKeys) {
        const KeyCommand command = CommandOfKey(key);
        // Only the four directions and the two page commands count as repeating. Every other
        // command must not repeat when its key is held.
        const bool moves = command == KeyCommand::Up || command == KeyCommand::Down ||
                           command == KeyCommand::Left || command == KeyCommand::Right ||
                           command == KeyCommand::PageUp || command == KeyCommand::PageDown;
        EXPECT_EQ(CommandRepeats(command), moves) << key;
    }
}

class KeyQueueTest : public ::testing::Test {
  protected:
    // The actions WindowProc's keys left in the queue, taken in order.
    std::vector<KeyAction> Taken() {
        // TakeKeyAction returns false once the queue is empty, so this drains the whole queue in
        // the order the keys were sent.
        std::vector<KeyAction> taken;
        KeyAction action = KeyAction::None;
        while (TakeKeyAction(action)) {
            taken.push_back(action);
        }
        return taken;
    }

    ShellSession session;
};

TEST_F(KeyQueueTest, HeldMovesRepeatAndHeldEnterDoesNot) {
    SwitchScreen(Screen::Options);
    // Bit 30 of a key-down's lParam marks the key as already held down, which is what makes a
    // press a repeat.
    constexpr LPARAM kRepeat = LPARAM{1} << 30;
    session.Send(WM_KEYDOWN, VK_RIGHT, kRepeat);
    session.Send(WM_KEYDOWN, VK_GAMEPAD_DPAD_LEFT, kRepeat);
    session.Send(WM_KEYDOWN, VK_NEXT, kRepeat);
    session.Send(WM_KEYDOWN, VK_RETURN, kRepeat);
    session.Send(WM_KEYDOWN, VK_GAMEPAD_A, kRepeat);
    session.Send(WM_KEYUP, VK_RETURN);
    session.Send(WM_KEYDOWN, VK_SPACE);
    // The repeated moves and the page command are queued in the order sent. The repeated Enter and
    // gamepad A are dropped, the key release queues nothing, and the fresh Space gives Ready.
    const std::vector<KeyAction> expected = {KeyAction::SliderStepSlower,
                                             KeyAction::SliderStepFaster,
                                             KeyAction::SliderTenSlower, KeyAction::Ready};
    EXPECT_EQ(Taken(), expected);
}

TEST_F(KeyQueueTest, AFullQueueDropsTheNewestKeysAndASwitchDropsTheRest) {
    SwitchScreen(Screen::Options);
    for (int i = 0; i < 100; ++i) {
        // 100 keys are sent, but only the first 64 (all Left) fit in the queue. The 36 Right
        // presses that follow are dropped.
        session.Key(i < 64 ? VK_LEFT : VK_RIGHT);
    }
    const std::vector<KeyAction> taken = Taken();
    EXPECT_EQ(taken, std::vector<KeyAction>(64, KeyAction::SliderStepFaster));
    // One key is queued just before the switch, and the switch empties the queue.
    session.Key(VK_LEFT);
    SwitchScreen(Screen::Menu);
    EXPECT_TRUE(Taken().empty());
}

} // namespace
