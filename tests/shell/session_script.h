// Recorded sessions of timed messages for the game window: the message record and the parser of
// the session text format.
#pragma once

#include <string_view>
#include <vector>

#include "platform/win32/window.h"

// A message for the game window, posted once the clock reaches tick (ms after the start).
struct TimedMessage {
    DWORD tick;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Reads a recorded session: one message per line, "<tick> <what> [arguments]", where what is
// move X Y, ldown, lup, rdown, rup, key NAME or keyup NAME (NAME: ESCAPE, END, SPACE, RETURN);
// blank lines and lines starting with '#' are skipped. Returns false on a malformed line.
bool ParseSession(std::string_view text, std::vector<TimedMessage>& out);
// Reads the session in the file at path; false when the file cannot be read, is empty or holds a
// malformed line.
bool ReadSessionFile(const char* path, std::vector<TimedMessage>& out);
