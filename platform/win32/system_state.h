// The clock's stand-in value, which GetTickCount answers while it is set; only the test controls
// of platform/win32/system_testing.h (linked by test builds alone) set it.
#pragma once

#include "platform/win32/win_types.h"

struct TickOverride {
    bool on;
    DWORD ticks;
};

extern TickOverride tickOverride;
