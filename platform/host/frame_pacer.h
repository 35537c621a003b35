// Deadline frame limiter: shows frames on a fixed grid of refresh periods without drifting.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period);

    // Takes effect from the next slot on; the grid keeps its current next slot.
    void SetPeriod(Clock::duration period);
    Clock::duration Period() const { return period_; }

    // For a frame ready at `now`, returns the moment to show it, never before `now`: the next slot
    // of the grid, or `now` itself when the frame is late. Each call takes one slot, so late
    // frames are caught up on the same grid; a frame later than one whole period re-anchors the
    // grid at `now`. The first frame is shown at once and anchors the grid.
    Clock::time_point Schedule(Clock::time_point now);

  private:
    Clock::duration period_;
    std::optional<Clock::time_point> nextSlot_;
};

// One refresh period of a display running at refreshHz; 60 Hz where the rate is unknown (0 or
// less).
FramePacer::Clock::duration RefreshPeriod(std::int32_t refreshHz);
