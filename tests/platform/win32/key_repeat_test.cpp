// The repeat of held gamepad directions: the messages made for given ticks of the clock.
#include "platform/win32/key_repeat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A handle that is never dereferenced, compared only against the hwnd of each repeat made.
const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x100});
// The same keystroke bits as on Windows: a fresh down, a repeat with bit 30, and an up with bits
// 30 and 31.
constexpr LPARAM kDown = 1;
constexpr LPARAM kRepeat = 1 | (LPARAM{1} << 30);
constexpr LPARAM kUp = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);

// Static so that Record, passed as a plain function, can reach it; each test empties it first.
std::vector<MSG>& Made() {
    static std::vector<MSG> made;
    return made;
}

// The callback Emit hands each repeat to; the extra information is not looked at.
void Record(const MSG& msg, LPARAM) {
    Made().push_back(msg);
}

// A message the window's translation made at tick `at`, followed by the repeat; or, with message
// 0, the repeat asked at tick `at` for what is due.
struct Step {
    DWORD at;
    UINT message;
    WPARAM key;
    // The keystroke bits; a down carrying kRepeat marks itself as a repeat.
    LPARAM bits;
};

Step Press(DWORD at, WPARAM key) {
    return Step{at, WM_KEYDOWN, key, kDown};
}
Step Release(DWORD at, WPARAM key) {
    return Step{at, WM_KEYUP, key, kUp};
}
Step Ask(DWORD at) {
    return Step{at, 0, 0, 0};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    // The key of each repeat made, in order.
    std::vector<WPARAM> repeats;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr WPARAM kDpadUp = VK_GAMEPAD_DPAD_UP;
constexpr WPARAM kStickLeft = VK_GAMEPAD_LEFT_THUMBSTICK_LEFT;

// The rows show 500 ticks from the press to the first repeat and 33 ticks after each repeat made.
// Pressed at 1000, repeats come at 1500, 1533 and 1566, never at 1499 or 1532, and a second ask at
// 1500 makes nothing. A late ask at 2000 makes one repeat, and the next falls at 2033. Only the
// last direction pressed repeats, and releasing another key leaves it running. Across the wrap,
// 0xFFFFFF00 + 500 comes to 0xF4 as a DWORD, yet it still counts as 500 ticks.
const Case kCases[] = {
    {"FirstAfterTheDelayThenAtTheRate",
     {Press(1000, kDpadUp), Ask(1499), Ask(1500), Ask(1500), Ask(1532), Ask(1533), Ask(1566)},
     {kDpadUp, kDpadUp, kDpadUp}},
    {"ReleasedBeforeTheDelay", {Press(1000, kDpadUp), Release(1499, kDpadUp), Ask(1500)}, {}},
    {"ReleaseStopsIt",
     {Press(1000, kDpadUp), Ask(1500), Release(1510, kDpadUp), Ask(1533), Ask(3000)},
     {kDpadUp}},
    {"StickDirectionsRepeat",
     {Press(0, kStickLeft), Ask(499), Ask(500), Ask(533)},
     {kStickLeft, kStickLeft}},
    {"EveryDirection",
     {Press(0, VK_GAMEPAD_DPAD_DOWN), Ask(500), Press(600, VK_GAMEPAD_DPAD_LEFT), Ask(1100),
      Press(1200, VK_GAMEPAD_DPAD_RIGHT), Ask(1700), Press(1800, VK_GAMEPAD_LEFT_THUMBSTICK_UP),
      Ask(2300), Press(2400, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN), Ask(2900),
      Press(3000, VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT), Ask(3500)},
     {VK_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_DPAD_LEFT, VK_GAMEPAD_DPAD_RIGHT,
      VK_GAMEPAD_LEFT_THUMBSTICK_UP, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN,
      VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT}},
    {"ButtonsAndKeyboardKeysAreNotRepeatedHere",
     {Press(0, VK_GAMEPAD_A), Press(0, VK_GAMEPAD_MENU), Press(0, VK_LEFT), Ask(500), Ask(2000)},
     {}},
    {"TheLastDirectionPressedRepeats",
     {Press(1000, kDpadUp), Press(1200, kStickLeft), Ask(1500), Ask(1700), Release(1710, kDpadUp),
      Ask(1733), Release(1740, kStickLeft), Ask(1766)},
     {kStickLeft, kStickLeft}},
    {"ARepeatItselfRestartsNothing",
     {Press(1000, kDpadUp), Step{1400, WM_KEYDOWN, kDpadUp, kRepeat}, Ask(1500)},
     {kDpadUp}},
    {"MissedRepeatsAreSkippedNotBurst",
     {Press(1000, kDpadUp), Ask(2000), Ask(2000), Ask(2032), Ask(2033)},
     {kDpadUp, kDpadUp}},
    {"AcrossTheClocksWrap",
     {Press(0xFFFFFF00u, kDpadUp), Ask(0xFFFFFF00u + 499), Ask(0xFFFFFF00u + 500),
      Ask(0xFFFFFF00u + 532), Ask(0xFFFFFF00u + 533)},
     {kDpadUp, kDpadUp}},
};

class KeyRepeatTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyRepeatTable, MakesTheRepeatsDueAtEachTick) {
    const Case& c = GetParam();
    KeyRepeat repeat;
    Made().clear();
    for (const Step& step : c.steps) {
        // A step with a message stands for one the window's translation made, and goes to Follow
        // with its time. Message 0 asks Emit for whatever is due at that tick.
        if (step.message != 0) {
            MSG msg = MakeMessage(kWindow, step.message, step.key, step.bits);
            msg.time = step.at;
            repeat.Follow(msg);
        } else {
            repeat.Emit(step.at, &Record);
        }
    }
    std::vector<WPARAM> repeats;
    // Every message made must be a down for this window, carrying the repeat bits.
    for (const MSG& msg : Made()) {
        EXPECT_EQ(msg.hwnd, kWindow);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(msg.lParam, kRepeat);
        repeats.push_back(msg.wParam);
    }
    EXPECT_EQ(repeats, c.repeats);
}

INSTANTIATE_TEST_SUITE_P(Ticks, KeyRepeatTable, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// UntilDue gives nothing while no direction is held, and 500 right at the press. Once overdue it
// gives 0 rather than a wrapped difference, and 33 after a repeat made at 1600. The release clears
// it even with its time left unset.
TEST(KeyRepeatDue, TellsHowLongUntilTheNextRepeat) {
    KeyRepeat repeat;
    EXPECT_FALSE(repeat.UntilDue(0).has_value());
    MSG press = MakeMessage(kWindow, WM_KEYDOWN, kDpadUp, kDown);
    press.time = 1000;
    repeat.Follow(press);
    EXPECT_EQ(repeat.UntilDue(1000), std::optional<DWORD>(500));
    EXPECT_EQ(repeat.UntilDue(1600), std::optional<DWORD>(0));
    Made().clear();
    repeat.Emit(1600, &Record);
    EXPECT_EQ(repeat.UntilDue(1600), std::optional<DWORD>(33));
    repeat.Follow(MakeMessage(kWindow, WM_KEYUP, kDpadUp, kUp));
    EXPECT_FALSE(repeat.UntilDue(1600).has_value());
}

} // namespace
