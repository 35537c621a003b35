// Headless windows and the posted-message queue: order, peeking, quitting, closing, showing.
#include <gtest/gtest.h>

#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/window.h"
#include "platform/win32/window_testing.h"
#include "tests/platform/win32/recording_window.h"
#include "tests/support/stderr_capture.h"

namespace {

// Window state is shared across tests, so it is reset before and after each one and run headless;
// the recording of received messages is emptied as well.
class HeadlessWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetWindowsForTest();
        SetHeadlessWindows(true);
        ClearReceivedMessages();
        window = CreateRecordingWindow();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { ResetWindowsForTest(); }

    HWND window = nullptr;
};

TEST_F(HeadlessWindowTest, PostedMessagesArriveInOrderAndQuitEndsTheLoop) {
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    PostMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    PostQuitMessage(7);

    // The loop returns the code given to PostQuitMessage once the quit is reached. WM_QUIT itself
    // is not handed to the window, so only three messages are recorded.
    const std::optional<WPARAM> exitCode = RunMessageLoop(10);

    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 7u);
    ASSERT_EQ(ReceivedMessages().size(), 3u);
    EXPECT_EQ(ReceivedMessages()[0].message, WM_KEYDOWN);
    EXPECT_EQ(ReceivedMessages()[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(ReceivedMessages()[1].lParam, MAKELPARAM(10, 20));
    EXPECT_EQ(ReceivedMessages()[2].message, WM_LBUTTONDOWN);
}

TEST_F(HeadlessWindowTest, PeekWithoutRemovingLeavesTheMessageForGet) {
    PostMessageA(window, WM_KEYDOWN, VK_END, 1);
    MSG msg{};
    // Peeking twice without removing sees the same message; GetMessageA then takes it and leaves
    // the queue empty.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);

    MSG fetched{};
    EXPECT_EQ(GetMessageA(&fetched, nullptr, 0, 0), TRUE);
    EXPECT_EQ(fetched.hwnd, window);
    EXPECT_EQ(fetched.wParam, VK_END);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(HeadlessWindowTest, PeekWithRemoveAndFiltersTakeOnlyWhatMatches) {
    PostMessageA(window, WM_MOUSEMOVE, 0, 0);
    PostMessageA(window, WM_KEYDOWN, VK_END, 1);
    MSG msg{};
    // The window and range filter take the keyboard message ahead of the earlier mouse move, which
    // stays queued for the unfiltered peek.
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
}

TEST_F(HeadlessWindowTest, CloseDestroysTheWindowAndDropsItsMessages) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);

    // The close destroys the window and the loop ends with code 0; the key message queued behind
    // the close is dropped.
    const std::optional<WPARAM> exitCode = RunMessageLoop(10);

    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_EQ(CountReceived(WM_CLOSE), 1);
    EXPECT_EQ(CountReceived(WM_DESTROY), 1);
    EXPECT_EQ(CountReceived(WM_KEYDOWN), 0) << "queued for a window that is gone";
    // Once the window is destroyed, posting, showing and dispatching all refuse its handle, and a
    // stale MSG reaches nothing.
    EXPECT_EQ(PostMessageA(window, WM_KEYDOWN, VK_END, 1), FALSE);
    EXPECT_EQ(ShowWindow(window, SW_SHOW), FALSE);
    // Fields in order: hwnd, message, wParam, lParam, time, point.
    const MSG stale{window, WM_KEYDOWN, VK_END, 1, 0, {}};
    EXPECT_EQ(DispatchMessageA(&stale), 0);
    EXPECT_EQ(CountReceived(WM_KEYDOWN), 0);
}

// While quitRequested is set the game's procedure posts WM_CLOSE after every message, also while
// the window is being destroyed; the loop must still end.
LRESULT ClosingAfterEveryMessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Asks the loop to end when the close arrives.
        PostQuitMessage(0);
    }
    // Posted after every message, WM_DESTROY included, so the queue never empties; the loop must
    // end on the quit, not on running out of messages.
    PostMessageA(window, WM_CLOSE, 0, 0);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(HeadlessWindowTest, ProcedurePostingCloseAfterEveryMessageStillEnds) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ClosingAfterEveryMessageProc;
    windowClass.lpszClassName = "closing";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    const HWND closing = CreateWindowExA(0, "closing", "closing", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0,
                                         nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(closing, nullptr);
    PostMessageA(closing, WM_KEYDOWN, VK_END, 1);

    // A value means the quit was reached within the loop's limit of 20.
    EXPECT_TRUE(RunMessageLoop(20).has_value());
}

TEST_F(HeadlessWindowTest, FirstShowingSendsRestoredSizeSynchronouslyAndOnce) {
    EXPECT_EQ(CountReceived(WM_SIZE), 0);

    EXPECT_EQ(ShowWindow(window, SW_SHOW), TRUE) << "created visible";
    ASSERT_EQ(CountReceived(WM_SIZE, SIZE_RESTORED), 1);
    // The first show sends WM_SIZE with 1024 by 768 straight to the procedure, so nothing is left
    // in the queue.
    EXPECT_EQ(ReceivedMessages().back().lParam, MAKELPARAM(1024, 768));
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "sent, not posted";

    // Hiding and then showing again sends no further WM_SIZE.
    ShowWindow(window, SW_HIDE);
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(CountReceived(WM_SIZE), 1);
}

TEST_F(HeadlessWindowTest, GetMessageNeverWaitsForMessagesThatCannotCome) {
    MSG msg{};
    // With nothing queued, GetMessageA returns 0 with WM_QUIT instead of blocking.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);

    ResetWindowsForTest();
    // After the reset it still returns 0 for any window, but -1 for a handle it no longer knows.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(GetMessageA(&msg, window, 0, 0), -1) << "unknown window";
}

TEST_F(HeadlessWindowTest, MinimisingLosesSurfacesAndRestoringReportsTheSize) {
    // DirectDraw test state is shared across tests, so it is reset both here and at the end.
    ResetDdrawControls();
    IDirectDraw7* ddraw = nullptr;
    ASSERT_EQ(
        DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&ddraw), IID_IDirectDraw7, nullptr),
        DD_OK);
    ASSERT_EQ(ddraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(ddraw->SetDisplayMode(1024, 768, 32, 0, 0), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface7* primary = nullptr;
    // A flipping primary with one back buffer, made full-screen exclusive on this window.
    ASSERT_EQ(ddraw->CreateSurface(&desc, &primary, nullptr), DD_OK);

    // While minimised the primary reports lost and refuses to flip. Restore succeeds even then,
    // and once the window is shown again the surface is no longer lost.
    SimulateWindowMinimized(window, true);
    EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(primary->Restore(), DD_OK);
    SimulateWindowMinimized(window, false);
    EXPECT_EQ(primary->IsLost(), DD_OK);

    // No quit is posted, so the loop returns no value; minimising and restoring queued one WM_SIZE
    // each.
    EXPECT_FALSE(RunMessageLoop(3).has_value());
    ASSERT_EQ(ReceivedMessages().size(), 2u);
    EXPECT_EQ(ReceivedMessages()[0].message, WM_SIZE);
    EXPECT_EQ(ReceivedMessages()[0].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(ReceivedMessages()[1].wParam, SIZE_RESTORED);

    primary->Release();
    ddraw->Release();
    ResetDdrawControls();
}

TEST_F(HeadlessWindowTest, CreationFailsWhenAskedOrForUnknownClass) {
    EXPECT_EQ(CreateWindowExA(0, "no such class", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    // Creation is made to fail until the switch is cleared.
    SetWindowCreationFails(true);
    EXPECT_EQ(CreateRecordingWindow(), nullptr);
    SetWindowCreationFails(false);
    EXPECT_NE(CreateRecordingWindow(), nullptr);
}

TEST_F(HeadlessWindowTest, MessageBoxWithoutDisplayWritesToStandardError) {
    // Skips where standard error cannot be captured.
    SKIP_WITHOUT_STDERR_CAPTURE();
    ::testing::internal::CaptureStderr();
    // With no display the box writes "caption: text" to standard error and answers IDOK.
    const int answer = MessageBoxA(window, "Files Missing!", "Exiting now...", MB_ICONERROR);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Exiting now...: Files Missing!\n");
    EXPECT_EQ(answer, IDOK);
}

} // namespace
