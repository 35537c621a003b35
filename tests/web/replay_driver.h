// Plays a recorded session through the game's own message loop on a fixed clock: each flipped
// frame goes on to the presenter that shows it and then to a sink, the clock advances by one frame
// time and the messages that are due are posted for the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/host/presenter.h"
#include "tests/shell/session_script.h"

class ReplayDriver : public Presenter {
  public:
    // Called after every presented frame (counted from 1) with the frame as Flip handed it over.
    using FrameSink =
        std::function<void(std::uint64_t frame, const void* pixels, std::int32_t pitch,
                           std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel)>;

    // The session ends with a close of the window after maxFrames frames at the latest.
    ReplayDriver(std::vector<TimedMessage> session, std::uint32_t frameTime,
                 std::uint64_t maxFrames, FrameSink sink);

    // Sets the clock to the session's start; call before the game starts.
    void Start();
    // The presenter each frame is handed to before the sink (null: none).
    void ShowThrough(Presenter* shown) { shown_ = shown; }

    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel, const FrameDamage& damage) override;

    std::uint64_t Frames() const { return frames_; }

  private:
    std::vector<TimedMessage> session_;
    std::uint32_t frameTime_;
    std::uint64_t maxFrames_;
    FrameSink sink_;
    Presenter* shown_ = nullptr;
    std::size_t nextMessage_ = 0;
    std::uint64_t frames_ = 0;
    DWORD start_ = 50000;
    DWORD clock_ = 50000;
};
