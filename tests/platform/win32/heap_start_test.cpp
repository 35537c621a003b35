// The heap set-up of the start: frame-sized blocks come from the heap while it lasts, and are
// mapped on their own again once it has ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/win32/system.h"

namespace {

constexpr std::size_t kFrameBytes = std::size_t{1024} * 768 * 4;

// A block below the program break lies in the heap; mapped blocks lie far above it.
bool InHeap(void* block) {
    // Written to, so that the allocation is really made.
    static_cast<volatile char*>(block)[0] = 1;
    return reinterpret_cast<std::uintptr_t>(block) < reinterpret_cast<std::uintptr_t>(sbrk(0));
}

TEST(HeapStart, FrameSizedBlocksComeFromTheHeapOnlyDuringTheStart) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the set-up is glibc's allocator's";
#endif
    // In a fresh process of its own: what earlier tests of this binary left in the heap would
    // decide where blocks go.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareHeapForStart();
            void* const during = std::malloc(kFrameBytes);
            const bool duringInHeap = during != nullptr && InHeap(during);
            std::free(during);
            // A freed block's pages are used again for the next one.
            void* const again = std::malloc(kFrameBytes);
            const bool reused = again == during;
            std::free(again);

            FinishHeapStart();
            void* const after = std::malloc(kFrameBytes);
            const bool afterMapped = after != nullptr && !InHeap(after);
            std::free(after);
            std::fprintf(stderr, "during the start in the heap: %d, reused: %d, mapped after: %d\n",
                         duringInHeap, reused, afterMapped);
            std::exit(duringInHeap && reused && afterMapped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "in the heap: 1, reused: 1, mapped after: 1");
}

} // namespace
