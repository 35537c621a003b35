// AppWindow: one window per object, failed creation, the hidden cursor and the style.
#include <gtest/gtest.h>

#include "kit/app_window.h"
#include "platform/win32/window.h"
#include "platform/win32/window_testing.h"
#include "tests/platform/win32/recording_window.h"

namespace {

// kName is passed as both name arguments of Create; the second-create test passes different names
// and gets the first window back.
constexpr const char* kName = "Plonka! 2k1";
constexpr std::int32_t kIcon = 101;

class AppWindowTest : public ::testing::Test {
  protected:
    // Each test starts from zeroed counters and an empty message record, so the exact call counts
    // the tests expect belong to that test alone.
    void SetUp() override {
        ResetWindowsForTest();
        SetHeadlessWindows(true);
        ClearReceivedMessages();
    }
    // Resetting again here keeps this test's window and failure setting away from later tests.
    void TearDown() override { ResetWindowsForTest(); }

    // Passes the process's own module handle, SW_SHOW and the recording procedure, so messages the
    // window receives can be counted.
    HWND Create() {
        return appWindow.Create(GetModuleHandleA(nullptr), kName, kName, kIcon, SW_SHOW,
                                RecordingWindowProc);
    }

    AppWindow appWindow;
};

TEST_F(AppWindowTest, CreateShowsTheWindowAndHidesTheCursorOnce) {
    EXPECT_EQ(appWindow.GetHandle(), nullptr);

    const HWND window = Create();

    ASSERT_NE(window, nullptr);
    EXPECT_EQ(appWindow.GetHandle(), window);
    // WM_SIZE with SIZE_RESTORED is counted right after Create returns, with no message loop run
    // yet.
    EXPECT_EQ(CountReceived(WM_SIZE, SIZE_RESTORED), 1) << "active before the loop starts";
    const WindowTestCounters counters = GetWindowTestCounters();
    EXPECT_EQ(counters.registerClassCalls, 1);
    EXPECT_EQ(counters.createWindowCalls, 1);
    EXPECT_EQ(counters.showCursorCalls, 1);
    // The display counter starts at zero, so one hiding call leaves it at -1.
    EXPECT_EQ(counters.cursorDisplayCount, -1);

    // Posting Escape and dispatching exactly one message shows that the procedure given to Create
    // is the one wired to the window.
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
    MSG msg{};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    DispatchMessageA(&msg);
    EXPECT_EQ(CountReceived(WM_KEYDOWN, VK_ESCAPE), 1) << "the given procedure gets messages";
}

TEST_F(AppWindowTest, SecondCreateReturnsTheFirstWindowAndDoesNothingElse) {
    const HWND first = Create();
    ASSERT_NE(first, nullptr);

    // A null instance, other names, another icon and SW_HIDE are all ignored; the counters below
    // show nothing was registered, created or hidden again.
    EXPECT_EQ(appWindow.Create(nullptr, "other", "other", 7, SW_HIDE, RecordingWindowProc), first);

    const WindowTestCounters counters = GetWindowTestCounters();
    EXPECT_EQ(counters.registerClassCalls, 1);
    EXPECT_EQ(counters.createWindowCalls, 1);
    EXPECT_EQ(counters.showCursorCalls, 1);
}

TEST_F(AppWindowTest, FailedCreateLeavesNoWindowAndSetStyleCallsNothing) {
    SetWindowCreationFails(true);

    EXPECT_EQ(Create(), nullptr);
    EXPECT_EQ(appWindow.GetHandle(), nullptr);
    // With no window, SetStyle answers 0 and never reaches SetWindowLong, as the counter below
    // confirms.
    EXPECT_EQ(appWindow.SetStyle(WS_POPUP), 0);
    const WindowTestCounters counters = GetWindowTestCounters();
    EXPECT_EQ(counters.setWindowLongCalls, 0);
    EXPECT_EQ(counters.showCursorCalls, 0);
    EXPECT_EQ(CountReceived(WM_SIZE), 0);

    // The class stays registered; the next attempt goes on with it.
    SetWindowCreationFails(false);
    // The retry creates the window and hides the cursor once; the earlier failed attempt never hid
    // it.
    EXPECT_NE(Create(), nullptr);
    EXPECT_EQ(GetWindowTestCounters().showCursorCalls, 1);
}

TEST_F(AppWindowTest, SetStyleReturnsThePreviousStyle) {
    ASSERT_NE(Create(), nullptr);

    // The first call returns WS_POPUP | WS_VISIBLE because the window was shown; the second
    // returns WS_POPUP, the style the first call set.
    EXPECT_EQ(appWindow.SetStyle(WS_POPUP), static_cast<LONG>(WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(appWindow.SetStyle(WS_POPUP | WS_VISIBLE), static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(GetWindowTestCounters().setWindowLongCalls, 2);
}

} // namespace
