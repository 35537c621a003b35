// Test controls of the kernel services: a fixed value for the millisecond clock.
#pragma once

#include "platform/win32/system.h"

// While set, GetTickCount returns this value instead of the real clock.
void SetTickCountOverride(DWORD ticks);
void ClearTickCountOverride();
