// Gamepads through the SDL host: SDL's controller events read as gamepad events, and a virtual pad
// plugged in, pressed, pushed and pulled out again reaching a real window as key messages, with
// the held directions repeated on the test clock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/sdl/sdl_gamepads.h"
#include "platform/win32/system_testing.h"
#include "platform/win32/window.h"
#include "platform/win32/window_testing.h"
#include "tests/platform/host/sdl/virtual_pad.h"
#include "tests/platform/win32/recording_window.h"
#include "tests/support/scoped_env.h"

namespace {

// A key message as the window received it.
struct Message {
    // WM_KEYDOWN or WM_KEYUP; other messages are filtered out in Pump.
    UINT message;
    WPARAM key;
    // Set only for a key-down that carries the previous-key-state bit 30 of lParam.
    bool repeat;
    // Equality lets whole vectors of messages be compared in one EXPECT_EQ.
    bool operator==(const Message&) const = default;
};

// googletest finds this function and uses it to print a failing Message as its kind, its key in
// hex and "repeat".
void PrintTo(const Message& m, std::ostream* out) {
    *out << (m.message == WM_KEYDOWN ? "down 0x"
             : m.message == WM_KEYUP ? "up 0x"
                                     : "other 0x")
         << std::hex << m.key << (m.repeat ? " repeat" : "");
}

Message Down(WPARAM key) {
    return Message{WM_KEYDOWN, key, false};
}
Message Up(WPARAM key) {
    return Message{WM_KEYUP, key, false};
}
Message Repeat(WPARAM key) {
    return Message{WM_KEYDOWN, key, true};
}

class GamepadWindowTest : public ::testing::Test {
  protected:
    // The tick clock is pinned at 1000 before the window opens, so repeat times count from a known
    // tick; the first Pump drains whatever opening the window posted.
    void SetUp() override {
        ResetWindowsForTest();
        ClearReceivedMessages();
        SetTickCountOverride(1000);
        window = CreateRecordingWindow();
        if (window == nullptr) {
            // The test is skipped rather than failed when the dummy driver cannot open a window.
            GTEST_SKIP() << "no window can be opened with the dummy driver: " << SDL_GetError();
        }
        Pump();
    }
    // Clears the override so later tests read the real tick count.
    void TearDown() override {
        ResetWindowsForTest();
        ClearTickCountOverride();
    }

    // Runs the game's loop over what waits and answers the key messages the window received.
    static std::vector<Message> Pump() {
        // Cleared first, so the result holds only what this pump delivered.
        ClearReceivedMessages();
        MSG msg{};
        // No more than 100 messages per pump, so a source that keeps posting cannot hang a test.
        for (int round = 0; round < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++round) {
            DispatchMessageA(&msg);
        }
        std::vector<Message> keys;
        for (const ReceivedMessage& received : ReceivedMessages()) {
            if (received.message == WM_KEYDOWN || received.message == WM_KEYUP) {
                keys.push_back(Message{received.message, received.wParam,
                                       received.message == WM_KEYDOWN &&
                                           (received.lParam & (LPARAM{1} << 30)) != 0});
            }
        }
        return keys;
    }

    // Moves the test clock to the tick, then pumps; held keys repeat according to this clock.
    static std::vector<Message> At(DWORD tick) {
        SetTickCountOverride(tick);
        return Pump();
    }

    // These members are built before SetUp runs, so the variables are already set when the window
    // opens.
    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv windowed{"PLONKA_WINDOWED", "1"};
    // The dummy driver gives no window the keyboard's focus, and SDL drops a pad's events while
    // none has it.
    ScopedEnv background{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
    // Stays null when SetUp skips the test.
    HWND window = nullptr;
};

// SDL's controller events read as gamepad events: buttons by their place, axes as they are, the
// buttons the game has no word for dropped.
TEST(SdlGamepadReading, ButtonsByPlaceAndAxes) {
    // Pad number 7 is used to check that the pad's number is carried into the read event.
    const auto button = [](Uint32 type, Uint8 which) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.which = 7;
        event.cbutton.button = which;
        return event;
    };
    const auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = 7;
        event.caxis.axis = which;
        event.caxis.value = value;
        return event;
    };
    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<InputEvent> read;
    };
    // A, B, X and Y are read by their place on the pad: south, east, west and north.
    const Case cases[] = {
        {"A",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         {GamepadPressed{7, GamepadButton::South}}},
        {"BReleased",
         button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
         {GamepadReleased{7, GamepadButton::East}}},
        {"X",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
         {GamepadPressed{7, GamepadButton::West}}},
        {"Y",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
         {GamepadPressed{7, GamepadButton::North}}},
        {"Back",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
         {GamepadPressed{7, GamepadButton::Back}}},
        {"Start",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         {GamepadPressed{7, GamepadButton::Start}}},
        {"LeftShoulder",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
         {GamepadPressed{7, GamepadButton::LeftShoulder}}},
        {"RightStick",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSTICK),
         {GamepadPressed{7, GamepadButton::RightStick}}},
        {"DpadUp",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
         {GamepadPressed{7, GamepadButton::DpadUp}}},
        {"DpadRight",
         button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         {GamepadReleased{7, GamepadButton::DpadRight}}},
        {"GuideHasNoWord", button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE), {}},
        {"PaddleHasNoWord", button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_PADDLE1), {}},
        {"LeftX",
         axis(SDL_CONTROLLER_AXIS_LEFTX, -32768),
         {GamepadAxisMoved{7, GamepadAxis::LeftX, -32768}}},
        {"LeftY",
         axis(SDL_CONTROLLER_AXIS_LEFTY, 1234),
         {GamepadAxisMoved{7, GamepadAxis::LeftY, 1234}}},
        {"RightTrigger",
         axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
         {GamepadAxisMoved{7, GamepadAxis::RightTrigger, 32767}}},
        {"UnknownAxis", axis(SDL_CONTROLLER_AXIS_MAX, 5), {}},
    };
    // Even the dropped buttons and the unknown axis count as gamepad events; only their read list
    // is empty.
    for (const Case& c : cases) {
        EXPECT_TRUE(IsSdlGamepadEvent(c.event)) << c.name;
        EXPECT_EQ(ReadSdlGamepadEvent(c.event), c.read) << c.name;
    }
    // A keyboard event is not taken as a gamepad event.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(IsSdlGamepadEvent(key));
}

// A pad plugged in after the window opened: every button by its place and the left stick past
// its threshold reach the window as key messages; the buttons and axes the game has no key for
// give none.
TEST_F(GamepadWindowTest, PluggedInPadPressesKeys) {
    // The pad is made after SetUp opened the window, so it arrives as a plug-in.
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    // Plugging in alone gives no key message.
    EXPECT_EQ(Pump(), std::vector<Message>{});
    const std::pair<SDL_GameControllerButton, WPARAM> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, VK_GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, VK_GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, VK_GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, VK_GAMEPAD_Y},
        {SDL_CONTROLLER_BUTTON_BACK, VK_GAMEPAD_VIEW},
        {SDL_CONTROLLER_BUTTON_START, VK_GAMEPAD_MENU},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, VK_GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VK_GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, VK_GAMEPAD_LEFT_THUMBSTICK_BUTTON},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, VK_GAMEPAD_RIGHT_THUMBSTICK_BUTTON},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_GAMEPAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_GAMEPAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_GAMEPAD_DPAD_RIGHT},
    };
    // Each press gives exactly one key-down and each release exactly one key-up, pumped one at a
    // time so that no two mix.
    for (const auto& [button, key] : buttons) {
        pad.Button(button, true);
        EXPECT_EQ(Pump(), std::vector<Message>{Down(key)}) << button;
        pad.Button(button, false);
        EXPECT_EQ(Pump(), std::vector<Message>{Up(key)}) << button;
    }
    // Guide has no key, so pressing it gives nothing.
    pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    EXPECT_EQ(Pump(), std::vector<Message>{});

    struct Push {
        SDL_GameControllerAxis axis;
        Sint16 value;
        std::vector<Message> messages;
    };
    // -10000 keeps left held and -6000 lets go of it, so the release point lies between those two;
    // going straight from full down to full up gives the up for down before the down for up.
    const Push pushes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {Down(VK_GAMEPAD_LEFT_THUMBSTICK_LEFT)}},
        {SDL_CONTROLLER_AXIS_LEFTX, -10000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -6000, {Up(VK_GAMEPAD_LEFT_THUMBSTICK_LEFT)}},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, {Down(VK_GAMEPAD_LEFT_THUMBSTICK_DOWN)}},
        {SDL_CONTROLLER_AXIS_LEFTY,
         -32768,
         {Up(VK_GAMEPAD_LEFT_THUMBSTICK_DOWN), Down(VK_GAMEPAD_LEFT_THUMBSTICK_UP)}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {Up(VK_GAMEPAD_LEFT_THUMBSTICK_UP)}},
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {Down(VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT)}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {Up(VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT)}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {}},
    };
    // Each push is pumped on its own, so every message list belongs to one axis value.
    for (const Push& push : pushes) {
        pad.Axis(push.axis, push.value);
        EXPECT_EQ(Pump(), push.messages) << push.axis << " at " << push.value;
    }
}

// Held directions repeat on the tick clock, the first after 500 ms and then every 33 ms, until
// released or the window loses the focus.
TEST_F(GamepadWindowTest, HeldDirectionsRepeatOnTheClock) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // The press happens at tick 1000, the tick SetUp pinned, so the first repeat is due 500 ms
    // later at 1500 and the next 33 ms after that at 1533.
    EXPECT_EQ(At(1000), std::vector<Message>{Down(VK_GAMEPAD_DPAD_DOWN)});
    EXPECT_EQ(At(1499), std::vector<Message>{});
    EXPECT_EQ(At(1500), std::vector<Message>{Repeat(VK_GAMEPAD_DPAD_DOWN)});
    EXPECT_EQ(At(1532), std::vector<Message>{});
    EXPECT_EQ(At(1533), std::vector<Message>{Repeat(VK_GAMEPAD_DPAD_DOWN)});
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    // Releasing gives the up, and at 3000 nothing repeats any more.
    EXPECT_EQ(At(1540), std::vector<Message>{Up(VK_GAMEPAD_DPAD_DOWN)});
    EXPECT_EQ(At(3000), std::vector<Message>{});

    // A stick pushed past its threshold repeats like a D-pad direction: down at 3000, then a
    // repeat at 3500.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(At(3000), std::vector<Message>{Down(VK_GAMEPAD_LEFT_THUMBSTICK_UP)});
    EXPECT_EQ(At(3500), std::vector<Message>{Repeat(VK_GAMEPAD_LEFT_THUMBSTICK_UP)});
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The focus-lost event is addressed to this window's SDL id and pushed into SDL's queue, so
    // the next pump delivers it.
    focusLost.window.windowID = GetScreenWindowId(window);
    SDL_PushEvent(&focusLost);
    // Losing the focus lets go of the held direction, and no repeat comes after it.
    EXPECT_EQ(At(3510), std::vector<Message>{Up(VK_GAMEPAD_LEFT_THUMBSTICK_UP)});
    EXPECT_EQ(At(5000), std::vector<Message>{});
}

// Two pads hold a key until the last lets go; a pad pulled out lets go of what it held, and its
// repeat stops; a pad plugged in after that plays.
TEST_F(GamepadWindowTest, PulledOutPadLetsGoOfWhatItHeld) {
    // Kept in a unique_ptr so it can be destroyed partway through, which pulls it out.
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    ASSERT_TRUE(first->Attached() && second.Attached()) << SDL_GetError();
    Pump();
    first->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    second.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // Both pads hold left, but the window gets only one key-down.
    EXPECT_EQ(At(1000), std::vector<Message>{Down(VK_GAMEPAD_DPAD_LEFT)});
    first->Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    EXPECT_EQ(At(1100), std::vector<Message>{Down(VK_GAMEPAD_LEFT_THUMBSTICK_DOWN)});
    // Destroying the pad detaches it.
    first.reset();
    EXPECT_EQ(At(1200), std::vector<Message>{Up(VK_GAMEPAD_LEFT_THUMBSTICK_DOWN)})
        << "the other pad still holds the D-pad's left";
    EXPECT_EQ(At(2000), std::vector<Message>{}) << "the repeat went with the released direction";
    // The last pad holding left is pulled out, so left is finally let go.
    second.Detach();
    EXPECT_EQ(At(2100), std::vector<Message>{Up(VK_GAMEPAD_DPAD_LEFT)});

    // A pad plugged in after both others are gone still reaches the window.
    VirtualPad third;
    ASSERT_TRUE(third.Attached()) << SDL_GetError();
    Pump();
    third.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(At(2200), std::vector<Message>{Down(VK_GAMEPAD_A)});
}

} // namespace
