// Kernel services on Linux: monotonic millisecond clock, debugger channel on stderr, local time,
// heap set-up.
#include "platform/win32/system.h"
#include "platform/win32/system_state.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

#if defined(__GLIBC__)
// Blocks up to this size come from the heap; none of the program's is near it.
constexpr int kHeapBlockLimit = 64 << 20;
// What the heap grows by at once: every picture and surface of a screen fits, with the frames.
constexpr int kHeapGrowth = 32 << 20;
// glibc's own limit for heap blocks, for what the heap's free end may keep, and for growth.
constexpr int kDefaultHeapLimit = 128 << 10;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
#endif

// Formats into buffer when the text and its terminator fit into size characters; returns the
// characters written including the terminator, else 0 and the buffer is left as it was.
template <typename... Args>
int FormatInto(char* buffer, int size, const char* format, Args... args) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, args...);
    if (length < 0 || length >= static_cast<int>(sizeof text) || buffer == nullptr ||
        size <= length) {
        return 0;
    }
    for (int i = 0; i <= length; ++i) {
        buffer[i] = text[i];
    }
    return length + 1;
}

} // namespace

constinit TickOverride tickOverride{false, 0};

DWORD GetTickCount() {
    if (tickOverride.on) {
        return tickOverride.ticks;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

void OutputDebugStringA(const char* text) {
    if (text == nullptr) {
        return;
    }
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void GetLocalTime(SYSTEMTIME* time) {
    if (time == nullptr) {
        return;
    }
    *time = SYSTEMTIME{};
    timespec now{};
    std::tm local{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || localtime_r(&now.tv_sec, &local) == nullptr) {
        return;
    }
    time->wYear = static_cast<WORD>(local.tm_year + 1900);
    time->wMonth = static_cast<WORD>(local.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time->wDay = static_cast<WORD>(local.tm_mday);
    time->wHour = static_cast<WORD>(local.tm_hour);
    time->wMinute = static_cast<WORD>(local.tm_min);
    time->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec); // no leap second
    time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

// The short date is ISO 8601, "2026-12-16". A null date means today. Pictures are not supported.
int GetDateFormatA(DWORD, DWORD, const SYSTEMTIME* date, const char* picture, char* buffer,
                   int size) {
    if (picture != nullptr) {
        return 0;
    }
    SYSTEMTIME today;
    if (date == nullptr) {
        GetLocalTime(&today);
        date = &today;
    }
    if (date->wMonth < 1 || date->wMonth > 12 || date->wDay < 1 || date->wDay > 31) {
        return 0;
    }
    return FormatInto(buffer, size, "%04u-%02u-%02u", unsigned{date->wYear}, unsigned{date->wMonth},
                      unsigned{date->wDay});
}

// 24-hour "HH:MM", with ":SS" unless TIME_NOSECONDS; there is never a marker. A null time means
// now. Pictures are not supported.
int GetTimeFormatA(DWORD, DWORD flags, const SYSTEMTIME* time, const char* picture, char* buffer,
                   int size) {
    if (picture != nullptr) {
        return 0;
    }
    SYSTEMTIME now;
    if (time == nullptr) {
        GetLocalTime(&now);
        time = &now;
    }
    if (time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59) {
        return 0;
    }
    if ((flags & TIME_NOSECONDS) != 0) {
        return FormatInto(buffer, size, "%02u:%02u", unsigned{time->wHour},
                          unsigned{time->wMinute});
    }
    return FormatInto(buffer, size, "%02u:%02u:%02u", unsigned{time->wHour},
                      unsigned{time->wMinute}, unsigned{time->wSecond});
}

void PrepareHeapForStart() {
#if defined(__GLIBC__)
    if (mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit) == 0 ||
        mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit) == 0 ||
        mallopt(M_TOP_PAD, kHeapGrowth) == 0) {
        return;
    }
    // One block past the heap's free end makes it grow by the block and the pad at once; the
    // grown part is then marked for huge pages, which later faults fill 2 MB at a time.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* const block = std::malloc(kHugePage);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(block);
    const std::uintptr_t first = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = after & ~(kHugePage - 1);
    if (block != nullptr && before != static_cast<std::uintptr_t>(-1) && last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
}

void FinishHeapStart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kDefaultHeapLimit);
    mallopt(M_TRIM_THRESHOLD, kDefaultHeapLimit);
    mallopt(M_TOP_PAD, kDefaultHeapLimit);
    malloc_trim(0);
#endif
}
