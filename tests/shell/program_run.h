// Runs the whole program (WinMain and its message loop) headless in this process, with the
// input of a script of timed messages posted between frames and a clock that advances by a
// fixed frame time at every flip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/headless/headless_presenter.h"
#include "platform/win32/window.h"
#include "tests/shell/session_script.h"
#include "tests/shell/shell_session.h"

class ProgramRun {
  public:
    explicit ProgramRun(ArtSize art = ArtSize::Test);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    RunFolder& Folder() { return folder_; }
    const HeadlessPresenter& Presenter() const { return presenter_; }

    void Post(DWORD tick, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostAll(const std::vector<TimedMessage>& messages);
    // Runs WinMain with frames of frameTime ms; after maxFrames frames the window is closed, so
    // a run always ends. Returns WinMain's result.
    int Run(std::uint32_t frameTime = 20, std::uint64_t maxFrames = 100000);
    std::uint64_t Frames() const { return presenter_.FrameCount(); }
    // Called with the presenter after every flip, before the next messages are posted.
    void WatchFrames(std::function<void(const HeadlessPresenter&)> watcher) {
        watcher_ = std::move(watcher);
    }
    std::string Log() const { return folder_.Read("prog.log"); }

  private:
    class ScriptPresenter : public HeadlessPresenter {
      public:
        explicit ScriptPresenter(ProgramRun& run) : run_(run) {}
        void Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                     std::uint32_t height, std::uint32_t bitsPerPixel,
                     const FrameDamage& damage) override;

      private:
        ProgramRun& run_;
    };

    void AfterFrame();

    RunFolder folder_;
    ScriptPresenter presenter_{*this};
    std::vector<TimedMessage> script_;
    std::function<void(const HeadlessPresenter&)> watcher_;
    std::size_t nextMessage_ = 0;
    DWORD start_ = 50000;
    DWORD clock_ = 50000;
    std::uint32_t frameTime_ = 20;
    std::uint64_t maxFrames_ = 0;
};
