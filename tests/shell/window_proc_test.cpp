// WindowProc: the input state, the active flag and the closes it asks for.
#include <gtest/gtest.h>

#include "game/puzzle/rules/game_variables.h"
#include "tests/shell/shell_session.h"

namespace {

// Each test gets a fresh ShellSession, so the game state is reset and a window exists before every
// case.
class WindowProcTest : public ::testing::Test {
  protected:
    // The messages waiting in the queue, removed.
    std::vector<MSG> TakeQueue() {
        // Takes messages for every window, not only the session's window.
        std::vector<MSG> taken;
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(message);
        }
        return taken;
    }

    int CountClosesFor(const std::vector<MSG>& messages) {
        int closes = 0;
        for (const MSG& m : messages) {
            // Only WM_CLOSE messages addressed to the session's window are counted.
            closes += m.message == WM_CLOSE && m.hwnd == session.Window() ? 1 : 0;
        }
        return closes;
    }

    ShellSession session;
};

TEST_F(WindowProcTest, SizeMessagesSetTheActiveFlagAndRestartTheFrameClock) {
    struct Case {
        WPARAM kind;
        bool active;
    };
    const Case cases[] = {{SIZE_MINIMIZED, false},
                          {SIZE_RESTORED, true},
                          {SIZE_MAXHIDE, false},
                          {SIZE_MAXIMIZED, true},
                          {SIZE_MAXSHOW, true}};
    // lastTick is set to 1 as a marker: an active size must replace it with the clock, while an
    // inactive one must leave it alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        lastTick = 1;
        // The clock differs for each kind, so a lastTick left over from the previous case cannot
        // pass.
        session.SetClock(777000 + static_cast<DWORD>(c.kind));
        session.Send(WM_SIZE, c.kind);
        EXPECT_EQ(appActive, c.active);
        EXPECT_EQ(lastTick, c.active ? session.Clock() : 1u);
    }
}

TEST_F(WindowProcTest, MousePositionIsTakenUnsignedFromMovesOnly) {
    session.MouseTo(640, 480);
    EXPECT_EQ(mouseX, 640);
    EXPECT_EQ(mouseY, 480);
    // A position left of or above the picture arrives as 0xFFFF and stays unsigned.
    session.Send(WM_MOUSEMOVE, 0, MAKELPARAM(0xFFFF, 0xFFFE));
    EXPECT_EQ(mouseX, 65535);
    EXPECT_EQ(mouseY, 65534);
    // Button messages carry a position too, but do not move the mouse.
    session.Send(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(mouseX, 65535);
    EXPECT_EQ(mouseY, 65534);
}

TEST_F(WindowProcTest, ButtonsChangeOnlyTheirOwnBit) {
    session.LeftDown();
    EXPECT_EQ(mouseButtons, 1);
    session.RightDown();
    EXPECT_EQ(mouseButtons, 3);
    // A move between the button changes checks that moving does not touch the button bits.
    session.MouseTo(5, 5);
    session.LeftUp();
    EXPECT_EQ(mouseButtons, 2);
    session.RightUp();
    EXPECT_EQ(mouseButtons, 0);
    // Releasing an already clear button leaves the bit at 0 rather than toggling it.
    session.LeftUp();
    EXPECT_EQ(mouseButtons, 0);
}

TEST_F(WindowProcTest, EscapeIsALevelAndOtherKeysDoNothing) {
    // Emptying the queue left by setup first means the final check concerns only these keys.
    TakeQueue();
    session.Key(VK_SPACE);
    session.Send(WM_KEYUP, VK_ESCAPE);
    EXPECT_FALSE(escapePressed);
    session.Key(VK_ESCAPE);
    // After two presses and a later key-up, escapePressed is still set: key-down sets it and
    // key-up never clears it.
    session.Key(VK_ESCAPE);
    EXPECT_TRUE(escapePressed);
    session.Send(WM_KEYUP, VK_ESCAPE);
    EXPECT_TRUE(escapePressed);
    EXPECT_TRUE(TakeQueue().empty());
}

TEST_F(WindowProcTest, EndKeyPostsOneCloseForEachPress) {
    TakeQueue();
    session.Key(VK_END);
    session.Key(VK_END);
    EXPECT_EQ(CountClosesFor(TakeQueue()), 2);
    // The closes are only posted, never handled, so the screen stays at 0.
    EXPECT_EQ(currentScreen, 0);
}

TEST_F(WindowProcTest, QuitRequestedPostsACloseAfterEveryMessage) {
    TakeQueue();
    session.MouseTo(1, 1);
    EXPECT_EQ(CountClosesFor(TakeQueue()), 0);
    quitRequested = true;
    session.MouseTo(2, 2);
    session.Send(WM_KEYUP, VK_SPACE);
    const std::vector<MSG> queued = TakeQueue();
    EXPECT_EQ(CountClosesFor(queued), 2);
    // Exactly two messages are queued, one close for each of the two messages handled while
    // quitRequested was set, and the move still updated mouseX.
    EXPECT_EQ(queued.size(), 2u);
    EXPECT_EQ(mouseX, 2);
}

} // namespace
