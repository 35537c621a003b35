// Kernel services: the millisecond clock, the debugger output channel, local date and time, and
// the heap set up for the start.
#pragma once

#include "platform/win32/win_types.h"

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

// Sets the C heap up for the start, which loads many frame-sized blocks (pictures, surfaces,
// textures of 1-3 MB) one after another: they come from the heap, whose freed pages are reused,
// instead of each being mapped afresh and unmapped, and the heap grows once by enough for all of
// them, backed by huge pages where the kernel offers them. Every page touched for the first time
// costs a fault, 3 MB of them some 10 ms on a virtual machine. Call once, before the first large
// allocation; without glibc's allocator (as under a sanitizer) nothing changes.
void PrepareHeapForStart();

// Ends the start's set-up once the first frame is shown: large blocks are mapped one by one again,
// and what the heap holds free goes back to the system, so that the memory of one screen is not
// kept for the rest of the game.
void FinishHeapStart();
