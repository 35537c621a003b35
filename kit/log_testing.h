// Test controls of the logging facility: its internal steps and a state reset. Defined in
// kit/log_testing.cpp, which only test builds link.
#pragma once

#include "kit/log_state.h"

// Puts the process-wide state back to its start values, as if no call had been made yet.
void LogResetForTesting();
