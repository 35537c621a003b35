// Internal steps of the logging facility and a state reset, exposed for tests.
#pragma once

// Creates or empties the log file and closes it; returns whether the open succeeded.
bool LogFileReset();

// Appends text to the log file (created with mode 0664 if missing); returns whether the text was
// written and the file closed. A null text writes nothing and gives false.
bool LogFileAppend(const char* text);

// Puts the process-wide state back to its start values, as if no call had been made yet.
void LogResetForTesting();
