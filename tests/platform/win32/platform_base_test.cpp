// Tests HostPath, the tick counter with its override, the debugger channel and date/time formats.
#include "platform/host/paths.h"
#include "platform/win32/system.h"
#include "platform/win32/system_testing.h"
#include "tests/support/stderr_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

// HostPath must turn each backslash into a forward slash and leave every other byte as it is,
// forward slashes included. Runs of separators are not merged and the end is not trimmed: the C
// literal "a\\\\b\\" is a\\b\, which becomes a//b/. An empty path stays empty.
TEST(PlatformBaseHostPath, MapsEveryBackslashAndNothingElse) {
    struct Case {
        const char* game;
        const char* host;
    };
    constexpr Case kCases[] = {
        {"levels\\07.lvl", "levels/07.lvl"},
        {"gfx\\vid.cfg", "gfx/vid.cfg"},
        {"speed.cfg", "speed.cfg"},
        {"a\\\\b\\", "a//b/"},
        {"", ""},
        {"already/unix\\mixed", "already/unix/mixed"},
    };
    for (const Case& c : kCases) {
        // Streaming c.game puts the failing input into the failure message.
        EXPECT_EQ(HostPath(c.game), c.host) << c.game;
    }
}

TEST(PlatformBaseTickCount, OverrideHoldsUntilCleared) {
    // The override values include both ends of the DWORD range, 0 and 0xFFFFFFFF. Each value is
    // read twice to show that an overridden counter stays put and does not advance.
    for (const DWORD ticks : {DWORD{0}, DWORD{12345}, DWORD{0xFFFFFFFFu}}) {
        SetTickCountOverride(ticks);
        EXPECT_EQ(GetTickCount(), ticks);
        EXPECT_EQ(GetTickCount(), ticks);
    }
    ClearTickCountOverride();
    // The check below accepts any forward step below 2^31 ms, about 24.8 days, even across a wrap.
    // For example, first 0xFFFFFFF0 and second 0x10 subtract to 0x20.
    const DWORD first = GetTickCount();
    const DWORD second = GetTickCount();
    // The real clock never runs backwards (differences are taken modulo 2^32, as the game does).
    EXPECT_LT(static_cast<DWORD>(second - first), 0x80000000u);
}

TEST(PlatformBaseDebugOutput, WritesTextUnchangedToStandardError) {
    // Capturing standard error is not available everywhere, so this test is guarded before
    // anything is captured.
    SKIP_WITHOUT_STDERR_CAPTURE();
    testing::internal::CaptureStderr();
    OutputDebugStringA("line one\n");
    OutputDebugStringA("");
    OutputDebugStringA("no line feed\r\n%d");
    OutputDebugStringA(nullptr);
    // The expected text shows that the empty string and the null pointer add nothing. It also
    // shows that "%d" arrives literally, so the text is never used as a format, and that "\r\n" is
    // passed through without line-end conversion.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "line one\nno line feed\r\n%d");
}

TEST(PlatformBaseLocalTime, MatchesTheCLibrary) {
    SYSTEMTIME now{};
    // The C library clock is read on both sides of GetLocalTime. Only when both reads give the
    // same second can the fields be compared without straddling a minute or hour boundary;
    // otherwise the test is skipped.
    const std::time_t before = std::time(nullptr);
    GetLocalTime(&now);
    const std::time_t after = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&before, &local), nullptr);
    if (before != after) {
        GTEST_SKIP() << "second changed while reading the clock";
    }
    // tm_year counts from 1900 and tm_mon from 0, while SYSTEMTIME holds the full year and a month
    // from 1. For example, tm_year 126 with tm_mon 11 is December 2026.
    EXPECT_EQ(now.wYear, local.tm_year + 1900);
    EXPECT_EQ(now.wMonth, local.tm_mon + 1);
    EXPECT_EQ(now.wDay, local.tm_mday);
    EXPECT_EQ(now.wDayOfWeek, local.tm_wday);
    EXPECT_EQ(now.wHour, local.tm_hour);
    EXPECT_EQ(now.wMinute, local.tm_min);
    // time_t holds whole seconds, so milliseconds can only be range-checked.
    EXPECT_LT(now.wMilliseconds, 1000);
}

// The fields not set here, day of week and milliseconds, stay zero from the value-initialisation.
SYSTEMTIME MakeTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

struct FormatCase {
    const char* name;
    SYSTEMTIME time;
    // The length passed to the call. It can be smaller than the real 24-byte buffer, so that a
    // write past it lands on the '#' fill and is seen.
    int size;
    int expectedResult; // characters including the terminator, 0 for failure
    const char* expectedText;
};

// Results count the terminator: "2026-12-16" is 10 characters, so 11. A size of 11 fits exactly,
// while 10 fails outright instead of truncating. Year 987 is zero-padded to four digits, and 65535
// takes five, so 12. A month of 0 or 13 and a day of 0 are refused.
TEST(PlatformBaseDateFormat, ShortDateIsIsoAndFitsOrFails) {
    const FormatCase kCases[] = {
        {"plain", MakeTime(2026, 12, 16, 0, 0, 0), 20, 11, "2026-12-16"},
        {"padded", MakeTime(987, 1, 2, 0, 0, 0), 20, 11, "0987-01-02"},
        {"exact_fit", MakeTime(2026, 12, 16, 0, 0, 0), 11, 11, "2026-12-16"},
        {"one_short", MakeTime(2026, 12, 16, 0, 0, 0), 10, 0, nullptr},
        {"zero_size", MakeTime(2026, 12, 16, 0, 0, 0), 0, 0, nullptr},
        {"negative_size", MakeTime(2026, 12, 16, 0, 0, 0), -5, 0, nullptr},
        {"largest_year", MakeTime(65535, 12, 31, 0, 0, 0), 20, 12, "65535-12-31"},
        {"month_zero", MakeTime(2026, 0, 16, 0, 0, 0), 20, 0, nullptr},
        {"month_thirteen", MakeTime(2026, 13, 16, 0, 0, 0), 20, 0, nullptr},
        {"day_zero", MakeTime(2026, 12, 0, 0, 0, 0), 20, 0, nullptr},
    };
    for (const FormatCase& c : kCases) {
        char buffer[24];
        // The '#' fill makes every byte the call writes detectable, both at the start on failure
        // and just past the text on success.
        std::memset(buffer, '#', sizeof buffer);
        const int result =
            GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &c.time, nullptr, buffer, c.size);
        EXPECT_EQ(result, c.expectedResult) << c.name;
        if (c.expectedText != nullptr) {
            EXPECT_STREQ(buffer, c.expectedText) << c.name;
        } else {
            EXPECT_EQ(buffer[0], '#') << c.name << ": buffer touched on failure";
        }
        // On success the terminator sits at result - 1, so buffer[result] is the first byte that
        // must still be '#'. On failure, index 0 is checked again.
        const int written = result > 0 ? result : 0;
        EXPECT_EQ(buffer[written], '#') << c.name << ": wrote past the text";
    }
}

// 14:05:59 gives "14:05", so seconds are dropped without rounding up. The hour is always two
// digits with no AM/PM marker. An hour of 24 or a minute of 60 is refused, and a size of 6 holds
// the 5 characters plus the terminator.
TEST(PlatformBaseTimeFormat, HoursAndMinutesWithoutMarker) {
    const FormatCase kCases[] = {
        {"afternoon", MakeTime(2026, 1, 1, 14, 5, 59), 20, 6, "14:05"},
        {"midnight", MakeTime(2026, 1, 1, 0, 0, 0), 20, 6, "00:00"},
        {"last_minute", MakeTime(2026, 1, 1, 23, 59, 0), 6, 6, "23:59"},
        {"one_short", MakeTime(2026, 1, 1, 23, 59, 0), 5, 0, nullptr},
        {"hour_24", MakeTime(2026, 1, 1, 24, 0, 0), 20, 0, nullptr},
        {"minute_60", MakeTime(2026, 1, 1, 10, 60, 0), 20, 0, nullptr},
    };
    for (const FormatCase& c : kCases) {
        char buffer[24];
        std::memset(buffer, '#', sizeof buffer);
        const int result = GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS | TIME_NOTIMEMARKER,
                                          &c.time, nullptr, buffer, c.size);
        EXPECT_EQ(result, c.expectedResult) << c.name;
        if (c.expectedText != nullptr) {
            EXPECT_STREQ(buffer, c.expectedText) << c.name;
        } else {
            EXPECT_EQ(buffer[0], '#') << c.name << ": buffer touched on failure";
        }
    }
}

TEST(PlatformBaseTimeFormat, SecondsUnlessSuppressed) {
    const SYSTEMTIME t = MakeTime(2026, 1, 1, 9, 8, 7);
    char buffer[20];
    // With flags 0 the seconds appear: "09:08:07" is 8 characters plus the terminator, so 9.
    EXPECT_EQ(GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, 0, &t, nullptr, buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "09:08:07");
}

TEST(PlatformBaseDateFormat, NullTimeMeansNowAndPicturesAreRefused) {
    char buffer[20];
    // A null time formats the current moment, so only the lengths are checked: 11 for a date, 6
    // for hours and minutes. Any non-null format picture is refused with 0, even with a valid
    // time.
    EXPECT_EQ(GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buffer,
                             sizeof buffer),
              11);
    EXPECT_EQ(GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, buffer,
                             sizeof buffer),
              6);
    const SYSTEMTIME t = MakeTime(2026, 1, 1, 9, 8, 7);
    EXPECT_EQ(GetDateFormatA(LOCALE_SYSTEM_DEFAULT, 0, &t, "yyyy", buffer, sizeof buffer), 0);
    EXPECT_EQ(GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, 0, &t, "HH", buffer, sizeof buffer), 0);
}

} // namespace
