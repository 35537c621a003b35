// The keys and gamepad buttons: what each one does on each screen and in each state, and the
// queue that carries them from WindowProc to the next frame of the screen.
#pragma once

#include <cstdint>

#include "platform/win32/window.h"

// What a key means before the screen is known. The gamepad's buttons mean keys: A Enter, B
// Escape, X H, Y U, View R, Menu Q, the D-pad and the left stick the arrows.
enum class KeyCommand : std::uint8_t {
    None,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Confirm, // Enter, Space
    Back,    // Escape
    Undo,    // U, Backspace
    Restart, // R
    Menu,    // Q
    Hint,    // H
    Sound,   // M, on every screen at once
    End,     // End, on every screen at once
};
KeyCommand CommandOfKey(WPARAM key);
// A held key's repeats move (arrows, pages); a repeated Enter does not pick up and send again.
bool CommandRepeats(KeyCommand command);

// Where a key lands: the screen, and on the in-game screen its state.
enum class KeyContext : std::uint8_t {
    Intro,
    Menu,
    Chooser,
    Level,     // nothing carried
    Carrying,  // a piece is carried
    Busy,      // pieces move, or a custom level's search runs
    HintPanel, // no moves left, no way left or no hint in time, over the level
    Panel,     // solved, or a custom level refused
    Options,
    Credits,
};

enum class KeyAction : std::uint8_t {
    None,
    SkipIntro,
    HighlightPrevious,
    HighlightNext,
    PressHighlighted,
    PreviousLevel,
    NextLevel,
    PlayLevel,
    Menu,
    CursorUp,
    CursorDown,
    CursorLeft,
    CursorRight,
    PickUp,
    GoalLeft,
    GoalRight,
    Send,
    PutBack,
    Undo,
    Restart,
    Hint,
    ClosePanel,
    SliderStepFaster,
    SliderStepSlower,
    SliderTenFaster,
    SliderTenSlower,
    Ready,
    EndGame,
};

KeyAction ActionFor(KeyContext context, KeyCommand command);
// The context of the current screen and state.
KeyContext CurrentKeyContext();

// Queues a key's command for the screen's next frame. A full queue drops the key.
void QueueKeyCommand(KeyCommand command);
// Takes the oldest queued key and gives its action in the context of this moment (so that an
// Enter after an Enter sends what the first picked up). A key that does something marks the keys
// in use. False when the queue is empty, or while pieces move and the oldest key is not a cursor
// move: it stays queued, with the keys after it, until the pieces rest.
bool TakeKeyAction(KeyAction& action);
// Drops the queued keys, as a screen is left.
void ClearKeyQueue();
