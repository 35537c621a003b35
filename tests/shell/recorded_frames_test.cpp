// The game's frames with its blits recorded, and unchanged frames neither drawn nor shown again,
// are frame for frame the frames that drawing every blit at once shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/ddraw_testing.h"
#include "tests/shell/program_run.h"
#include "tests/shell/replay_source.h"
#include "tests/shell/test_levels.h"

namespace {

struct Played {
    std::vector<std::size_t> frames;
    std::uint64_t changed = 0;
};

// Plays a session at the given depth, losing every surface once on the way (at frame 90), and
// keeps a hash of every frame shown.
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
        if (played.frames.size() == 90) {
            LoseAllSurfaces();
        }
    });
    EXPECT_EQ(program.Run(), 0);
    played.changed = program.Presenter().ChangedFrameCount();
    return played;
}

// The whole intro, the menu's last button, three seconds of credits, then Escape.
constexpr std::string_view kIntroAndOutro = R"(10600 move 500 650
10640 ldown
10700 lup
14000 key ESCAPE
)";

TEST(RecordedFramesTest, EveryFrameOfAPlayedSessionIsTheOneDrawingAtOnceShows) {
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"menu, chooser, two levels, options", ReadReplaySource("session.txt")},
        {"intro and outro", std::string(kIntroAndOutro)},
    };
    for (const Case& c : cases) {
        std::vector<TimedMessage> session;
        ASSERT_TRUE(ParseSession(c.script, session)) << c.what;
        for (const char* depth : {"32", "16"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + depth + " bits");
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
            // Most frames stand still; recorded, they are shown as unchanged.
            EXPECT_EQ(atOnce.changed, atOnce.frames.size());
            EXPECT_LT(recorded.changed * 2, atOnce.changed);
        }
    }
}

} // namespace
