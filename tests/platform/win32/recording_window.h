// Test window procedure that records what it receives, and the game's message loop to drive it.
#pragma once

#include <optional>
#include <vector>

#include "platform/win32/window.h"

struct ReceivedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message RecordingWindowProc received since the last ClearReceivedMessages.
const std::vector<ReceivedMessage>& ReceivedMessages();
void ClearReceivedMessages();
// How many received messages are `message` (with this wParam, when given).
int CountReceived(UINT message, std::optional<WPARAM> wParam = std::nullopt);

// Records the message, answers WM_CLOSE with PostQuitMessage(0) as the game does, and passes
// every message on to DefWindowProcA.
LRESULT RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The game's loop: peek without removing, get, translate, dispatch; an idle round (nothing
// waiting) counts as one of maxRounds. Returns the quit message's wParam, or nothing when the
// loop was still running after maxRounds rounds.
std::optional<WPARAM> RunMessageLoop(int maxRounds);

// Registers a class for RecordingWindowProc and creates a visible window of it.
HWND CreateRecordingWindow();
