// The game's frames with its blits recorded, and unchanged frames neither drawn nor shown again,
// are frame for frame the frames that drawing every blit at once shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ddraw_testing.h"
#include "tests/shell/program_run.h"
#include "tests/shell/test_levels.h"

namespace {

std::string ReadSource(const char* name) {
    std::ifstream in(std::string(PLONKA_SHELL_REPLAY_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Played {
    std::vector<std::size_t> frames;
    std::uint64_t changed = 0;
};

// Plays the recorded session (intro, menu, chooser, two levels with a solve, options, End) at
// the given depth, losing every surface once on the way, and keeps a hash of every frame shown.
Played Play(const std::vector<TimedMessage>& session, const char* depth, bool recording) {
    Played played;
    ProgramRun program;
    SetBlitRecording(recording);
    WriteThreeStoneLevel(program.Folder().Path(), 1, 5);
    WriteLevel(program.Folder().Path(), 2, kMixedRows, 9);
    std::ofstream(program.Folder().Path() / "gfx" / "vid.cfg") << depth;
    program.PostAll(session);
    program.WatchFrames([&played](const HeadlessPresenter& presenter) {
        const std::vector<std::uint8_t>& bytes = presenter.LastFrame().bytes;
        played.frames.push_back(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        // The game seeds the flying stones' randomness with the time of day; both runs take
        // the same numbers from the first frame on.
        if (played.frames.size() == 1) {
            std::srand(1);
        }
        // Level 1 is on screen: the surfaces are lost and restored.
        if (played.frames.size() == 90) {
            LoseAllSurfaces();
        }
    });
    EXPECT_EQ(program.Run(), 0);
    played.changed = program.Presenter().ChangedFrameCount();
    return played;
}

TEST(RecordedFramesTest, EveryFrameOfAPlayedSessionIsTheOneDrawingAtOnceShows) {
    std::vector<TimedMessage> session;
    ASSERT_TRUE(ParseSession(ReadSource("session.txt"), session));
    for (const char* depth : {"32", "16"}) {
        SCOPED_TRACE(std::string(depth) + " bits");
        const Played atOnce = Play(session, depth, false);
        const Played recorded = Play(session, depth, true);
        ASSERT_EQ(recorded.frames.size(), atOnce.frames.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < atOnce.frames.size(); ++i) {
            if (recorded.frames[i] != atOnce.frames[i]) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << "frame " << i << " differs";
                if (++differing == 5) {
                    break;
                }
            }
        }
        // Most frames of the session stand still; recorded, they are shown as unchanged.
        EXPECT_EQ(atOnce.changed, atOnce.frames.size());
        EXPECT_LT(recorded.changed * 2, atOnce.changed);
    }
}

} // namespace
