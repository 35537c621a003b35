// The game's screens brought up in a headless shell session and run frame by frame in a cycle
// that repeats, for benchmarks that time or replay those frames.
#pragma once

#include <cstdint>

#include "game/puzzle/play/headless_play.h"
#include "tests/shell/shell_session.h"

enum class StagedScreen {
    Intro,    // the logos gliding in
    Menu,     // at rest
    Options,  // the stones flying
    Level,    // a level at rest, waiting for a pick
    Carrying, // a stone held and dragged to and fro
    Falls,    // a move: the stone glides, a pair vanishes, a column falls
};

inline constexpr StagedScreen kStagedScreens[] = {
    StagedScreen::Intro, StagedScreen::Menu,     StagedScreen::Options,
    StagedScreen::Level, StagedScreen::Carrying, StagedScreen::Falls,
};

const char* StagedScreenName(StagedScreen screen);

// Milliseconds per frame: the game's 60 Hz.
inline constexpr std::uint32_t kStageFrameTime = 17;

// A screen of the session's shell, entered with the mouse and the level where a player would
// have them. Every frame of a cycle shows the same picture in every cycle (a still screen's
// cycle is one frame), except on the options screen whose stones keep flying their own way.
class ScreenStage {
  public:
    ScreenStage(ShellSession& session, StagedScreen screen);
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    // Whether the screen reached the state it stands for (the level's phase, a move that ends).
    bool Ready() const { return ready_; }
    int CycleFrames() const { return cycleFrames_; }
    // Runs the next frame of the cycle through FrameTick, going back to the cycle's start first
    // where the last cycle ended.
    void Frame();

  private:
    void Rewind();

    ShellSession& session_;
    StagedScreen screen_;
    bool ready_ = false;
    int cycleFrames_ = 1;
    int position_ = 0;
    // The falls' start: the moment the move was confirmed.
    PuzzleSnapshot moveStart_{};
};
