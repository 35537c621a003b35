// The hosts' input events and the window messages they give: packed positions and their extra
// information, buttons, key codes and bits, Alt+Enter, the window's state and its close.
#include "platform/win32/input_translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x100});

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPARAM extraInfo;
    bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& sent, std::ostream* out) {
    *out << std::hex << "{0x" << sent.message << ", 0x" << sent.wParam << ", 0x" << sent.lParam
         << ", 0x" << sent.extraInfo << "}";
}

std::vector<Sent>& Received() {
    static std::vector<Sent> received;
    return received;
}

std::vector<MSG>& ReceivedMessages() {
    static std::vector<MSG> received;
    return received;
}

void Record(const MSG& msg, LPARAM extraInfo) {
    ReceivedMessages().push_back(msg);
    Received().push_back(Sent{msg.message, msg.wParam, msg.lParam, extraInfo});
}

constexpr LPARAM At(std::int32_t x, std::int32_t y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

constexpr LPARAM kDown = 1;
constexpr LPARAM kRepeat = 1 | (LPARAM{1} << 30);
constexpr LPARAM kUp = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);
constexpr LPARAM kTouch = MI_WP_SIGNATURE | kTouchExtraInfoBit;
const LPARAM kGameSize = MAKELPARAM(1024, 768);

struct Case {
    const char* name;
    InputEvent event;
    std::vector<Sent> messages;
    InputResponse response;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr InputResponse kTaken{true, false, false};
constexpr InputResponse kOverBars{true, false, true};
constexpr InputResponse kNone{};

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
    {"GamepadButtonMakesNothing", GamepadPressed{0, GamepadButton::South}, {}, kNone},
    {"GamepadAxisMakesNothing", GamepadAxisMoved{0, GamepadAxis::LeftX, -32768}, {}, kNone},
};

class InputTranslationTable : public ::testing::TestWithParam<Case> {};

TEST_P(InputTranslationTable, GivesTheWindowItsMessages) {
    const Case& c = GetParam();
    Received().clear();
    ReceivedMessages().clear();
    InputTranslation translation;
    EXPECT_EQ(translation.Translate(kWindow, c.event, &Record), c.response);
    EXPECT_EQ(Received(), c.messages);
    for (const MSG& msg : ReceivedMessages()) {
        EXPECT_EQ(msg.hwnd, kWindow);
        EXPECT_EQ(static_cast<std::uint64_t>(static_cast<std::uintptr_t>(msg.lParam)) >> 32, 0u)
            << "only 32 bits are used, as on Windows";
    }
}

INSTANTIATE_TEST_SUITE_P(Events, InputTranslationTable, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The Enter held as part of Alt+Enter is swallowed by where it sits, until it is released, even
// after Alt was let go; the other Enter key still passes.
TEST(InputTranslationAltEnter, SwallowsItsEnterKeyUntilReleased) {
    InputTranslation translation;
    Received().clear();
    const InputEvent steps[] = {
        KeyPressed{Key::Enter, KeyPlace::Numpad, false, true},
        KeyPressed{Key::Enter, KeyPlace::Numpad, true, false},
        KeyPressed{Key::Enter, KeyPlace::Main, false, false},
        KeyReleased{Key::Enter, KeyPlace::Main},
        KeyReleased{Key::Enter, KeyPlace::Numpad},
        KeyPressed{Key::Enter, KeyPlace::Numpad, false, false},
    };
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
