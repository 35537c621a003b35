// Kernel services: the millisecond clock, the debugger output channel and local date and time.
#pragma once

#include "platform/win_types.h"

// Milliseconds since the process started (wraps after 49.7 days like the real counter).
DWORD GetTickCount();

// The debugger output channel. On Linux the text goes unchanged to standard error.
void OutputDebugStringA(const char* text);

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

inline constexpr DWORD LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr DWORD DATE_SHORTDATE = 0x00000001;
inline constexpr DWORD TIME_NOSECONDS = 0x00000002;
inline constexpr DWORD TIME_NOTIMEMARKER = 0x00000004;

void GetLocalTime(SYSTEMTIME* time);

// Both return the number of characters written including the terminator, or 0 on failure
// (also when the text does not fit into size characters).
int GetDateFormatA(DWORD locale, DWORD flags, const SYSTEMTIME* date, const char* picture,
                   char* buffer, int size);
int GetTimeFormatA(DWORD locale, DWORD flags, const SYSTEMTIME* time, const char* picture,
                   char* buffer, int size);
