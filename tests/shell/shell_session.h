// Runs the real shell in this process, headless: a fresh run folder with fixture art, a settable
// clock, messages handed to WindowProc, and frames read back from a headless presenter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/host/headless/headless_presenter.h"
#include "platform/win32/window.h"
#include "tests/shell/fixture_art.h"
#include "tests/support/temp_folder.h"

// Puts every game-wide variable, the board and the flying stones back to their start values.
void ResetGameState();

// A temporary folder that is the working directory while the object lives (see TempFolder),
// with reads of what the game left in it.
class RunFolder : public TempFolder {
  public:
    RunFolder() : TempFolder("plonka-shell-") {}

    // The whole content of a file in the folder; empty when it cannot be read.
    std::string Read(const std::filesystem::path& relative) const;
    bool Exists(const std::filesystem::path& relative) const;
};

struct SessionOptions {
    ArtSize art = ArtSize::Test;
    std::uint32_t depth = 32; // written to gfx\vid.cfg: 16 asks for 16 bits only
    // The window on the host's screen instead of headless, so its input comes from the host (its
    // frames still go to the session's presenter).
    bool onScreen = false;
};

// The shell brought up as WinMain does up to the first screen (log, window, display), without
// the message loop: tests call FrameTick through Frame and hand messages to WindowProc.
class ShellSession {
  public:
    explicit ShellSession(SessionOptions options = {});
    ~ShellSession();
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    RunFolder& Folder() { return folder_; }
    HeadlessPresenter& Presenter() { return presenter_; }
    HWND Window() const;

    // Calls WindowProc with the message, as DispatchMessageA would.
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Hands every message waiting for the window (the host's input among them) to WindowProc,
    // as the message loop does.
    void DispatchMessages();
    void MouseTo(std::int32_t x, std::int32_t y);
    void LeftDown() { Send(WM_LBUTTONDOWN); }
    void LeftUp() { Send(WM_LBUTTONUP); }
    void RightDown() { Send(WM_RBUTTONDOWN); }
    void RightUp() { Send(WM_RBUTTONUP); }
    void Key(WPARAM virtualKey) { Send(WM_KEYDOWN, virtualKey); }
    // Moves the mouse there, presses the left button, runs one frame and releases the button.
    void ClickFrame(std::int32_t x, std::int32_t y, std::uint32_t frameTime = 20);

    // Advances the clock by frameTime milliseconds and runs one FrameTick.
    void Frame(std::uint32_t frameTime = 20);
    // Runs frames until screenElapsed reaches at least elapsed (frames of at most frameTime).
    void RunUntilElapsed(std::uint32_t elapsed, std::uint32_t frameTime = 20);
    void SetClock(DWORD now);
    DWORD Clock() const { return clock_; }

    // What the last flipped frame shows at (x, y) (see LabelAt).
    std::string At(std::int32_t x, std::int32_t y) const { return LabelAt(presenter_, x, y); }
    // The glyphs of a text drawn at (x, y), up to the first pixel that is no glyph.
    std::string TextAt(std::int32_t x, std::int32_t y) const;
    std::string Log() const { return folder_.Read("prog.log"); }

  private:
    RunFolder folder_;
    HeadlessPresenter presenter_;
    DWORD clock_ = 100000;
};
