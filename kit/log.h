// Logging: complete texts to the debugger channel and/or a plain-text log file, one process-wide
// state.
#pragma once

#include <cstdint>

// Longest stored log file name is kLogFileNameSize - 1 characters; longer names are cut.
inline constexpr int kLogFileNameSize = 260;

// Sets the three switches and the log file name (a relative name is relative to the working
// directory). Touches no file and keeps the first-write state of the run. A null name keeps the
// current one.
void LogOpen(bool toDebugger, bool toFile, bool append, const char* fileName);

// Routes one text unchanged: to the file first (the first file write of a run empties the file
// unless appending), then to the debugger channel. A null text does nothing.
void LogWrite(const char* text);

// Decimal text of the value, without line feed, through LogWrite.
void LogWriteInt(std::int32_t value);
void LogWriteLong(std::int32_t value);

void LogGetFlags(bool& toDebugger, bool& toFile, bool& append);

// Writes "<date> / <time> : " into buffer, cut to size - 1 characters and terminated. Returns
// false and leaves buffer untouched when the date or time cannot be formatted or size < 1.
bool LogFormatTimestamp(char* buffer, int size);

// Appends a time stamp to the log file regardless of the switches and without the first-write
// step. Returns whether the stamp was written and the file closed.
bool LogWriteTimestamp();
