// Plays a recorded session through the whole game headless on a fixed clock, in a copy of a run
// folder, and prints the hash of every frame as the browser's canvas would hold it, one
// "FRAME HASH" line each; the frames named after the session are also written as PPM pictures.
// Usage: plonka_native_replay RUN_DIR WORK_DIR SESSION DEPTH [FRAME...]
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "game/shell/win_main.h"
#include "platform/win32/window_testing.h"
#include "tests/web/frame_hash.h"
#include "tests/web/replay_driver.h"
#include "tests/web/replay_folder.h"

namespace {

constexpr std::uint32_t kFrameTime = 20;
constexpr std::uint64_t kMaxFrames = 5000;

bool WritePpm(const std::string& path, const std::vector<std::uint8_t>& rgba, std::uint32_t width,
              std::uint32_t height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
        out.write(reinterpret_cast<const char*>(&rgba[i]), 3);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: plonka_native_replay RUN_DIR WORK_DIR SESSION DEPTH [FRAME...]\n",
                   stderr);
        return 2;
    }
    const std::filesystem::path runDir = argv[1];
    const std::filesystem::path workDir = argv[2];
    const std::string_view depth = argv[4];
    std::set<std::uint64_t> dumped;
    for (int i = 5; i < argc; ++i) {
        const std::string_view word = argv[i];
        std::uint64_t frame = 0;
        if (std::from_chars(word.data(), word.data() + word.size(), frame).ec != std::errc{}) {
            std::fprintf(stderr, "plonka_native_replay: not a frame number: %s\n", argv[i]);
            return 2;
        }
        dumped.insert(frame);
    }
    std::vector<TimedMessage> session;
    if (!ReadSessionFile(argv[3], session)) {
        std::fprintf(stderr, "plonka_native_replay: no session in %s\n", argv[3]);
        return 2;
    }

    // The run folder's data in a folder of its own: the player's files start afresh there.
    if (const std::error_code error = EnterReplayFolder(runDir, workDir, depth)) {
        std::fprintf(stderr, "plonka_native_replay: %s: %s\n", workDir.c_str(),
                     error.message().c_str());
        return 1;
    }

    ReplayDriver driver(
        std::move(session), kFrameTime, kMaxFrames,
        [&dumped](std::uint64_t frame, const void* pixels, std::int32_t pitch, std::uint32_t width,
                  std::uint32_t height, std::uint32_t bitsPerPixel) {
            const std::vector<std::uint8_t> rgba =
                RgbaFromFrame(pixels, pitch, width, height, bitsPerPixel);
            std::printf("%llu %s\n", static_cast<unsigned long long>(frame),
                        HashRgba(rgba).c_str());
            if (dumped.contains(frame)) {
                WritePpm("native-" + std::to_string(frame) + ".ppm", rgba, width, height);
            }
        });
    SetHeadlessWindows(true);
    SetPresenter(&driver);
    driver.Start();
    const int result = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
    SetPresenter(nullptr);
    return result;
}
