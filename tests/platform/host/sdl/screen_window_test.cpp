// Real SDL windows: presenter, hidden cursor, both depths letterboxed, unchanged frames left on
// screen until the window loses them, Alt+Enter, closing, and creation failing where no display
// can be opened. Runs on SDL's dummy driver everywhere and on X11 where a display is reachable.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/app_window.h"
#include "platform/host/letterbox.h"
#include "platform/host/presenter.h"
#include "platform/host/sdl/sdl_presenter.h"
#include "platform/win32/window.h"
#include "platform/win32/window_testing.h"
#include "tests/platform/win32/recording_window.h"
#include "tests/support/scoped_env.h"

// D-Bus, which SDL's video start opens on a desktop, keeps buffers of its own until the process
// ends; that library's leak is not this program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

constexpr const char* kName = "Plonka! 2k1";

class ScreenWindowTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "x11" && std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display";
        }
        ResetWindowsForTest();
        ClearReceivedMessages();
        if (!OpenWindow()) {
            GTEST_SKIP() << "no window can be opened with the " << GetParam()
                         << " driver: " << SDL_GetError();
        }
    }
    void TearDown() override { ResetWindowsForTest(); }

    // A loaded X server refuses a connection now and then; a few attempts ride that out.
    bool OpenWindow() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            appWindow = AppWindow();
            if (appWindow.Create(GetModuleHandleA(nullptr), kName, kName, 101, SW_SHOW,
                                 RecordingWindowProc) != nullptr) {
                sdlWindow = SDL_GetWindowFromID(GetScreenWindowId(appWindow.GetHandle()));
                return sdlWindow != nullptr;
            }
        }
        return false;
    }

    void Push(SDL_Event event) {
        SDL_PushEvent(&event);
        PumpMessages();
    }

    static void PumpMessages() {
        MSG msg{};
        for (int round = 0; round < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++round) {
            DispatchMessageA(&msg);
        }
    }

    SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod) const {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(sdlWindow);
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        return event;
    }

    SDL_Event WindowEvent(Uint8 what) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(sdlWindow);
        event.window.event = what;
        return event;
    }

    bool IsFullscreen() const {
        return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    ScopedEnv driver{"SDL_VIDEODRIVER", GetParam()};
    ScopedEnv windowed{"PLONKA_WINDOWED", "1"};
    // Read-back of what was shown needs the software renderer, drawing straight into the
    // window's memory rather than through a GL texture behind it.
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    AppWindow appWindow;
    SDL_Window* sdlWindow = nullptr;
};

TEST_P(ScreenWindowTest, OpensWithItsPresenterAndTheCursorHidden) {
    EXPECT_NE(GetPresenter(), nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(CountReceived(WM_SIZE, SIZE_RESTORED), 1);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);

    ResetWindowsForTest();
    EXPECT_EQ(GetPresenter(), nullptr) << "no flip may reach a closed window";
}

// A frame whose left half is one colour and right half another, in the given depth.
std::vector<std::uint8_t> TwoColourFrame(std::uint32_t bitsPerPixel) {
    const std::uint32_t bytes = bitsPerPixel / 8;
    std::vector<std::uint8_t> frame(std::size_t{kGameWidth} * kGameHeight * bytes);
    for (std::uint32_t y = 0; y < kGameHeight; ++y) {
        for (std::uint32_t x = 0; x < kGameWidth; ++x) {
            const bool left = x < kGameWidth / 2;
            // Red on the left, blue on the right: 5-6-5 or X8R8G8B8.
            const std::uint32_t value =
                bitsPerPixel == 16 ? (left ? 0xF800u : 0x001Fu) : (left ? 0xFF0000u : 0x0000FFu);
            std::uint8_t* pixel = &frame[(std::size_t{y} * kGameWidth + x) * bytes];
            for (std::uint32_t b = 0; b < bytes; ++b) {
                pixel[b] = static_cast<std::uint8_t>(value >> (8 * b));
            }
        }
    }
    return frame;
}

TEST_P(ScreenWindowTest, PresentsBothDepthsScaledWithBlackBars) {
    struct Case {
        std::uint32_t bitsPerPixel;
        int windowWidth;
        int windowHeight;
    };
    const Case cases[] = {{32, 1200, 700}, {16, 1200, 700}, {32, 1000, 900}, {16, 1000, 900}};
    SDL_Renderer* sdlRenderer = SDL_GetRenderer(sdlWindow);
    ASSERT_NE(sdlRenderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.bitsPerPixel << " bits in " << c.windowWidth << "x" << c.windowHeight);
        SDL_SetWindowSize(sdlWindow, c.windowWidth, c.windowHeight);
        PumpMessages();
        const std::vector<std::uint8_t> frame = TwoColourFrame(c.bitsPerPixel);
        GetPresenter()->Present(frame.data(),
                                static_cast<std::int32_t>(kGameWidth * c.bitsPerPixel / 8),
                                kGameWidth, kGameHeight, c.bitsPerPixel, FrameDamage::Whole());

        int outputWidth = 0;
        int outputHeight = 0;
        ASSERT_EQ(SDL_GetRendererOutputSize(sdlRenderer, &outputWidth, &outputHeight), 0);
        std::vector<std::uint32_t> shown(std::size_t(outputWidth) * std::size_t(outputHeight));
        ASSERT_EQ(SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(),
                                       outputWidth * 4),
                  0);
        const auto at = [&](int x, int y) {
            return shown[std::size_t(y) * std::size_t(outputWidth) + std::size_t(x)] & 0xFFFFFFu;
        };
        const RECT box = FitLetterbox(outputWidth, outputHeight, kGameWidth, kGameHeight);
        const int middleY = (box.top + box.bottom) / 2;
        const int quarter = (box.right - box.left) / 4;
        EXPECT_EQ(at(box.left + quarter, middleY), 0xFF0000u);
        EXPECT_EQ(at(box.right - quarter, middleY), 0x0000FFu);
        if (box.left > 0) {
            EXPECT_EQ(at(box.left / 2, middleY), 0u) << "left bar";
            EXPECT_EQ(at(outputWidth - 1, middleY), 0u) << "right bar";
        }
        if (box.top > 0) {
            EXPECT_EQ(at(outputWidth / 2, box.top / 2), 0u) << "top bar";
            EXPECT_EQ(at(outputWidth / 2, outputHeight - 1), 0u) << "bottom bar";
        }
    }
}

// Left to choose, the presenter takes OpenGL only where a GPU draws it: OpenGL drawn by one of
// Mesa's rasterizers on the CPU (no GPU, as under Xvfb) costs many times as much per frame as
// SDL's software renderer.
TEST_P(ScreenWindowTest, LeftToChooseThePresenterTakesNoOpenGlDrawnOnTheCpu) {
    ResetWindowsForTest();
    const ScopedEnv anyRenderer("SDL_RENDER_DRIVER", nullptr);
    const ScopedEnv anyFramebuffer("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
    ASSERT_TRUE(OpenWindow()) << SDL_GetError();
    auto* presenter = dynamic_cast<SdlPresenter*>(GetPresenter());
    ASSERT_NE(presenter, nullptr);
    const std::vector<std::uint8_t> frame = TwoColourFrame(32);
    presenter->Present(frame.data(), static_cast<std::int32_t>(kGameWidth * 4), kGameWidth,
                       kGameHeight, 32, FrameDamage::Whole());
    EXPECT_EQ(presenter->ShownFrames(), 1u);

    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(sdlWindow), &info), 0);
    if (std::string_view(info.name).starts_with("opengl")) {
        // The renderer's context is current on this thread once it has drawn.
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        ASSERT_NE(getString, nullptr);
        const GLubyte* name = getString(GL_RENDERER);
        ASSERT_NE(name, nullptr);
        const std::string rasterizer(reinterpret_cast<const char*>(name));
        for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
            EXPECT_EQ(rasterizer.find(cpu), std::string::npos) << info.name << " on " << rasterizer;
        }
    }
}

// Frames the presenter cannot read safely are refused before SDL touches their memory; under
// AddressSanitizer a read past the small buffer would fail the test.
TEST_P(ScreenWindowTest, MalformedFramesAreRefusedWithoutReadingThem) {
    auto* presenter = dynamic_cast<SdlPresenter*>(GetPresenter());
    ASSERT_NE(presenter, nullptr);
    std::vector<std::uint8_t> small(64 * 4);
    struct Case {
        const char* name;
        const void* pixels;
        std::int32_t pitch;
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t bitsPerPixel;
    };
    const Case cases[] = {
        {"no pixels", nullptr, 4096, 1024, 768, 32},
        {"pitch shorter than a row", small.data(), 4, 64, 4, 32},
        {"negative pitch", small.data(), -256, 64, 1, 32},
        {"24 bits", small.data(), 192, 64, 1, 24},
        {"empty", small.data(), 256, 0, 0, 32},
        {"absurd size", small.data(), INT32_MAX, 100000, 1, 16},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(presenter->Draw(c.pixels, c.pitch, c.width, c.height, c.bitsPerPixel))
            << c.name;
    }
    EXPECT_TRUE(presenter->Draw(small.data(), 256, 64, 1, 32)) << "a proper one still draws";
    EXPECT_TRUE(presenter->Draw(small.data(), 128, 64, 2, 16)) << "and so does another depth";
}

// A frame byte for byte the same as the one on screen is left there; a changed frame is shown,
// and so is the same frame once the window was exposed, shown, resized, restored or switched.
// Nothing pumps X events between a frame and the one expected to be left alone, so a late event
// of the real window cannot reach the presenter in between.
TEST_P(ScreenWindowTest, AnUnchangedFrameIsShownAgainOnlyWhenTheWindowLostIt) {
    auto* presenter = dynamic_cast<SdlPresenter*>(GetPresenter());
    ASSERT_NE(presenter, nullptr);
    std::vector<std::uint8_t> frame = TwoColourFrame(32);
    const auto shown = [&] {
        const std::uint64_t before = presenter->ShownFrames();
        presenter->Present(frame.data(), static_cast<std::int32_t>(kGameWidth * 4), kGameWidth,
                           kGameHeight, 32, FrameDamage::Whole());
        return presenter->ShownFrames() - before;
    };
    EXPECT_EQ(shown(), 1u) << "the first frame";
    EXPECT_EQ(shown(), 0u) << "the same frame again";
    frame[frame.size() / 2 + 1] ^= 0x40;
    EXPECT_EQ(shown(), 1u) << "one changed pixel";
    EXPECT_EQ(shown(), 0u);

    // SDL hands every pushed event to the presenter's watch at once; no pumping is needed.
    for (const Uint8 what :
         {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED,
          SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED}) {
        SCOPED_TRACE(static_cast<int>(what));
        SDL_Event event = WindowEvent(what);
        SDL_PushEvent(&event);
        EXPECT_EQ(shown(), 1u);
        EXPECT_EQ(shown(), 0u);
    }
    SDL_Event otherWindow = WindowEvent(SDL_WINDOWEVENT_EXPOSED);
    otherWindow.window.windowID += 1;
    SDL_PushEvent(&otherWindow);
    SDL_Event focus = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&focus);
    EXPECT_EQ(shown(), 0u) << "another window's exposure and a focus change leave it alone";

    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(shown(), 1u) << "switched to or from the full desktop";
    EXPECT_EQ(shown(), 0u);
}

// What the window shows after each frame, read back from the renderer as 0x00RRGGBB.
std::vector<std::uint32_t> ReadShown(SDL_Renderer* renderer, int width, int height) {
    std::vector<std::uint32_t> shown(std::size_t(width) * std::size_t(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(),
                             width * 4) != 0) {
        return {};
    }
    for (std::uint32_t& pixel : shown) {
        pixel &= 0xFFFFFFu;
    }
    return shown;
}

// The window's picture as the X server holds it, 0x00RRGGBB; empty on other drivers or where the
// window is not wholly on the screen (the server keeps no pixels there).
std::vector<std::uint32_t> ReadFromServer(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    Display* display = info.info.x11.display;
    const Window drawable = info.info.x11.window;
    XSync(display, False);
    Window child = 0;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(display, drawable, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    if (x < 0 || y < 0 || x + width > DisplayWidth(display, DefaultScreen(display)) ||
        y + height > DisplayHeight(display, DefaultScreen(display))) {
        return {};
    }
    XImage* image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            pixels[std::size_t(row) * std::size_t(width) + std::size_t(column)] =
                static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu;
        }
    }
    XDestroyImage(image);
    return pixels;
}

// The picture a whole redraw gives for the frame: a fresh texture of SDL's own conversion, the
// window cleared to black and the frame copied into its letterbox. Leaves it in the renderer.
std::vector<std::uint32_t> RedrawInFull(SDL_Renderer* renderer,
                                        const std::vector<std::uint8_t>& frame,
                                        std::uint32_t bitsPerPixel, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STATIC, kGameWidth, kGameHeight);
    if (texture == nullptr) {
        return {};
    }
    std::vector<std::uint32_t> wide(std::size_t{kGameWidth} * kGameHeight);
    SDL_ConvertPixels(kGameWidth, kGameHeight,
                      bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                      frame.data(), static_cast<int>(kGameWidth * bitsPerPixel / 8),
                      SDL_PIXELFORMAT_RGB888, wide.data(), kGameWidth * 4);
    SDL_UpdateTexture(texture, nullptr, wide.data(), kGameWidth * 4);
    const RECT box = FitLetterbox(width, height, kGameWidth, kGameHeight);
    const SDL_Rect target{box.left, box.top, box.right - box.left, box.bottom - box.top};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    std::vector<std::uint32_t> picture = ReadShown(renderer, width, height);
    SDL_DestroyTexture(texture);
    return picture;
}

// Frame by frame, at both depths and window sizes, what the presenter leaves in the window (only
// the changed frames drawn, only the damaged rectangles copied, the bars painted only when the
// window changed) is the picture a whole redraw of every frame gives: through unchanged, partly
// changed and restored frames, with and without damage, window exposure, restore after
// minimising, resizes and Alt+Enter. The software renderer keeps its picture between frames, so
// that is where a skipped draw could show a stale one.
TEST_P(ScreenWindowTest, PresentedPicturesMatchAWholeRedrawFrameByFrame) {
    SDL_Renderer* sdlRenderer = SDL_GetRenderer(sdlWindow);
    ASSERT_NE(sdlRenderer, nullptr);
    auto* presenter = dynamic_cast<SdlPresenter*>(GetPresenter());
    ASSERT_NE(presenter, nullptr);
    for (const std::uint32_t bitsPerPixel : {32u, 16u}) {
        const std::vector<std::uint8_t> base = TwoColourFrame(bitsPerPixel);
        std::vector<std::uint8_t> patched = base;
        const std::uint32_t bytes = bitsPerPixel / 8;
        for (std::uint32_t y = 200; y < 230; ++y) {
            for (std::uint32_t x = 500; x < 560; ++x) {
                // Green across the middle, over both colours.
                patched[(std::size_t{y} * kGameWidth + x) * bytes + 1] = 0x07;
            }
        }
        // What the flip says changed since the frame before: nothing known, nothing, the patch,
        // two large overlapping rectangles around it (shown by their bounds).
        enum class Damage { kWhole, kNone, kPatch, kLarge };
        const RECT patch{500, 200, 560, 230};
        const RECT large[] = {{0, 0, 480, 600}, {100, 100, 700, 700}};
        struct Step {
            const char* what;
            const std::vector<std::uint8_t>* frame;
            Damage damage;
            std::optional<Uint8> event;
            int windowWidth = 0;
            int windowHeight = 0;
        };
        const Step steps[] = {
            {"first", &base, Damage::kWhole, {}, 1024, 768},
            {"the same", &base, Damage::kWhole, {}},
            {"a patch", &patched, Damage::kWhole, {}},
            {"the patch again", &patched, Damage::kWhole, {}},
            {"the patch gone", &base, Damage::kWhole, {}},
            {"the patch, damaged", &patched, Damage::kPatch, {}},
            {"unchanged, no damage", &patched, Damage::kNone, {}},
            {"the patch gone, damaged", &base, Damage::kPatch, {}},
            {"exposed", &base, Damage::kWhole, SDL_WINDOWEVENT_EXPOSED},
            {"exposed, no damage", &base, Damage::kNone, SDL_WINDOWEVENT_EXPOSED},
            {"restored", &patched, Damage::kPatch, SDL_WINDOWEVENT_RESTORED},
            {"wider", &patched, Damage::kWhole, {}, 1200, 700},
            {"the same, wider", &patched, Damage::kNone, {}},
            {"taller", &base, Damage::kPatch, {}, 1000, 900},
            {"the patch, taller", &patched, Damage::kPatch, {}},
            {"shown", &patched, Damage::kNone, SDL_WINDOWEVENT_SHOWN},
            {"unscaled again", &patched, Damage::kNone, {}, 1024, 768},
            {"the patch gone, unscaled", &base, Damage::kPatch, {}},
            {"the patch, large damage", &patched, Damage::kLarge, {}},
            {"the patch gone, large damage", &base, Damage::kLarge, {}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(::testing::Message() << bitsPerPixel << " bits: " << step.what);
            if (step.windowWidth != 0) {
                SDL_SetWindowSize(sdlWindow, step.windowWidth, step.windowHeight);
                PumpMessages();
            }
            if (step.event) {
                SDL_Event event = WindowEvent(*step.event);
                SDL_PushEvent(&event);
            }
            const FrameDamage damage = step.damage == Damage::kWhole  ? FrameDamage::Whole()
                                       : step.damage == Damage::kNone ? FrameDamage::Unchanged()
                                       : step.damage == Damage::kPatch
                                           ? FrameDamage::Within({&patch, 1})
                                           : FrameDamage::Within(large);
            presenter->Present(step.frame->data(), static_cast<std::int32_t>(kGameWidth * bytes),
                               kGameWidth, kGameHeight, bitsPerPixel, damage);
            int width = 0;
            int height = 0;
            ASSERT_EQ(SDL_GetRendererOutputSize(sdlRenderer, &width, &height), 0);
            const std::vector<std::uint32_t> shown = ReadShown(sdlRenderer, width, height);
            ASSERT_FALSE(shown.empty()) << SDL_GetError();
            const std::vector<std::uint32_t> onServer = ReadFromServer(sdlWindow, width, height);
            const std::vector<std::uint32_t> whole =
                RedrawInFull(sdlRenderer, *step.frame, bitsPerPixel, width, height);
            EXPECT_TRUE(onServer.empty() || onServer == whole)
                << "the X server shows another picture";
            ASSERT_EQ(shown.size(), whole.size());
            const auto first = std::ranges::mismatch(shown, whole);
            EXPECT_TRUE(first.in1 == shown.end())
                << "first difference at pixel " << (first.in1 - shown.begin()) << " of a " << width
                << "x" << height << " window";
        }
        Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
        Push(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
        presenter->Present(base.data(), static_cast<std::int32_t>(kGameWidth * bytes), kGameWidth,
                           kGameHeight, bitsPerPixel, FrameDamage::Unchanged());
        int width = 0;
        int height = 0;
        ASSERT_EQ(SDL_GetRendererOutputSize(sdlRenderer, &width, &height), 0);
        const std::vector<std::uint32_t> shown = ReadShown(sdlRenderer, width, height);
        EXPECT_TRUE(shown == RedrawInFull(sdlRenderer, base, bitsPerPixel, width, height))
            << bitsPerPixel << " bits after Alt+Enter";
        Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
        Push(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    }
}

TEST_P(ScreenWindowTest, AltEnterTogglesFullscreenKeepsTheCursorHiddenAndIsNotPassedOn) {
    const bool before = IsFullscreen();

    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_NE(IsFullscreen(), before);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    Push(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(IsFullscreen(), before);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(CountReceived(WM_KEYDOWN), 0);
    EXPECT_EQ(CountReceived(WM_KEYUP), 0);

    Push(KeyEvent(SDL_KEYDOWN, SDLK_END, KMOD_NONE));
    EXPECT_EQ(CountReceived(WM_KEYDOWN, VK_END), 1);
}

TEST_P(ScreenWindowTest, MinimiseAndRestoreReachTheProcedure) {
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(CountReceived(WM_SIZE, SIZE_MINIMIZED), 1);
    EXPECT_EQ(CountReceived(WM_SIZE, SIZE_RESTORED), 2) << "first showing, then the restore";
}

TEST_P(ScreenWindowTest, MouseArrivesInGamePixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(sdlWindow);
    event.motion.x = 600;
    event.motion.y = 400;
    Push(event);
    const auto& received = ReceivedMessages();
    EXPECT_TRUE(std::ranges::any_of(received, [](const ReceivedMessage& m) {
        return m.message == WM_MOUSEMOVE && m.lParam == MAKELPARAM(600, 400);
    }));
}

TEST_P(ScreenWindowTest, ClosingTheWindowEndsTheLoopAndTheWindow) {
    for (const bool viaQuit : {false, true}) {
        SCOPED_TRACE(viaQuit ? "SDL_QUIT" : "close button");
        if (GetScreenWindowId(appWindow.GetHandle()) == 0) {
            ResetWindowsForTest();
            ASSERT_TRUE(OpenWindow()) << SDL_GetError();
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_Event event = viaQuit ? quit : WindowEvent(SDL_WINDOWEVENT_CLOSE);
        SDL_PushEvent(&event);

        const std::optional<WPARAM> exitCode = RunMessageLoop(1000);

        ASSERT_TRUE(exitCode.has_value());
        EXPECT_EQ(*exitCode, 0u);
        EXPECT_EQ(GetScreenWindowId(appWindow.GetHandle()), 0u);
        EXPECT_EQ(GetPresenter(), nullptr);
    }
}

TEST_P(ScreenWindowTest, ThePointerOverTheBlackBarsIsTheSystemOne) {
    // A window wider than 4:3: bars of 100 pixels left and right of the picture.
    SDL_SetWindowSize(sdlWindow, 1224, 768);
    PumpMessages();
    const struct {
        int x;
        int y;
        int cursor;
    } cases[] = {
        {50, 300, SDL_ENABLE},   {600, 400, SDL_DISABLE}, {1200, 10, SDL_ENABLE},
        {100, 0, SDL_DISABLE},   {99, 767, SDL_ENABLE},   {1123, 767, SDL_DISABLE},
        {1124, 300, SDL_ENABLE}, {500, 500, SDL_DISABLE},
    };
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(sdlWindow);
        event.motion.x = c.x;
        event.motion.y = c.y;
        Push(event);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.cursor) << c.x << "," << c.y;
    }
}

TEST_P(ScreenWindowTest, FullScreenConfinesThePointerToTheWindow) {
    const auto confined = [this] {
        return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MOUSE_GRABBED) != 0;
    };
    ASSERT_FALSE(IsFullscreen());
    EXPECT_FALSE(confined());
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    ASSERT_TRUE(IsFullscreen());
    EXPECT_TRUE(confined());
    Push(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    ASSERT_FALSE(IsFullscreen());
    EXPECT_FALSE(confined());
}

// Also run on a screen smaller than 1024 x 768 (see CMakeLists.txt).
TEST_P(ScreenWindowTest, TheWindowFitsTheScreen) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(sdlWindow), &usable), 0);
    const auto expectFits = [&] {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(sdlWindow, &x, &y);
        SDL_GetWindowSize(sdlWindow, &width, &height);
        if (usable.w >= 1024 && usable.h >= 768) {
            EXPECT_EQ(width, 1024);
            EXPECT_EQ(height, 768);
            return;
        }
        EXPECT_LE(width, usable.w);
        EXPECT_LE(height, usable.h);
        EXPECT_GE(x, usable.x);
        EXPECT_GE(y, usable.y);
        EXPECT_LE(x + width, usable.x + usable.w);
        EXPECT_LE(y + height, usable.y + usable.h);
        EXPECT_NEAR(width * 3, height * 4, 4) << width << " x " << height;
    };
    expectFits();
    // And again after full screen and back.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    Push(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    ASSERT_FALSE(IsFullscreen());
    expectFits();
}

TEST_P(ScreenWindowTest, ThePointerIsTakenWhenTheWindowOpens) {
    if (std::string(GetParam()) != "x11") {
        GTEST_SKIP() << "only a real display has a pointer";
    }
    ResetWindowsForTest();
    ClearReceivedMessages();
    // The connection stays open until the window is: an X server without clients may reset,
    // and the pointer with it.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XWarpPointer(other, None, DefaultRootWindow(other), 0, 0, 0, 0, 700, 500);
    XSync(other, False);
    const bool opened = OpenWindow();
    XCloseDisplay(other);
    ASSERT_TRUE(opened);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    SDL_GetWindowSize(sdlWindow, &width, &height);
    if (width != 1024 || height != 768) {
        GTEST_SKIP() << "a scaled window";
    }
    PumpMessages();
    // Before the mouse moves at all, the game is told where the pointer is.
    ASSERT_FALSE(ReceivedMessages().empty());
    const LPARAM expected = MAKELPARAM(static_cast<WORD>(700 - x), static_cast<WORD>(500 - y));
    EXPECT_TRUE(std::ranges::any_of(ReceivedMessages(), [expected](const ReceivedMessage& m) {
        return m.message == WM_MOUSEMOVE && m.lParam == expected;
    }));
}

TEST_P(ScreenWindowTest, AWindowKilledFromOutsideClosesTheNormalWay) {
    if (std::string(GetParam()) != "x11") {
        GTEST_SKIP() << "only a real display can drop the connection";
    }
    ResetWindowsForTest();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a process of its own: what is left of the lost connection stays there.
    EXPECT_EXIT(
        {
            ClearReceivedMessages();
            bool ok = OpenWindow();
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            ok = ok && SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE &&
                 info.subsystem == SDL_SYSWM_X11;
            // What xkill does: the server drops this program's connection.
            Display* other = XOpenDisplay(nullptr);
            ok = ok && other != nullptr;
            if (ok) {
                XKillClient(other, info.info.x11.window);
                XSync(other, False);
                XCloseDisplay(other);
            }
            const std::optional<WPARAM> exitCode = RunMessageLoop(1000);
            ok = ok && exitCode == std::optional<WPARAM>(0) && CountReceived(WM_CLOSE) == 1 &&
                 GetScreenWindowId(appWindow.GetHandle()) == 0 && GetPresenter() == nullptr;
            std::fputs(ok ? "closed normally\n" : "not closed normally\n", stderr);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "closed normally");
}

INSTANTIATE_TEST_SUITE_P(Drivers, ScreenWindowTest, ::testing::Values("dummy", "x11"),
                         [](const auto& tested) { return std::string(tested.param); });

// A display number with no X server behind it.
std::string DeadDisplay() {
    for (int number = 99; number < 200; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (access(socket.c_str(), F_OK) != 0) {
            return ":" + std::to_string(number);
        }
    }
    return ":199";
}

// Where SDL cannot start its video on a display that shows something (no X display, one with no
// server, a driver that does not exist), creation fails at once instead of falling back to SDL's
// invisible offscreen driver, standard error names the display, nothing waits for messages from
// a window that never came, and a message box reaches the player on standard error.
TEST(ScreenWindowDeathTest, NoDisplayMakesCreationFailPromptlyAndMessagesGoToStandardError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this body again and may find another free number when a test
    // running beside it has just started an X server: the line names a display, whichever.
    const std::string dead = DeadDisplay();
    const std::string deadSaid = "Plonka! 2k1: cannot open the display \":[0-9]+\"\\.";
    const std::string noneSaid = "Plonka! 2k1: no display to open \\(DISPLAY is not set\\)\\.";
    const struct {
        const char* driver;
        const char* display;
        std::string said;
    } cases[] = {
        {"x11", nullptr, noneSaid},        {"no-such-driver", nullptr, noneSaid},
        {nullptr, nullptr, noneSaid},      {nullptr, "", noneSaid},
        {nullptr, dead.c_str(), deadSaid}, {"x11", dead.c_str(), deadSaid},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
                ScopedEnv display("DISPLAY", c.display);
                ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
                ResetWindowsForTest();
                const bool failed = CreateRecordingWindow() == nullptr;
                MSG msg{};
                const bool quitAtOnce = GetMessageA(&msg, nullptr, 0, 0) == 0;
                const bool answered =
                    MessageBoxA(nullptr, "Files Missing!", "Exiting now...", MB_ICONERROR) == IDOK;
                std::exit(failed && quitAtOnce && answered ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), c.said + ".*Exiting now\\.\\.\\.: Files Missing!")
            << (c.driver != nullptr ? c.driver : "no driver named") << ", DISPLAY "
            << (c.display != nullptr ? c.display : "unset");
    }
}

// SDL's stand-in drivers still serve where SDL_VIDEODRIVER names them (the tests run on "dummy").
TEST(ScreenWindowDeathTest, AStandInDriverNamedBySdlVideoDriverOpensAWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* named : {"offscreen", "x11,offscreen", "dummy"}) {
        EXPECT_EXIT(
            {
                ScopedEnv driver("SDL_VIDEODRIVER", named);
                ScopedEnv display("DISPLAY", nullptr);
                ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
                ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
                ResetWindowsForTest();
                const bool opened = CreateRecordingWindow() != nullptr;
                std::fputs(opened ? "opened\n" : "not opened\n", stderr);
                std::exit(opened ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "opened")
            << named;
    }
}

} // namespace
