// The kernel services' test controls, linked by tests only.
#include "platform/win32/system_testing.h"

#include "platform/win32/system_state.h"

void SetTickCountOverride(DWORD ticks) {
    tickOverride = TickOverride{true, ticks};
}

void ClearTickCountOverride() {
    tickOverride.on = false;
}
