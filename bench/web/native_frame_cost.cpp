// The native counterpart of the browser's frame cost: a recorded session played through the
// whole game headless on a fixed clock, in a copy of a run folder, each frame presented as the
// desktop presenter copies it into its texture (only what the damage names, 5-6-5 widened).
// Prints "FRAME MS" for every frame: the time of its pass (messages, frame, copy). With
// FRAMES_PER_SECOND the passes are paced as a screen's refresh paces them (a browser's animation
// frames, a desktop's vertical sync), the wait between them untimed: a pass that follows the last
// at once finds its code and data in the caches, one a frame later mostly does not, and costs
// several times more.
// Usage: plonka_native_frame_cost RUN_DIR WORK_DIR SESSION DEPTH [FRAMES_PER_SECOND]
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "game/shell/win_main.h"
#include "platform/pixels/frame_copy.h"
#include "platform/win32/window_testing.h"
#include "tests/web/replay_driver.h"
#include "tests/web/replay_folder.h"

namespace {

constexpr std::uint32_t kFrameTime = 20;
constexpr std::uint64_t kMaxFrames = 5000;

// The desktop presenter's copy into its streaming texture, without a screen to show it on.
class TextureCopy : public Presenter {
  public:
    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel, const FrameDamage& damage) override {
        const FrameRows frame{pixels, pitch, width, height, bitsPerPixel};
        const auto texturePitch = static_cast<std::int32_t>(width * 4);
        std::vector<std::uint8_t>* narrow = bitsPerPixel == 16 ? &narrowRows_ : nullptr;
        if (texture_.size() != std::size_t{width} * height * 4) {
            texture_.assign(std::size_t{width} * height * 4, 0);
        }
        if (!damage.whole) {
            bool copied = true;
            for (const RECT& rect : damage.rects) {
                copied =
                    copied && CopyFrameRect(frame, rect, texture_.data(), texturePitch, narrow);
            }
            if (copied) {
                return;
            }
        }
        CopyFrameRows(frame, texture_.data(), texturePitch, narrow);
    }

  private:
    std::vector<std::uint8_t> texture_;
    std::vector<std::uint8_t> narrowRows_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fputs("usage: plonka_native_frame_cost RUN_DIR WORK_DIR SESSION DEPTH "
                   "[FRAMES_PER_SECOND]\n",
                   stderr);
        return 2;
    }
    int framesPerSecond = 0;
    const std::string_view rate = argc == 6 ? argv[5] : "0";
    if (const auto [end, error] =
            std::from_chars(rate.data(), rate.data() + rate.size(), framesPerSecond);
        error != std::errc{} || end != rate.data() + rate.size() || framesPerSecond < 0 ||
        framesPerSecond > 1000) {
        std::fprintf(stderr, "plonka_native_frame_cost: no rate of %s frames a second\n", argv[5]);
        return 2;
    }
    const std::chrono::nanoseconds framePeriod{framesPerSecond > 0 ? 1000000000 / framesPerSecond
                                                                   : 0};
    const std::filesystem::path runDir = argv[1];
    const std::filesystem::path workDir = argv[2];
    std::vector<TimedMessage> session;
    if (!ReadSessionFile(argv[3], session)) {
        std::fprintf(stderr, "plonka_native_frame_cost: no session in %s\n", argv[3]);
        return 2;
    }
    if (const std::error_code error = EnterReplayFolder(runDir, workDir, argv[4])) {
        std::fprintf(stderr, "plonka_native_frame_cost: %s: %s\n", workDir.c_str(),
                     error.message().c_str());
        return 1;
    }

    static TextureCopy texture;
    std::vector<double> times;
    auto last = std::chrono::steady_clock::now();
    ReplayDriver driver(std::move(session), kFrameTime, kMaxFrames,
                        [&times, &last, framePeriod](std::uint64_t, const void*, std::int32_t,
                                                     std::uint32_t, std::uint32_t, std::uint32_t) {
                            const auto now = std::chrono::steady_clock::now();
                            times.push_back(
                                std::chrono::duration<double, std::milli>(now - last).count());
                            if (framePeriod.count() > 0) {
                                std::this_thread::sleep_until(last + framePeriod);
                            }
                            last = std::chrono::steady_clock::now();
                        });
    driver.ShowThrough(&texture);
    SetHeadlessWindows(true);
    SetPresenter(&driver);
    driver.Start();
    const int result = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
    SetPresenter(nullptr);
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::printf("%zu %.4f\n", i + 1, times[i]);
    }
    return result;
}
