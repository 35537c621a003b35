// The heap set-up of the start: frame-sized blocks come from the heap while it lasts, and are
// mapped on their own again once it has ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/system.h"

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
    PrepareHeapForStart();
    void* const during = std::malloc(kFrameBytes);
    ASSERT_NE(during, nullptr);
    EXPECT_TRUE(InHeap(during));
    std::free(during);
    // A freed block's pages are used again for the next one.
    void* const again = std::malloc(kFrameBytes);
    EXPECT_EQ(again, during);
    std::free(again);

    FinishHeapStart();
    void* const after = std::malloc(kFrameBytes);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(InHeap(after));
    std::free(after);
}

} // namespace
