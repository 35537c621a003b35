// The hosts' input events and the window messages they give: packed positions and their extra
// information, buttons, key codes and bits, Alt+Enter, the window's state and its close.
#include "platform/win32/input_translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// An arbitrary handle that is never dereferenced; it serves only as an identity, since every MSG
// handed to Record must carry it back in hwnd.
const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x100});

// What the tables compare for each message: its number, wParam and lParam, plus the extra
// information Translate passes beside the MSG. The defaulted equality lets whole vectors be
// compared with EXPECT_EQ.
struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPARAM extraInfo;
    bool operator==(const Sent&) const = default;
};

// Found by googletest through argument-dependent lookup to print a Sent when a comparison fails;
// hex suits message numbers and packed positions.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << std::hex << "{0x" << sent.message << ", 0x" << sent.wParam << ", 0x" << sent.lParam
         << ", 0x" << sent.extraInfo << "}";
}

// A function-local static, because Record is passed as a plain function pointer and has no other
// place to keep what it receives; each test clears it before translating.
std::vector<Sent>& Received() {
    static std::vector<Sent> received;
    return received;
}

// Keeps the whole MSG beside the compared Sent, so that hwnd and the width of lParam can be
// checked too.
std::vector<MSG>& ReceivedMessages() {
    static std::vector<MSG> received;
    return received;
}

// The callback handed to Translate, which calls it once for each message made, in order; it fills
// both records.
void Record(const MSG& msg, LPARAM extraInfo) {
    ReceivedMessages().push_back(msg);
    Received().push_back(Sent{msg.message, msg.wParam, msg.lParam, extraInfo});
}

// Packs x into the low word and y into the high word, each cut to 16 bits: At(-1, 384) gives
// 0xFFFF low and 0x0180 high. The table expects the translation to clamp to the 16-bit range
// first, so 70000 and -70000 become 32767 and -32768, where a bare cut would turn 70000 into 4464.
constexpr LPARAM At(std::int32_t x, std::int32_t y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Keystroke bits as on Windows: a repeat count of 1 in the low word, with the key not down before.
constexpr LPARAM kDown = 1;
// Repeat count 1 with bit 30 set, meaning the key was already down.
constexpr LPARAM kRepeat = 1 | (LPARAM{1} << 30);
// Bits 30 and 31 both set: the key was down and is now going up.
constexpr LPARAM kUp = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);
// Extra information of a touch: the pen-or-touch signature with kTouchExtraInfoBit added. A pen
// sends the bare signature and a mouse sends 0.
constexpr LPARAM kTouch = MI_WP_SIGNATURE | kTouchExtraInfoBit;
// The lParam of WM_SIZE when restored or maximised, 1024 wide in the low word and 768 high in the
// high word; minimised sends 0.
const LPARAM kGameSize = MAKELPARAM(1024, 768);

// One row of the table: an event, the messages it must make in order (empty when it makes none),
// and the response Translate must return.
struct Case {
    const char* name;
    InputEvent event;
    std::vector<Sent> messages;
    InputResponse response;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The first field marks the event as taken. The second, set only in the first Alt+Enter row, asks
// for a fullscreen toggle. The rows set the third when the point lies outside the 1024 by 768
// picture, at x -1 or 1024, or when it is clamped from far off.
constexpr InputResponse kTaken{true, false, false};
constexpr InputResponse kOverBars{true, false, true};
// All fields false, for events that make no message.
constexpr InputResponse kNone{};

// Rows of note: the middle button, the wheel, focus, the right stick and triggers make nothing.
// Keypad Digit1 gives its own code 0x61, while a main-block digit or letter gives its character.
// F5 is VK_F1 + 4, either Shift is VK_SHIFT and the keypad Enter is VK_RETURN. Alt+Enter is
// swallowed and toggles only on its first press. A stick value one short of kStickPressed makes
// nothing, and both visibility and window state become WM_SIZE.
const Case kCases[] = {
    {"MouseMoveInThePicture",
     PointerMoved{PointerKind::Mouse, 10, 20},
     {{WM_MOUSEMOVE, 0, At(10, 20), 0}},
     kTaken},
    {"FingerLeftOfThePictureIsOverTheBars",
     PointerMoved{PointerKind::Touch, -1, 384},
     {{WM_MOUSEMOVE, 0, At(-1, 384), kTouch}},
     kOverBars},
    {"FarPositionsClampInsteadOfWrapping",
     PointerMoved{PointerKind::Mouse, 70000, -70000},
     {{WM_MOUSEMOVE, 0, At(32767, -32768), 0}},
     kOverBars},
    {"PenPressAtTheLastPixel",
     PointerPressed{PointerKind::Pen, PointerButton::Left, 1023, 767},
     {{WM_LBUTTONDOWN, 0, At(1023, 767), MI_WP_SIGNATURE}},
     kTaken},
    {"LeftRelease",
     PointerReleased{PointerKind::Mouse, PointerButton::Left, 5, 6},
     {{WM_LBUTTONUP, 0, At(5, 6), 0}},
     kTaken},
    {"RightPress",
     PointerPressed{PointerKind::Mouse, PointerButton::Right, 5, 6},
     {{WM_RBUTTONDOWN, 0, At(5, 6), 0}},
     kTaken},
    {"RightReleaseRightOfThePicture",
     PointerReleased{PointerKind::Mouse, PointerButton::Right, 1024, 0},
     {{WM_RBUTTONUP, 0, At(1024, 0), 0}},
     kOverBars},
    {"MiddleButtonMakesNothing",
     PointerPressed{PointerKind::Mouse, PointerButton::Middle, 5, 6},
     {},
     kNone},
    {"KeyDown",
     KeyPressed{Key::Escape, KeyPlace::Main, false, false},
     {{WM_KEYDOWN, VK_ESCAPE, kDown, 0}},
     kTaken},
    {"KeyRepeat",
     KeyPressed{Key::End, KeyPlace::Main, true, false},
     {{WM_KEYDOWN, VK_END, kRepeat, 0}},
     kTaken},
    {"KeyUp", KeyReleased{Key::Escape, KeyPlace::Main}, {{WM_KEYUP, VK_ESCAPE, kUp, 0}}, kTaken},
    {"LetterIsItsCapital",
     KeyPressed{Key::Q, KeyPlace::Main, false, false},
     {{WM_KEYDOWN, 'Q', kDown, 0}},
     kTaken},
    {"DigitOfTheMainBlock",
     KeyPressed{Key::Digit7, KeyPlace::Main, false, false},
     {{WM_KEYDOWN, '7', kDown, 0}},
     kTaken},
    {"KeypadDigit",
     KeyPressed{Key::Digit1, KeyPlace::Numpad, false, false},
     {{WM_KEYDOWN, 0x61, kDown, 0}},
     kTaken},
    {"FunctionKey",
     KeyPressed{Key::F5, KeyPlace::Main, false, false},
     {{WM_KEYDOWN, VK_F1 + 4, kDown, 0}},
     kTaken},
    {"EitherShiftIsShift",
     KeyReleased{Key::Shift, KeyPlace::Right},
     {{WM_KEYUP, VK_SHIFT, kUp, 0}},
     kTaken},
    {"AltIsMenu",
     KeyPressed{Key::Alt, KeyPlace::Left, false, true},
     {{WM_KEYDOWN, VK_MENU, kDown, 0}},
     kTaken},
    {"KeypadEnterIsEnter",
     KeyPressed{Key::Enter, KeyPlace::Numpad, false, false},
     {{WM_KEYDOWN, VK_RETURN, kDown, 0}},
     kTaken},
    {"AltEnterTogglesAndIsSwallowed",
     KeyPressed{Key::Enter, KeyPlace::Main, false, true},
     {},
     InputResponse{true, true, false}},
    {"AltEnterRepeatIsSwallowedWithoutToggling",
     KeyPressed{Key::Enter, KeyPlace::Main, true, true},
     {},
     kTaken},
    {"HiddenIsMinimised", VisibilityChanged{true}, {{WM_SIZE, SIZE_MINIMIZED, 0, 0}}, kTaken},
    {"ShownIsRestored", VisibilityChanged{false}, {{WM_SIZE, SIZE_RESTORED, kGameSize, 0}}, kTaken},
    {"Minimised", Resized{WindowState::Minimised}, {{WM_SIZE, SIZE_MINIMIZED, 0, 0}}, kTaken},
    {"Restored", Resized{WindowState::Restored}, {{WM_SIZE, SIZE_RESTORED, kGameSize, 0}}, kTaken},
    {"Maximised",
     Resized{WindowState::Maximised},
     {{WM_SIZE, SIZE_MAXIMIZED, kGameSize, 0}},
     kTaken},
    {"Close", CloseAsked{}, {{WM_CLOSE, 0, 0, 0}}, kTaken},
    {"WheelMakesNothing", WheelTurned{1}, {}, kNone},
    {"FocusMakesNothing", FocusChanged{false}, {}, kNone},
    {"GamepadSouthIsA",
     GamepadPressed{0, GamepadButton::South},
     {{WM_KEYDOWN, VK_GAMEPAD_A, kDown, 0}},
     kTaken},
    {"GamepadButtonBeyondThoseNamedMakesNothing",
     GamepadPressed{0, static_cast<GamepadButton>(200)},
     {},
     kNone},
    {"GamepadReleaseOfWhatWasNotHeldMakesNothing",
     GamepadReleased{0, GamepadButton::South},
     {},
     kNone},
    {"LeftStickFullyLeft",
     GamepadAxisMoved{0, GamepadAxis::LeftX, -32768},
     {{WM_KEYDOWN, VK_GAMEPAD_LEFT_THUMBSTICK_LEFT, kDown, 0}},
     kTaken},
    {"LeftStickDownIsPositive",
     GamepadAxisMoved{0, GamepadAxis::LeftY, 32767},
     {{WM_KEYDOWN, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN, kDown, 0}},
     kTaken},
    {"LeftStickJustShortOfTheThreshold",
     GamepadAxisMoved{0, GamepadAxis::LeftY, -kStickPressed + 1},
     {},
     kNone},
    {"RightStickMakesNothing", GamepadAxisMoved{0, GamepadAxis::RightX, -32768}, {}, kNone},
    {"TriggerMakesNothing", GamepadAxisMoved{0, GamepadAxis::LeftTrigger, 32767}, {}, kNone},
};

// Runs GivesTheWindowItsMessages once for each row of kCases.
class InputTranslationTable : public ::testing::TestWithParam<Case> {};

TEST_P(InputTranslationTable, GivesTheWindowItsMessages) {
    const Case& c = GetParam();
    // Both records are static and shared by every test, so they are emptied before translating.
    Received().clear();
    ReceivedMessages().clear();
    // A fresh translation for each row, so no key, button or stick held by an earlier row changes
    // the result.
    InputTranslation translation;
    EXPECT_EQ(translation.Translate(kWindow, c.event, &Record), c.response);
    EXPECT_EQ(Received(), c.messages);
    for (const MSG& msg : ReceivedMessages()) {
        EXPECT_EQ(msg.hwnd, kWindow);
        // The upper 32 bits of a host LPARAM must stay zero. A high word of 0x8000 or more, as in
        // At(32767, -32768) giving 0x80007FFF, must not be sign-extended into 0xFFFFFFFF80007FFF.
        EXPECT_EQ(static_cast<std::uint64_t>(static_cast<std::uintptr_t>(msg.lParam)) >> 32, 0u)
            << "only 32 bits are used, as on Windows";
    }
}

// Names each instance after its row, so a failure reads as
// Events/InputTranslationTable.GivesTheWindowItsMessages/KeyUp. googletest accepts only letters,
// digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Events, InputTranslationTable, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Every button by its place gives its own key code, down and up.
TEST(InputTranslationGamepad, EachButtonIsItsKey) {
    // Each named button and the gamepad key code it must give.
    const std::pair<GamepadButton, WPARAM> buttons[] = {
        {GamepadButton::South, VK_GAMEPAD_A},
        {GamepadButton::East, VK_GAMEPAD_B},
        {GamepadButton::West, VK_GAMEPAD_X},
        {GamepadButton::North, VK_GAMEPAD_Y},
        {GamepadButton::Back, VK_GAMEPAD_VIEW},
        {GamepadButton::Start, VK_GAMEPAD_MENU},
        {GamepadButton::LeftShoulder, VK_GAMEPAD_LEFT_SHOULDER},
        {GamepadButton::RightShoulder, VK_GAMEPAD_RIGHT_SHOULDER},
        {GamepadButton::LeftStick, VK_GAMEPAD_LEFT_THUMBSTICK_BUTTON},
        {GamepadButton::RightStick, VK_GAMEPAD_RIGHT_THUMBSTICK_BUTTON},
        {GamepadButton::DpadUp, VK_GAMEPAD_DPAD_UP},
        {GamepadButton::DpadDown, VK_GAMEPAD_DPAD_DOWN},
        {GamepadButton::DpadLeft, VK_GAMEPAD_DPAD_LEFT},
        {GamepadButton::DpadRight, VK_GAMEPAD_DPAD_RIGHT},
    };
    // A new translation for every button, so each press finds nothing held. Pad 3 shows that the
    // pad number plays no part in the key.
    for (const auto& [button, key] : buttons) {
        InputTranslation translation;
        Received().clear();
        EXPECT_EQ(translation.Translate(kWindow, GamepadPressed{3, button}, &Record), kTaken);
        EXPECT_EQ(translation.Translate(kWindow, GamepadReleased{3, button}, &Record), kTaken);
        // The press must make exactly one down with kDown and the release exactly one up with kUp.
        EXPECT_EQ(Received(),
                  (std::vector<Sent>{{WM_KEYDOWN, key, kDown, 0}, {WM_KEYUP, key, kUp, 0}}))
            << static_cast<int>(button);
    }
}

// Sequences through one translation: the stick's hysteresis, keys held by several pads, and the
// focus lost while pads hold keys. Each step lists the messages it makes.
TEST(InputTranslationGamepad, StickHysteresisSeveralPadsAndFocus) {
    // One event and exactly the messages it must make.
    struct Step {
        InputEvent event;
        std::vector<Sent> messages;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // The expected key messages, carrying the bits of a fresh press and a release.
    const auto down = [](WPARAM key) { return Sent{WM_KEYDOWN, key, kDown, 0}; };
    const auto up = [](WPARAM key) { return Sent{WM_KEYUP, key, kUp, 0}; };
    // An event moving a pad's left stick sideways; y below moves it up and down, where a negative
    // value is upward.
    const auto x = [](std::uint32_t pad, std::int16_t value) {
        return GamepadAxisMoved{pad, GamepadAxis::LeftX, value};
    };
    const auto y = [](std::uint32_t pad, std::int16_t value) {
        return GamepadAxisMoved{pad, GamepadAxis::LeftY, value};
    };
    constexpr WPARAM kLeft = VK_GAMEPAD_LEFT_THUMBSTICK_LEFT;
    constexpr WPARAM kRight = VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT;
    constexpr WPARAM kUpward = VK_GAMEPAD_LEFT_THUMBSTICK_UP;
    constexpr WPARAM kDownward = VK_GAMEPAD_LEFT_THUMBSTICK_DOWN;
    // A stick direction goes down at kStickPressed but stays down until the value falls below
    // kStickReleased, so values between the two change nothing in either state. A swing straight
    // across lets go of the old direction before pressing the new one. A key shared by pads goes
    // down with its first holder and up with its last, and extra presses and releases make
    // nothing. Losing focus lets go of everything held; later releases, focus changes and the like
    // then make nothing, until a stick moves again.
    const Sequence sequences[] = {
        {"StickRestingNearTheThresholdDoesNotChatter",
         {{x(0, kStickPressed), {down(kRight)}},
          {x(0, kStickPressed - 1), {}},
          {x(0, kStickReleased), {}},
          {x(0, kStickPressed), {}},
          {x(0, kStickReleased - 1), {up(kRight)}},
          {x(0, kStickPressed - 1), {}},
          {x(0, -kStickPressed), {down(kLeft)}},
          {x(0, -kStickReleased), {}},
          {x(0, -kStickReleased + 1), {up(kLeft)}}}},
        {"StickSwungAcrossLetsGoFirst",
         {{x(0, -32768), {down(kLeft)}},
          {x(0, 32767), {up(kLeft), down(kRight)}},
          {y(0, -20000), {down(kUpward)}},
          {x(0, 0), {up(kRight)}},
          {y(0, 0), {up(kUpward)}}}},
        {"ButtonHeldWhileAnyPadHoldsIt",
         {{GamepadPressed{1, GamepadButton::DpadUp}, {down(VK_GAMEPAD_DPAD_UP)}},
          {GamepadPressed{2, GamepadButton::DpadUp}, {}},
          {GamepadPressed{1, GamepadButton::DpadUp}, {}},
          {GamepadReleased{1, GamepadButton::DpadUp}, {}},
          {GamepadReleased{2, GamepadButton::DpadUp}, {up(VK_GAMEPAD_DPAD_UP)}},
          {GamepadReleased{2, GamepadButton::DpadUp}, {}}}},
        {"StickHeldWhileAnyPadHoldsIt",
         {{x(1, -32768), {down(kLeft)}},
          {x(2, -32768), {}},
          {x(1, 0), {}},
          {x(2, 0), {up(kLeft)}}}},
        {"FocusLostLetsGoOfEverything",
         {{GamepadPressed{1, GamepadButton::South}, {down(VK_GAMEPAD_A)}},
          {y(2, 32767), {down(kDownward)}},
          {FocusChanged{false}, {up(VK_GAMEPAD_A), up(kDownward)}},
          {GamepadReleased{1, GamepadButton::South}, {}},
          {FocusChanged{true}, {}},
          {FocusChanged{false}, {}},
          {y(2, 32767), {down(kDownward)}}}},
    };
    // One translation for each sequence, kept across its steps, since each step's result depends
    // on what earlier steps left held.
    for (const Sequence& sequence : sequences) {
        InputTranslation translation;
        for (std::size_t step = 0; step < sequence.steps.size(); ++step) {
            Received().clear();
            const InputResponse response =
                translation.Translate(kWindow, sequence.steps[step].event, &Record);
            EXPECT_EQ(Received(), sequence.steps[step].messages)
                << sequence.name << ", step " << step;
            // In these sequences taken is set exactly when the step made a message.
            EXPECT_EQ(response.taken, !Received().empty()) << sequence.name << ", step " << step;
        }
    }
}

// The Enter held as part of Alt+Enter is swallowed by where it sits, until it is released, even
// after Alt was let go; the other Enter key still passes.
TEST(InputTranslationAltEnter, SwallowsItsEnterKeyUntilReleased) {
    // One translation across all steps, with the messages of every step recorded together.
    InputTranslation translation;
    Received().clear();
    // The keypad Enter with Alt toggles and is swallowed, and its repeat without Alt is still
    // swallowed. The main Enter passes both down and up. The keypad Enter's release is swallowed
    // and ends the hold, so its next press passes.
    const InputEvent steps[] = {
        KeyPressed{Key::Enter, KeyPlace::Numpad, false, true},
        KeyPressed{Key::Enter, KeyPlace::Numpad, true, false},
        KeyPressed{Key::Enter, KeyPlace::Main, false, false},
        KeyReleased{Key::Enter, KeyPlace::Main},
        KeyReleased{Key::Enter, KeyPlace::Numpad},
        KeyPressed{Key::Enter, KeyPlace::Numpad, false, false},
    };
    // Counts the toggles over all steps; only the first press may ask for one.
    int toggles = 0;
    for (const InputEvent& step : steps) {
        toggles += translation.Translate(kWindow, step, &Record).toggleFullscreen ? 1 : 0;
    }
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(Received(), (std::vector<Sent>{{WM_KEYDOWN, VK_RETURN, kDown, 0},
                                             {WM_KEYUP, VK_RETURN, kUp, 0},
                                             {WM_KEYDOWN, VK_RETURN, kDown, 0}}));
}

} // namespace
