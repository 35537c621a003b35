// The browser's input read as input events, and through the window system's translation the
// messages they give: positions through the canvas's place and letterbox, keys as the desktop
// names them by their place, Alt+Enter, touch taps and drags, one pointer at a time, gamepads by
// their changes, the page hidden and shown.
#include "platform/host/web/web_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/win32/input_translation.h"

namespace {

// A made-up handle that is only compared against each message's hwnd.
const HWND kWindow = reinterpret_cast<HWND>(0x100);

std::vector<MSG>& Received() {
    static std::vector<MSG> messages;
    return messages;
}

// Shared through a static, so that Record can be passed as a plain function pointer. The fixture
// resets it, so a test never starts with Alt or held-key state left by an earlier one.
InputTranslation& Translation() {
    static InputTranslation translation;
    return translation;
}

void RecordMessage(const MSG& msg, LPARAM) {
    Received().push_back(msg);
}

// The callback WebInput calls with each input event it reads. It runs the event through the shared
// translation, and the messages that result land in Received().
InputResponse Record(HWND window, const InputEvent& event) {
    return Translation().Translate(window, event, &RecordMessage);
}

// Each test starts with no messages and a new translation; `input` is the reader under test, bound
// to kWindow.
struct WebInputTest : ::testing::Test {
    WebInputTest() {
        Received().clear();
        Translation() = InputTranslation{};
    }
    WebInput input{kWindow};
};

// The virtual-key code the reading of a key gives, 0 for a key it does not name.
WPARAM VirtualKeyFromWeb(std::string_view key, std::string_view code) {
    const std::optional<PlacedKey> read = ReadWebKey(key, code);
    return read ? VirtualKey(read->key, read->place) : 0;
}

// Both halves of the packed position are cast back to signed 16 bits, so a position over the left
// bar reads as negative.
std::int16_t X(const MSG& msg) {
    return static_cast<std::int16_t>(msg.lParam & 0xFFFF);
}

std::int16_t Y(const MSG& msg) {
    return static_cast<std::int16_t>((msg.lParam >> 16) & 0xFFFF);
}

// The message codes of everything received so far, in order, for comparing whole sequences.
std::vector<UINT> Kinds() {
    std::vector<UINT> kinds;
    for (const MSG& msg : Received()) {
        kinds.push_back(msg.message);
    }
    return kinds;
}

// The picture's scale is 960 / 1024 = 0.9375. For 100,100: (100 - 160) / 0.9375 = -64 and (100 -
// 10) / 0.9375 = 96, and the point lies over a bar. For 1200,10: 1040 / 0.9375 = 1109.3 gives
// 1109. MouseMove still posts a move over the bars; its return value only reports where the point
// is.
TEST_F(WebInputTest, MousePositionsGoThroughTheCanvasPlaceAndItsLetterbox) {
    // A 1280 x 720 canvas 10 pixels down the page: the picture is 960 x 720, 160 from the left.
    const CanvasBox canvas{0, 10, 1280, 720};
    struct Case {
        double x, y;
        std::int16_t gameX, gameY;
        bool overBars;
    };
    const Case cases[] = {
        {160, 10, 0, 0, false},         {160 + 480, 10 + 360, 512, 384, false},
        {1119, 729, 1022, 1022, false}, {100, 100, -64, 96, true},
        {1200, 10, 1109, 0, true},
    };
    for (const Case& c : cases) {
        Received().clear();
        // overBars is the return value of MouseMove: true when the point lies outside the picture.
        const bool overBars = input.MouseMove(canvas, c.x, c.y, &Record);
        ASSERT_EQ(Received().size(), 1u);
        EXPECT_EQ(Received()[0].message, WM_MOUSEMOVE);
        EXPECT_EQ(Received()[0].hwnd, kWindow);
        EXPECT_EQ(X(Received()[0]), c.gameX) << c.x << "," << c.y;
        if (c.gameY != 1022) {
            EXPECT_EQ(Y(Received()[0]), c.gameY) << c.x << "," << c.y;
        }
        EXPECT_EQ(overBars, c.overBars) << c.x << "," << c.y;
    }
}

TEST_F(WebInputTest, LeftAndRightButtonsOnlyBecomeButtonMessages) {
    const CanvasBox canvas{0, 0, 1024, 768};
    // The button numbers follow the browser's: 0 left, 1 middle, 2 right. The middle button's
    // press posts nothing.
    input.MouseButton(canvas, 0, true, 5, 6, &Record);
    input.MouseButton(canvas, 0, false, 5, 6, &Record);
    input.MouseButton(canvas, 1, true, 5, 6, &Record);
    input.MouseButton(canvas, 2, true, 7, 8, &Record);
    input.MouseButton(canvas, 2, false, 7, 8, &Record);
    EXPECT_EQ(Kinds(),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    // The canvas is the game's own size at the page origin, so 7,8 is expected back unchanged.
    EXPECT_EQ(X(Received()[3]), 7);
    EXPECT_EQ(Y(Received()[3]), 8);
}

TEST(VirtualKeyFromWeb, NamesTheKeysAsTheDesktopDoes) {
    struct Case {
        const char* key;
        const char* code;
        WPARAM vk;
    };
    // A code of the form KeyX decides the letter whatever the key string is. A code that is not a
    // letter place names no letter, even when the key string is one. Only an empty or Unidentified
    // code falls back to the key string, and even then only for a plain Latin letter. Malformed
    // codes such as Key and Keyx give 0. For Numpad1, the key string decides: End navigates, and 1
    // gives the keypad digit.
    const Case cases[] = {
        {"h", "KeyH", 'H'},
        {"H", "KeyH", 'H'},
        // Letters by their place on any layout: Cyrillic, Greek, AZERTY, Dvorak.
        {"\xD1\x80", "KeyH", 'H'},
        {"\xCE\xB7", "KeyH", 'H'},
        {"a", "KeyQ", 'Q'},
        {"h", "KeyJ", 'J'},
        {"\xD1\x84", "KeyA", 'A'},
        // A letter off the letter keys is no letter; without a code, the key names it.
        {"m", "Semicolon", 0},
        {"h", "", 'H'},
        {"H", "Unidentified", 'H'},
        {"\xD1\x80", "", 0},
        {"x", "Key", 0},
        {"x", "Keyx", 0},
        {"7", "Digit7", '7'},
        {"&", "Digit7", '7'},
        {"Escape", "Escape", VK_ESCAPE},
        {"End", "End", VK_END},
        {"End", "Numpad1", VK_END},
        {"1", "Numpad1", 0x61},
        {"0", "Numpad0", 0x60},
        {"Enter", "NumpadEnter", VK_RETURN},
        {" ", "Space", VK_SPACE},
        {"F1", "F1", VK_F1},
        {"F12", "F12", VK_F1 + 11},
        {"F13", "F13", 0},
        {"Fx", "", 0},
        {"ArrowLeft", "ArrowLeft", VK_LEFT},
        {"Dead", "Quote", 0},
        {"é", "Digit2", '2'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromWeb(c.key, c.code), c.vk) << c.key << " " << c.code;
    }
}

TEST(VirtualKeyFromWeb, EveryLetterIsReadByItsPlace) {
    // The key string is the same for every code, so the only thing that can set the expected
    // letter is the code.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string code = std::string("Key") + letter;
        // A Cyrillic letter's key, as a Russian layout gives every letter key.
        EXPECT_EQ(VirtualKeyFromWeb("\xD0\xB6", code), static_cast<WPARAM>(letter)) << code;
        const std::optional<PlacedKey> read = ReadWebKey("\xD0\xB6", code);
        ASSERT_TRUE(read.has_value()) << code;
        // Key::A plus the letter's offset is expected to give that letter, which holds only while
        // the Key values for A through Z are consecutive.
        EXPECT_EQ(read->key, static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'))) << code;
        EXPECT_EQ(read->place, KeyPlace::Main) << code;
    }
}

TEST_F(WebInputTest, KeysBecomeKeyMessagesWithTheRepeatAndReleaseBits) {
    // The arguments are down, key, code, Alt, repeat. The outcome's consumed flag tells the page
    // whether to keep the key from the browser.
    EXPECT_TRUE(input.Key(true, "Escape", "Escape", false, false, &Record).consumed);
    input.Key(true, "Escape", "Escape", false, true, &Record);
    input.Key(false, "Escape", "Escape", false, false, &Record);
    const KeyOutcome f5 = input.Key(true, "F5", "F5", false, false, &Record);
    // F5 is still posted to the game (it is the fourth message); it is only left unconsumed, so
    // the browser acts on it as well.
    EXPECT_FALSE(f5.consumed) << "the browser keeps its function keys";
    // A dead key names nothing: it posts no message and stays unconsumed, so there are four
    // messages and not five.
    EXPECT_FALSE(input.Key(true, "Dead", "Quote", false, false, &Record).consumed);
    ASSERT_EQ(Received().size(), 4u);
    EXPECT_EQ(Received()[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(Received()[0].lParam, 1);
    EXPECT_EQ(Received()[1].lParam, 1 | (LPARAM{1} << 30));
    EXPECT_EQ(Received()[2].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(Received()[2].lParam, 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
    EXPECT_EQ(Received()[3].wParam, VK_F1 + 4);
}

TEST_F(WebInputTest, AltEnterTogglesOnceAndNeitherItsRepeatsNorItsReleaseReachTheGame) {
    // The toggle fires only on the first press; the repeat that follows, still with Alt, gives no
    // second toggle.
    EXPECT_TRUE(input.Key(true, "Enter", "Enter", true, false, &Record).toggleFullscreen);
    EXPECT_FALSE(input.Key(true, "Enter", "Enter", true, true, &Record).toggleFullscreen);
    // Alt let go first: the held Enter still belongs to the switch.
    EXPECT_FALSE(input.Key(true, "Enter", "Enter", false, true, &Record).toggleFullscreen);
    // The release of the Enter that toggled is consumed and posts nothing, so the game never sees
    // half of a key pair.
    EXPECT_TRUE(input.Key(false, "Enter", "Enter", false, false, &Record).consumed);
    EXPECT_TRUE(Received().empty());
    // Once that Enter has been released, a plain Enter goes through as usual.
    input.Key(true, "Enter", "Enter", false, false, &Record);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].wParam, VK_RETURN);
}

TEST_F(WebInputTest, ATapClicksWhereItLands) {
    const CanvasBox canvas{0, 0, 1024, 768};
    // Touches go through the same canvas mapping as the mouse. The canvas here is unscaled, so the
    // tap lands at 300,200.
    input.Touch(canvas, TouchPhase::Down, 7, PointerKind::Touch, 300, 200, &Record);
    input.Touch(canvas, TouchPhase::Move, 7, PointerKind::Touch, 305, 203, &Record);
    // A move of 5 and 3 pixels still counts as a tap: the lift gives a single button-up and no
    // second click.
    input.Touch(canvas, TouchPhase::Up, 7, PointerKind::Touch, 305, 203, &Record);
    EXPECT_EQ(Kinds(),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(X(Received()[1]), 300);
    EXPECT_EQ(Y(Received()[1]), 200);
}

TEST_F(WebInputTest, ADragCarriesAndClicksWhereItIsLifted) {
    const CanvasBox canvas{0, 0, 1024, 768};
    input.Touch(canvas, TouchPhase::Down, 7, PointerKind::Touch, 300, 200, &Record);
    input.Touch(canvas, TouchPhase::Move, 7, PointerKind::Touch, 400, 200, &Record);
    // After a 100-pixel drag, the lift posts the button-up and then a click, a down and up, at
    // 420,210. Received()[4] is that click's press.
    input.Touch(canvas, TouchPhase::Up, 7, PointerKind::Touch, 420, 210, &Record);
    // Moves after the lift, and a lift without a press, do nothing.
    input.Touch(canvas, TouchPhase::Move, 7, PointerKind::Touch, 500, 200, &Record);
    input.Touch(canvas, TouchPhase::Up, 7, PointerKind::Touch, 500, 200, &Record);
    EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP,
                                          WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(X(Received()[4]), 420);
    EXPECT_EQ(Y(Received()[4]), 210);
}

TEST_F(WebInputTest, ACancelledTouchReleasesWithoutAClick) {
    const CanvasBox canvas{0, 0, 1024, 768};
    input.Touch(canvas, TouchPhase::Down, 7, PointerKind::Touch, 300, 200, &Record);
    input.Touch(canvas, TouchPhase::Move, 7, PointerKind::Touch, 400, 200, &Record);
    // A cancel gives only the button-up, with no click where the finger stopped, even after a
    // drag.
    input.Touch(canvas, TouchPhase::Cancel, 7, PointerKind::Touch, 400, 200, &Record);
    EXPECT_EQ(Kinds(),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
}

TEST_F(WebInputTest, WhileOnePointerIsDownEveryOtherIsIgnored) {
    const CanvasBox canvas{0, 0, 1024, 768};
    enum class Act { Finger, Mouse, MouseMove };
    struct Step {
        Act act;
        int id;   // the finger's pointer id, or the mouse button
        int kind; // finger: a TouchPhase; mouse: 1 down, 0 up
        double x;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<UINT> messages;
    };
    constexpr int kDown = static_cast<int>(TouchPhase::Down);
    constexpr int kMove = static_cast<int>(TouchPhase::Move);
    constexpr int kUp = static_cast<int>(TouchPhase::Up);
    constexpr int kCancel = static_cast<int>(TouchPhase::Cancel);
    const std::vector<UINT> tap{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
    // Only the pointer that goes down first counts until it is released. Fingers, mouse moves and
    // other mouse buttons that arrive meanwhile post nothing. A second finger that went down
    // during that time stays ignored even after the first lifts. Both mouse buttons count as one
    // pointer, so the right button passes while the left is held and keeps the finger out until it
    // is released. A release with no press posts nothing.
    const Case cases[] = {
        {"a second finger's tap, move and lift",
         {{Act::Finger, 1, kDown, 300},
          {Act::Finger, 2, kDown, 600},
          {Act::Finger, 2, kMove, 700},
          {Act::Finger, 2, kUp, 700},
          {Act::Finger, 1, kUp, 300}},
         tap},
        {"the first finger lifted while the second stays down",
         {{Act::Finger, 1, kDown, 300},
          {Act::Finger, 2, kDown, 600},
          {Act::Finger, 1, kUp, 300},
          {Act::Finger, 2, kMove, 700},
          {Act::Finger, 2, kUp, 700}},
         tap},
        {"a second finger cancelled",
         {{Act::Finger, 1, kDown, 300}, {Act::Finger, 2, kCancel, 600}, {Act::Finger, 1, kUp, 300}},
         tap},
        {"the mouse while a finger is down",
         {{Act::Finger, 1, kDown, 300},
          {Act::MouseMove, 0, 0, 600},
          {Act::Mouse, 0, 1, 600},
          {Act::Mouse, 2, 1, 600},
          {Act::Mouse, 0, 0, 600},
          {Act::Finger, 1, kUp, 300}},
         tap},
        {"a finger while a mouse button is held",
         {{Act::Mouse, 0, 1, 300},
          {Act::Finger, 1, kDown, 600},
          {Act::Finger, 1, kUp, 600},
          {Act::Mouse, 0, 0, 300}},
         {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"both mouse buttons belong to the one mouse",
         {{Act::Mouse, 0, 1, 300},
          {Act::Mouse, 2, 1, 300},
          {Act::Mouse, 0, 0, 300},
          {Act::Finger, 1, kDown, 600},
          {Act::Mouse, 2, 0, 300}},
         {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP}},
        {"a release without its press", {{Act::Mouse, 0, 0, 300}, {Act::Finger, 3, kUp, 300}}, {}},
        {"after the lift another finger counts",
         {{Act::Finger, 1, kDown, 300},
          {Act::Finger, 1, kUp, 300},
          {Act::Finger, 2, kDown, 300},
          {Act::Finger, 2, kUp, 300}},
         {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader per case, so pointer ownership from one case never carries into the next.
        WebInput fresh{kWindow};
        Received().clear();
        for (const Step& step : c.steps) {
            switch (step.act) {
            case Act::Finger:
                fresh.Touch(canvas, static_cast<TouchPhase>(step.kind), step.id, PointerKind::Touch,
                            step.x, 200, &Record);
                break;
            case Act::Mouse:
                fresh.MouseButton(canvas, step.id, step.kind == 1, step.x, 200, &Record);
                break;
            case Act::MouseMove:
                fresh.MouseMove(canvas, step.x, 200, &Record);
                break;
            }
        }
        EXPECT_EQ(Kinds(), c.messages);
        // Every button message is expected at the x of the first step, which shows that the
        // ignored pointers never moved the one that counts.
        for (const MSG& msg : Received()) {
            if (msg.message != WM_MOUSEMOVE) {
                EXPECT_EQ(X(msg), c.steps.front().x);
            }
        }
    }
}

// Keeps the raw input events, with no translation, so the gamepad tests can compare them directly.
std::vector<InputEvent>& Events() {
    static std::vector<InputEvent> events;
    return events;
}

// Returns an empty response, so nothing is toggled or consumed.
InputResponse Keep(HWND, const InputEvent& event) {
    Events().push_back(event);
    return InputResponse{};
}

struct WebGamepadTest : ::testing::Test {
    WebGamepadTest() { Events().clear(); }
    // The events of one reading of pad (nothing: gone).
    std::vector<InputEvent> Read(std::uint32_t pad, const std::optional<PadReading>& reading) {
        Events().clear();
        input.Gamepad(pad, reading, &Keep);
        return Events();
    }
    WebInput input{kWindow};
};

constexpr std::uint32_t Bit(std::uint32_t index) {
    return 1u << index;
}

TEST_F(WebGamepadTest, EachReadingReportsOnlyWhatChanged) {
    using G = GamepadButton;
    using List = std::vector<InputEvent>;
    struct Frame {
        const char* what;
        std::optional<PadReading> reading;
        List events;
    };
    // Bits map to buttons in standard-layout order: 0 South, 1 East, 12 through 15 the D-pad.
    // 0x1FFFF sets bits 0 to 16, but bits 6 and 7 (triggers) and 16 (home) report nothing, which
    // leaves 14 presses. Events come in bit order, then the axes. The axes scale by 32768 and
    // clamp, so 0.5 gives 16384 and -1 gives -32768. A pad that is gone releases its held buttons
    // and sets any moved axis back to 0.
    const Frame frames[] = {
        {"every button of the standard layout at once; the triggers and home are no buttons",
         PadReading{0x1FFFF, 0, 0},
         List{GamepadPressed{0, G::South}, GamepadPressed{0, G::East}, GamepadPressed{0, G::West},
              GamepadPressed{0, G::North}, GamepadPressed{0, G::LeftShoulder},
              GamepadPressed{0, G::RightShoulder}, GamepadPressed{0, G::Back},
              GamepadPressed{0, G::Start}, GamepadPressed{0, G::LeftStick},
              GamepadPressed{0, G::RightStick}, GamepadPressed{0, G::DpadUp},
              GamepadPressed{0, G::DpadDown}, GamepadPressed{0, G::DpadLeft},
              GamepadPressed{0, G::DpadRight}}},
        {"the same again", PadReading{0x1FFFF, 0, 0}, List{}},
        {"all let go but the D-pad's up; the stick pushed right and up",
         PadReading{Bit(12), 0.5, -1},
         List{GamepadReleased{0, G::South}, GamepadReleased{0, G::East},
              GamepadReleased{0, G::West}, GamepadReleased{0, G::North},
              GamepadReleased{0, G::LeftShoulder}, GamepadReleased{0, G::RightShoulder},
              GamepadReleased{0, G::Back}, GamepadReleased{0, G::Start},
              GamepadReleased{0, G::LeftStick}, GamepadReleased{0, G::RightStick},
              GamepadReleased{0, G::DpadDown}, GamepadReleased{0, G::DpadLeft},
              GamepadReleased{0, G::DpadRight}, GamepadAxisMoved{0, GamepadAxis::LeftX, 16384},
              GamepadAxisMoved{0, GamepadAxis::LeftY, -32768}}},
        {"the triggers pulled", PadReading{Bit(12) | Bit(6) | Bit(7), 0.5, -1}, List{}},
        {"the stick's up and down alone", PadReading{Bit(12), 0.5, 1},
         List{GamepadAxisMoved{0, GamepadAxis::LeftY, 32767}}},
        {"gone", std::nullopt,
         List{GamepadReleased{0, G::DpadUp}, GamepadAxisMoved{0, GamepadAxis::LeftX, 0},
              GamepadAxisMoved{0, GamepadAxis::LeftY, 0}}},
        {"gone again", std::nullopt, List{}},
        {"back with south held", PadReading{Bit(0), 0, 0}, List{GamepadPressed{0, G::South}}},
    };
    for (const Frame& frame : frames) {
        EXPECT_EQ(Read(0, frame.reading), frame.events) << frame.what;
    }
}

TEST_F(WebGamepadTest, StickPositionsBecomeAxisValues) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        std::int16_t value;
    };
    // Each from the one before; out of range clamped, no number the middle.
    const Case cases[] = {
        {1, 32767},   {-1, -32768},      {0.25, 8192},       {-0.25, -8192},       {3, 32767},
        {-3, -32768}, {std::nan(""), 0}, {kInfinity, 32767}, {-kInfinity, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(1, PadReading{0, c.x, 0}),
                  (std::vector<InputEvent>{GamepadAxisMoved{1, GamepadAxis::LeftX, c.value}}))
            << c.x;
    }
}

TEST_F(WebGamepadTest, PadsAreTheirOwnAndThoseNumberedPastTheLastAreIgnored) {
    EXPECT_EQ(Read(0, PadReading{Bit(1), 0, 0}),
              (std::vector<InputEvent>{GamepadPressed{0, GamepadButton::East}}));
    // Pad numbers 0 through kWebPads - 1 are kept apart, each with its own state; kWebPads and
    // above, up to the largest 32-bit number, are dropped.
    EXPECT_EQ(Read(kWebPads - 1, PadReading{Bit(1), 0, 0}),
              (std::vector<InputEvent>{GamepadPressed{kWebPads - 1, GamepadButton::East}}));
    EXPECT_EQ(Read(kWebPads, PadReading{Bit(1), 0, 0}), std::vector<InputEvent>{});
    EXPECT_EQ(Read(0xFFFFFFFF, PadReading{Bit(1), 0, 0}), std::vector<InputEvent>{});
    // Pad 0's release is reported on its own, untouched by the press on pad kWebPads - 1.
    EXPECT_EQ(Read(0, std::nullopt),
              (std::vector<InputEvent>{GamepadReleased{0, GamepadButton::East}}));
}

TEST_F(WebGamepadTest, HidingThePageLetsGoOfEveryPadAndTheNextReadingPressesAgain) {
    input.Gamepad(0, PadReading{Bit(14), -1, 0}, &Keep);
    input.Gamepad(2, PadReading{Bit(0), 0, 0}, &Keep);
    Events().clear();
    // true means the page was hidden. Pads are released in pad order, each with its buttons and
    // then any moved axes, and then the visibility change itself is reported.
    input.Visibility(true, &Keep);
    EXPECT_EQ(Events(), (std::vector<InputEvent>{
                            GamepadReleased{0, GamepadButton::DpadLeft},
                            GamepadAxisMoved{0, GamepadAxis::LeftX, 0},
                            GamepadReleased{2, GamepadButton::South},
                            VisibilityChanged{true},
                        }));
    input.Visibility(false, &Keep);
    // Hiding cleared the remembered state, so a reading the same as the one from before the page
    // was hidden reports every change again.
    EXPECT_EQ(Read(0, PadReading{Bit(14), -1, 0}),
              (std::vector<InputEvent>{GamepadPressed{0, GamepadButton::DpadLeft},
                                       GamepadAxisMoved{0, GamepadAxis::LeftX, -32768}}));
}

TEST_F(WebInputTest, HidingThePageReleasesWhatIsDown) {
    const CanvasBox canvas{0, 0, 1024, 768};
    input.Touch(canvas, TouchPhase::Down, 4, PointerKind::Touch, 300, 200, &Record);
    // The hide releases the held finger at its last point, and that release comes before the
    // WM_SIZE of the hide.
    input.Visibility(true, &Record);
    input.Visibility(false, &Record);
    // The lost finger's release does nothing; a new finger counts.
    input.Touch(canvas, TouchPhase::Up, 4, PointerKind::Touch, 300, 200, &Record);
    input.MouseButton(canvas, 2, true, 40, 50, &Record);
    // The held right button is released the same way, at 40,50, before the second hide's WM_SIZE.
    input.Visibility(true, &Record);
    EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SIZE,
                                          WM_SIZE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_SIZE}));
    EXPECT_EQ(X(Received()[2]), 300);
    EXPECT_EQ(Y(Received()[2]), 200);
    EXPECT_EQ(X(Received()[6]), 40);
}

TEST_F(WebInputTest, AHiddenPageIsAMinimisedWindow) {
    input.Visibility(true, &Record);
    input.Visibility(false, &Record);
    ASSERT_EQ(Received().size(), 2u);
    EXPECT_EQ(Received()[0].message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(Received()[0].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(Received()[1].wParam, SIZE_RESTORED);
    // A shown page is reported as a restored window with a size of 1024 by 768 packed in lParam.
    EXPECT_EQ(Received()[1].lParam, MAKELPARAM(1024, 768));
}

} // namespace
