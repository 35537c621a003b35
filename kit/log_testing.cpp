// The logging facility's test controls, linked by tests only.
#include "kit/log_testing.h"

void LogResetForTesting() {
    logState = kLogStart;
}
