// The main menu: hover bounds, clicks that switch the screen, and what is no click.
#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

// Top-left corners of the three menu buttons. The cases below show that a button counts as hit
// only strictly inside its box: button 0 answers for x 81..589 and y 341..439, so its corner (80,
// 340) is a miss, and so are x = 590 and y = 440.
constexpr std::int32_t kButtonX[] = {80, 208, 336};
constexpr std::int32_t kButtonY[] = {340, 470, 600};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first level, for the play button.
        const std::string_view rows[12] = {"............", "............", "............",
                                           "............", "............", "............",
                                           "............", "............", "............",
                                           "............", ".a.a........", "############"};
        // The level is written before the switch to the menu, because the play button leads
        // straight into level 1.
        WriteLevel(session.Folder().Path(), 1, rows, 5);
        SwitchScreen(Screen::Menu);
    }

    // The frame each button shows in the last picture.
    std::string ButtonFrame(int i) { return session.At(kButtonX[i], kButtonY[i]); }

    // Returns the index of the one lit button, or -1 if none is lit. Button i must show frame 2i
    // when normal or 2i+1 when lit, so a hovered button 1 shows "mbuttons#3".
    std::int32_t Hovered() {
        int hovered = -1;
        for (int i = 0; i < 3; ++i) {
            const std::string normal = "mbuttons#" + std::to_string(2 * i);
            const std::string lit = "mbuttons#" + std::to_string(2 * i + 1);
            const std::string shown = ButtonFrame(i);
            EXPECT_TRUE(shown == normal || shown == lit) << shown;
            if (shown == lit) {
                // A second lit button in the same picture fails here, so at most one button may be
                // hovered.
                EXPECT_EQ(hovered, -1);
                hovered = i;
            }
        }
        return hovered;
    }

    ShellSession session;
};

TEST_F(MenuTest, ButtonsAreHitStrictlyInsideTheirBounds) {
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::int32_t hovered;
    };
    const Case cases[] = {
        {80, 341, -1},  {81, 340, -1},  {81, 341, 0},   {589, 439, 0},  {590, 439, -1},
        {589, 440, -1}, {208, 471, -1}, {209, 471, 1},  {717, 569, 1},  {337, 601, 2},
        {845, 699, 2},  {846, 699, -1}, {845, 700, -1}, {600, 460, -1}, {0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        session.MouseTo(c.x, c.y);
        // A frame must be drawn before the move shows in the picture that Hovered reads.
        session.Frame();
        EXPECT_EQ(Hovered(), c.hovered);
    }
}

TEST_F(MenuTest, CursorIsDrawnWithItsTopLeftAtTheMouse) {
    session.MouseTo(700, 100);
    session.Frame();
    EXPECT_EQ(session.At(700, 100), "cursor#0");
    // The pixels just left of and just above the mouse still show the background, so the cursor
    // image starts exactly at the mouse point.
    EXPECT_EQ(session.At(699, 100), "menuback");
    EXPECT_EQ(session.At(700, 99), "menuback");
}

TEST_F(MenuTest, LeftClickOnAButtonSwitchesAtOnce) {
    const Screen targets[] = {Screen::InGame, Screen::Options, Screen::Outro};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each pass starts again from the menu, because the previous pass left it.
        SwitchScreen(Screen::Menu);
        // Adding 100 and 50 to the corner puts the mouse well inside button i.
        session.MouseTo(kButtonX[i] + 100, kButtonY[i] + 50);
        session.LeftDown();
        session.Frame();
        EXPECT_EQ(currentScreen, static_cast<std::int32_t>(targets[i]));
        // The held button is not seen by the new screen.
        EXPECT_EQ(mouseButtons, 0);
        // The button is released before the next pass, so that pass starts with no button held.
        session.LeftUp();
    }
}

// The screen switches even though the press began outside a button. A left button that is held
// while over a button is enough.
TEST_F(MenuTest, PressOutsideThenDragOntoAButtonSwitches) {
    session.MouseTo(20, 20);
    session.LeftDown();
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    session.MouseTo(300, 500);
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Options));
}

// The right button alone does nothing, and with both held the button is lit but not taken.
// Releasing the right button leaves the left alone, and that counts as a click.
TEST_F(MenuTest, BothButtonsOrTheRightAloneAreNoClick) {
    session.MouseTo(300, 500);
    session.RightDown();
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    session.LeftDown();
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    EXPECT_EQ(Hovered(), 1);
    session.RightUp();
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Options));
}

TEST_F(MenuTest, EscapeDoesNothingHere) {
    // Two frames are drawn, so the screen has time to act on the key. It records the key but
    // neither leaves the menu nor asks to quit.
    session.Key(VK_ESCAPE);
    session.Frame();
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    EXPECT_TRUE(escapePressed);
    EXPECT_FALSE(quitRequested);
}

} // namespace
