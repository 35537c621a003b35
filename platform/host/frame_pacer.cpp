// Deadline frame limiter: one slot per refresh period on a grid anchored at the first frame.
#include "platform/host/frame_pacer.h"

FramePacer::FramePacer(Clock::duration period) : period_(period) {}

void FramePacer::SetPeriod(Clock::duration period) {
    period_ = period;
}

FramePacer::Clock::time_point FramePacer::Schedule(Clock::time_point now) {
    if (!nextSlot_ || now > *nextSlot_ + period_) {
        nextSlot_ = now;
    }
    const Clock::time_point showAt = now < *nextSlot_ ? *nextSlot_ : now;
    *nextSlot_ += period_;
    return showAt;
}

FramePacer::Clock::duration RefreshPeriod(std::int32_t refreshHz) {
    constexpr std::int32_t kFallbackHz = 60;
    const std::int32_t hz = refreshHz > 0 ? refreshHz : kFallbackHz;
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / hz;
}
