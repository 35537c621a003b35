// The fixed-clock session player shared by the native and the browser replays.
#include "tests/web/replay_driver.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/shell/objects.h"
#include "kit/app_window.h"
#include "platform/win32/system_testing.h"

ReplayDriver::ReplayDriver(std::vector<TimedMessage> session, std::uint32_t frameTime,
                           std::uint64_t maxFrames, FrameSink sink)
    : session_(std::move(session)), frameTime_(frameTime), maxFrames_(maxFrames),
      sink_(std::move(sink)) {
    std::stable_sort(session_.begin(), session_.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });
}

void ReplayDriver::Start() {
    clock_ = start_;
    SetTickCountOverride(clock_);
}

void ReplayDriver::Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                           std::uint32_t height, std::uint32_t bitsPerPixel,
                           const FrameDamage& damage) {
    if (shown_ != nullptr) {
        shown_->Present(pixels, pitch, width, height, bitsPerPixel, damage);
    }
    ++frames_;
    if (frames_ == 1) {
        // The game seeds its generator with the time of day at start; every replay takes the
        // same numbers from the first frame on.
        std::srand(1);
    }
    if (sink_) {
        sink_(frames_, pixels, pitch, width, height, bitsPerPixel);
    }
    clock_ += frameTime_;
    SetTickCountOverride(clock_);
    const HWND window = appWindow.GetHandle();
    while (nextMessage_ < session_.size() && session_[nextMessage_].tick <= clock_ - start_) {
        const TimedMessage& m = session_[nextMessage_++];
        PostMessageA(window, m.message, m.wParam, m.lParam);
    }
    if (frames_ == maxFrames_) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}
