// Skips a test that reads the program's standard error where it cannot be captured.
#pragma once

#include <gtest/gtest.h>

// Under node (the WebAssembly build of the tests) standard error is the console, not a file
// descriptor that GoogleTest can redirect into a file, so tests that read it are skipped there.
#if defined(__EMSCRIPTEN__)
#define SKIP_WITHOUT_STDERR_CAPTURE() GTEST_SKIP() << "standard error cannot be captured under node"
#else
#define SKIP_WITHOUT_STDERR_CAPTURE() static_cast<void>(0)
#endif
