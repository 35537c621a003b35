// The logging facility's process-wide state and its two file steps, shared by kit/log.cpp and
// the test controls of kit/log_testing.h (which only test builds link).
#pragma once

#include "kit/log.h"

struct LogState {
    char fileName[kLogFileNameSize];
    bool toDebugger;
    bool toFile;
    bool append;
    bool fileStarted; // the first write to the file has happened
};

// The state before any call.
inline constexpr LogState kLogStart{"XLogging.log", true, false, false, false};

// Constant-initialized, so logging works even from other static constructors.
extern LogState logState;

// Creates or empties the log file and closes it; returns whether the open succeeded.
bool LogFileReset();

// Appends text to the log file (created with mode 0664 if missing); returns whether the text was
// written and the file closed. A null text writes nothing and gives false.
bool LogFileAppend(const char* text);
