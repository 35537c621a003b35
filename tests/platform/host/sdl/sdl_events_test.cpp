// SDL events read as input events, and through the window system's translation the messages they
// give: letterboxed mouse positions, buttons, keys, Alt+Enter and window events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/host/letterbox.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/win32/input_translation.h"

namespace {

// A made-up handle that the tests only compare against each message's hwnd; no call in this file
// uses it as a real window.
const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x100});
// A 1920 x 1080 desktop: the picture is 1440 x 1080 with 240-pixel bars left and right.
const RECT kWideBox = FitLetterbox(1920, 1080, kGameWidth, kGameHeight);
const RECT kExactBox{0, 0, kGameWidth, kGameHeight};

// What one SDL event gives the window: its message, if any, and the fullscreen switch.
struct TranslatedEvent {
    bool post = false;
    MSG msg{};
    bool toggleFullscreen = false;
};

// A function-local static, so that Record, which is passed as a plain function pointer and so
// cannot capture anything, has somewhere to put what it is sent.
std::vector<MSG>& Sent() {
    static std::vector<MSG> sent;
    return sent;
}

// Matches the shape of the callback that Translate takes; the second argument is ignored here.
void Record(const MSG& msg, LPARAM) {
    Sent().push_back(msg);
}

// Runs one event through both stages: ReadSdlEvent maps it with the letterbox box, and only a read
// event reaches the translation. An event that reads to nothing gives post and toggleFullscreen
// both false. The translation keeps state between calls, so callers pass the same one along to
// test key sequences.
TranslatedEvent TranslateSdlEvent(const SDL_Event& event, const RECT& box,
                                  InputTranslation& translation) {
    Sent().clear();
    TranslatedEvent result;
    if (const std::optional<InputEvent> input = ReadSdlEvent(event, box)) {
        result.toggleFullscreen = translation.Translate(kWindow, *input, &Record).toggleFullscreen;
    }
    // Every case in this file expects one SDL event to give at most one message, so a second one
    // fails here instead of being silently dropped.
    EXPECT_LE(Sent().size(), 1u);
    if (!Sent().empty()) {
        result.post = true;
        result.msg = Sent().front();
    }
    return result;
}

// Translation of a single event with nothing remembered from earlier ones.
TranslatedEvent TranslateAlone(const SDL_Event& event, const RECT& box = kExactBox) {
    // A new translation has no Alt or held-Enter state, so each case is judged on its own.
    InputTranslation translation;
    return TranslateSdlEvent(event, box, translation);
}

// The cast to a signed 16-bit value restores negative coordinates. For example, a low word of
// 0xFF55 reads back as -171, as it would for a Windows mouse message.
std::int16_t LowWord(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
std::int16_t HighWord(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

SDL_Event Motion(std::int32_t x, std::int32_t y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, std::int32_t x, std::int32_t y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A key event; place is the key's scancode, given where it names a letter or digit.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod, Uint8 repeat,
              SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = place;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    // An arbitrary id; SdlEventWindowId at the end of the window test must give it back.
    event.window.windowID = 3;
    return event;
}

// One position case: the box to map through, the SDL window position, and the game pixel it should
// land on.
struct MouseCase {
    const char* name;
    RECT box;
    std::int32_t windowX;
    std::int32_t windowY;
    std::int16_t gameX;
    std::int16_t gameY;
};

class MouseMapping : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseMapping, ArrivesInGamePixelsPackedAsSigned16Bits) {
    const MouseCase& c = GetParam();
    // The position is mapped as (window - bar) * 1024 / 1440 on the wide box. A window x of 0
    // gives -240 / 1.40625 = -170.7, which is expected as -171, so positions round down rather
    // than toward zero.
    const TranslatedEvent moved = TranslateAlone(Motion(c.windowX, c.windowY), c.box);
    ASSERT_TRUE(moved.post);
    EXPECT_EQ(moved.msg.hwnd, kWindow);
    EXPECT_EQ(moved.msg.message, WM_MOUSEMOVE);
    EXPECT_EQ(LowWord(moved.msg.lParam), c.gameX);
    EXPECT_EQ(HighWord(moved.msg.lParam), c.gameY);
    // The packed lParam is 64 bits wide here, so this checks that negative halves are packed as
    // 16-bit patterns and are not sign-extended into the upper bits.
    EXPECT_EQ(moved.msg.lParam >> 32, 0) << "only 32 bits are used, as on Windows";

    const TranslatedEvent pressed =
        TranslateAlone(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.windowX, c.windowY), c.box);
    EXPECT_EQ(pressed.msg.message, WM_LBUTTONDOWN);
    // A button press carries the same packed position as a move at the same spot, so both go
    // through one mapping.
    EXPECT_EQ(pressed.msg.lParam, moved.msg.lParam);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MouseMapping,
    ::testing::Values(MouseCase{"Unscaled", kExactBox, 10, 20, 10, 20},
                      MouseCase{"ScaledTopLeft", kWideBox, 240, 0, 0, 0},
                      MouseCase{"ScaledBottomRight", kWideBox, 1679, 1079, 1023, 767},
                      MouseCase{"ScaledCentre", kWideBox, 960, 540, 512, 384},
                      MouseCase{"LeftBarIsNegative", kWideBox, 0, 540, -171, 384},
                      MouseCase{"JustLeftOfPicture", kWideBox, 239, 540, -1, 384},
                      MouseCase{"RightBarIsBeyond1023", kWideBox, 1919, 540, 1193, 384},
                      MouseCase{"FarOutsideClampsInsteadOfWrapping", kExactBox, 70000, -70000,
                                32767, -32768}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The middle button does read as an input event (see SdlReading), but the translation posts
// nothing for it.
TEST(SdlButtons, LeftAndRightMapToTheirMessagesOthersAreIgnored) {
    struct Case {
        Uint32 type;
        Uint8 button;
        bool post;
        UINT message;
    };
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, true, WM_LBUTTONDOWN},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, true, WM_LBUTTONUP},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, true, WM_RBUTTONDOWN},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, true, WM_RBUTTONUP},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, false, 0},
    };
    for (const Case& c : cases) {
        // The exact box maps window pixels one to one, so the press at 5,6 is expected packed as
        // MAKELPARAM(5, 6).
        const TranslatedEvent result = TranslateAlone(Button(c.type, c.button, 5, 6));
        EXPECT_EQ(result.post, c.post) << int{c.button};
        if (c.post) {
            EXPECT_EQ(result.msg.message, c.message);
            EXPECT_EQ(result.msg.lParam, MAKELPARAM(5, 6));
        }
    }
}

struct KeyCase {
    const char* name;
    Uint32 type;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool post;
    UINT message;
    WPARAM virtualKey;
    LPARAM lParam;
    bool toggle;
};

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesWin32KeyMessages) {
    const KeyCase& c = GetParam();
    const TranslatedEvent result = TranslateAlone(Key(c.type, c.key, c.mod, c.repeat));
    EXPECT_EQ(result.toggleFullscreen, c.toggle);
    ASSERT_EQ(result.post, c.post);
    if (c.post) {
        EXPECT_EQ(result.msg.message, c.message);
        EXPECT_EQ(result.msg.wParam, c.virtualKey);
        EXPECT_EQ(result.msg.lParam, c.lParam);
    }
}

// The Win32 keystroke flags: a repeat count of 1 in the low word, bit 30 for a key that was
// already down, and bit 31 for a release. A repeat sets bit 30, and a release sets both bits.
constexpr LPARAM kDown = 1;
constexpr LPARAM kRepeat = 1 | (LPARAM{1} << 30);
constexpr LPARAM kUp = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);

// Num Lock leaves Escape alone. It changes only what keypad 1 gives: End without Num Lock, and a
// separate keypad code with it. F5 is the fifth key from VK_F1. Enter with either Alt toggles
// fullscreen and posts nothing. F13 has no name and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    ::testing::Values(
        KeyCase{"EscapeDown", SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NUM, 0, true, WM_KEYDOWN, VK_ESCAPE,
                kDown, false},
        KeyCase{"EscapeRepeat", SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NUM, 1, true, WM_KEYDOWN, VK_ESCAPE,
                kRepeat, false},
        KeyCase{"EscapeUp", SDL_KEYUP, SDLK_ESCAPE, KMOD_NUM, 0, true, WM_KEYUP, VK_ESCAPE, kUp,
                false},
        KeyCase{"EndDown", SDL_KEYDOWN, SDLK_END, KMOD_NONE, 0, true, WM_KEYDOWN, VK_END, kDown,
                false},
        KeyCase{"EndUp", SDL_KEYUP, SDLK_END, KMOD_NONE, 0, true, WM_KEYUP, VK_END, kUp, false},

        KeyCase{"FunctionKey", SDL_KEYDOWN, SDLK_F5, KMOD_NONE, 0, true, WM_KEYDOWN, VK_F1 + 4,
                kDown, false},
        KeyCase{"KeypadEndWithoutNumLock", SDL_KEYDOWN, SDLK_KP_1, KMOD_NONE, 0, true, WM_KEYDOWN,
                VK_END, kDown, false},
        KeyCase{"KeypadDigitWithNumLock", SDL_KEYDOWN, SDLK_KP_1, KMOD_NUM, 0, true, WM_KEYDOWN,
                0x61, kDown, false},
        KeyCase{"EnterAlone", SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, true, WM_KEYDOWN, VK_RETURN,
                kDown, false},
        KeyCase{"AltEnterTogglesAndIsSwallowed", SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, false, 0,
                0, 0, true},
        KeyCase{"AltKeypadEnterToggles", SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, false, 0, 0, 0,
                true},
        KeyCase{"UnnamedKeyIsDropped", SDL_KEYDOWN, SDLK_F13, KMOD_NONE, 0, false, 0, 0, 0, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Letters and the main block's digits by their place whatever the layout gives them: the key
// the game names Q is where a US keyboard has Q, even where that key types A.
TEST(SdlKeyPlaces, LettersAndDigitsAreNamedByWhereTheySit) {
    // place is the scancode and meaning is the keycode the layout gives; the expected virtual key
    // follows the place alone.
    struct Case {
        const char* name;
        SDL_Scancode place;
        SDL_Keycode meaning;
        WPARAM virtualKey;
    };
    const Case cases[] = {
        {"UsQ", SDL_SCANCODE_Q, SDLK_q, 'Q'},
        {"AzertyAOnTheQPlace", SDL_SCANCODE_Q, SDLK_a, 'Q'},
        {"AzertyQOnTheAPlace", SDL_SCANCODE_A, SDLK_q, 'A'},
        {"QwertzZOnTheYPlace", SDL_SCANCODE_Y, SDLK_z, 'Y'},
        {"DvorakGOnTheUPlace", SDL_SCANCODE_U, SDLK_g, 'U'},
        {"FirstLetter", SDL_SCANCODE_A, SDLK_a, 'A'},
        {"LastLetter", SDL_SCANCODE_Z, SDLK_z, 'Z'},
        {"AzertyAmpersandOnTheOnePlace", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
        {"NineBeforeZero", SDL_SCANCODE_9, SDLK_9, '9'},
        {"ZeroEndsTheRow", SDL_SCANCODE_0, SDLK_0, '0'},
    };
    for (const Case& c : cases) {
        const TranslatedEvent result =
            TranslateAlone(Key(SDL_KEYDOWN, c.meaning, KMOD_NONE, 0, c.place));
        ASSERT_TRUE(result.post) << c.name;
        EXPECT_EQ(result.msg.message, WM_KEYDOWN) << c.name;
        EXPECT_EQ(result.msg.wParam, c.virtualKey) << c.name;
    }
    // The semicolon's scancode is not a letter or digit place, so even a letter keycode on it
    // names no key.
    EXPECT_FALSE(
        TranslateAlone(Key(SDL_KEYDOWN, SDLK_s, KMOD_NONE, 0, SDL_SCANCODE_SEMICOLON)).post)
        << "a letter typed on a place no letter has on a US keyboard has no name";
    // Letters are named only by their scancode; SDL_SCANCODE_UNKNOWN gives no name, whatever the
    // keycode says.
    EXPECT_FALSE(TranslateAlone(Key(SDL_KEYDOWN, SDLK_q, KMOD_NONE, 0)).post)
        << "a letter without a place has no name";
}

// Key sequences through one window's remembered state: what reaches the game and how often the
// presentation toggles.
TEST(AltEnter, TogglesOnceAndNoneOfItsKeyMessagesReachTheGame) {
    // repeat is SDL's key.repeat flag, which is nonzero for the auto-repeats of a key that is held
    // down.
    struct Step {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
        int toggles;
        std::vector<UINT> posted;
    };
    // HeldThenAltLetGoFirst: Enter with Alt toggles and is swallowed, as is its repeat. The Enter
    // repeat and release that come after Alt is let go are still swallowed, so the two posted
    // messages are the Alt key's own. ReleasedWithAlt...: the release of the keypad Enter is
    // swallowed, but the later plain Enter posts both its messages. EnterBeforeAlt...: an Enter
    // pressed without Alt keeps its release even when Alt is down by then, and nothing toggles.
    const Sequence sequences[] = {
        {"HeldThenAltLetGoFirst",
         {{SDL_KEYDOWN, SDLK_LALT, KMOD_LALT, 0},
          {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0},
          {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1},
          {SDL_KEYUP, SDLK_LALT, KMOD_NONE, 0},
          {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1},
          {SDL_KEYUP, SDLK_RETURN, KMOD_NONE, 0}},
         1,
         {WM_KEYDOWN, WM_KEYUP}},
        {"ReleasedWithAltThenPlainEnterPasses",
         {{SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0},
          {SDL_KEYUP, SDLK_KP_ENTER, KMOD_RALT, 0},
          {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0},
          {SDL_KEYUP, SDLK_RETURN, KMOD_NONE, 0}},
         1,
         {WM_KEYDOWN, WM_KEYUP}},
        {"EnterBeforeAltKeepsItsPair",
         {{SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0}, {SDL_KEYUP, SDLK_RETURN, KMOD_LALT, 0}},
         0,
         {WM_KEYDOWN, WM_KEYUP}},
    };
    for (const Sequence& sequence : sequences) {
        // The translation is shared across the steps of one sequence and made again for the next,
        // so held-key state never crosses sequences.
        InputTranslation translation;
        int toggles = 0;
        std::vector<UINT> posted;
        for (const Step& step : sequence.steps) {
            const TranslatedEvent result = TranslateSdlEvent(
                Key(step.type, step.key, step.mod, step.repeat), kExactBox, translation);
            toggles += result.toggleFullscreen ? 1 : 0;
            if (result.post) {
                posted.push_back(result.msg.message);
            }
        }
        EXPECT_EQ(toggles, sequence.toggles) << sequence.name;
        EXPECT_EQ(posted, sequence.posted) << sequence.name << " (the Alt key itself passes)";
    }
}

TEST(SdlWindowEvents, BecomeSizeAndCloseMessages) {
    struct Case {
        SDL_Event event;
        bool post;
        UINT message;
        WPARAM wParam;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The window events become WM_SIZE with the matching SIZE_ code. Both the window's close and
    // SDL_QUIT become WM_CLOSE. Focus loss reads as an event (see SdlReading) but posts no
    // message.
    const Case cases[] = {
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, WM_SIZE, SIZE_MINIMIZED},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), true, WM_SIZE, SIZE_RESTORED},
        {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), true, WM_SIZE, SIZE_MAXIMIZED},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), true, WM_CLOSE, 0},
        {quit, true, WM_CLOSE, 0},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, 0, 0},
    };
    for (const Case& c : cases) {
        const TranslatedEvent result = TranslateAlone(c.event);
        ASSERT_EQ(result.post, c.post);
        if (c.post) {
            EXPECT_EQ(result.msg.hwnd, kWindow);
            EXPECT_EQ(result.msg.message, c.message);
            EXPECT_EQ(result.msg.wParam, c.wParam);
        }
    }
    EXPECT_EQ(SdlEventWindowId(WindowEvent(SDL_WINDOWEVENT_CLOSE)), 3u);
    // SDL_QUIT belongs to no window and reports id 0, unlike the window event made with id 3.
    EXPECT_EQ(SdlEventWindowId(quit), 0u);
}

// The reading itself: keys by meaning and place, the wheel and the focus, which make no message.
TEST(SdlReading, NamesKeysByMeaningAndPlaceAndReadsWheelAndFocus) {
    struct Case {
        const char* name;
        SDL_Event event;
        InputEvent expected;
    };
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event middle = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 240, 0);
    // KeyPressed's two flags follow the key's repeat and Alt: repeat 1 gives true first, and left
    // Alt gives true second. The keypad without Num Lock navigates, so the decimal point reads as
    // Delete, while 5 reads as its digit either way. The middle button at the wide box's picture
    // edge, 240,0, lands on 0,0. A flipped wheel reverses the sign: -2 becomes 2.
    const Case cases[] = {
        {"RightShift", Key(SDL_KEYDOWN, SDLK_RSHIFT, KMOD_NONE, 1),
         KeyPressed{::Key::Shift, KeyPlace::Right, true, false}},
        {"KeypadEnterWithAlt", Key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LALT, 0),
         KeyPressed{::Key::Enter, KeyPlace::Numpad, false, true}},
        {"KeypadWithoutNumLockNavigates", Key(SDL_KEYUP, SDLK_KP_PERIOD, KMOD_NONE, 0),
         KeyReleased{::Key::Delete, KeyPlace::Numpad}},
        {"KeypadFiveIsAlwaysItsDigit", Key(SDL_KEYUP, SDLK_KP_5, KMOD_NONE, 0),
         KeyReleased{::Key::Digit5, KeyPlace::Numpad}},
        {"MiddleButtonInGamePixels", middle,
         PointerReleased{PointerKind::Mouse, PointerButton::Middle, 0, 0}},
        {"WheelTowardThePlayer", wheel, WheelTurned{-2}},
        {"FlippedWheel", flipped, WheelTurned{2}},
        {"FocusLost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), FocusChanged{false}},
    };
    for (const Case& c : cases) {
        // Every case is read through the wide box; only the middle-button case has a position for
        // the box to change.
        const std::optional<InputEvent> read = ReadSdlEvent(c.event, kWideBox);
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_TRUE(*read == c.expected) << c.name;
    }
    // With Num Lock on, the keypad's decimal point yields nothing at all.
    EXPECT_FALSE(ReadSdlEvent(Key(SDL_KEYDOWN, SDLK_KP_PERIOD, KMOD_NUM, 0), kExactBox))
        << "the keypad's decimal point with Num Lock has no name";
}

} // namespace
