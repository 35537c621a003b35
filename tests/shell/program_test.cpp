// The whole program through WinMain and its message loop: start-up and shut-down logs, the
// files written on the way out, failed displays, no window, and a missing level file.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/shell/objects.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "game/shell/win_main.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/window_testing.h"
#include "tests/shell/program_run.h"
#include "tests/shell/test_levels.h"

// The test process's own environment, from which the display-server test copies a few variables
// for the child it starts.
extern char** environ;

namespace {

// Every log compared here begins with this line, before the display line and any screen line.
constexpr const char* kStart = "\n--- Programmstart ---\n\n";
// Normal endings all finish the log with these lines. That includes the run whose display fails at
// both depths and the run with no window.
constexpr const char* kEnd = "\nProgrammende eingeleitet...\n\n--- Programmende ---\n\n";

// Packs a screen position into a mouse message's LPARAM, x in the low word and y in the high word.
// The WORD casts keep only the low 16 bits of each coordinate.
LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// A left click at (x, y) at tick: move, press, release.
void Click(ProgramRun& run, DWORD tick, int x, int y) {
    // Only the move carries a position; the press and release are posted with lParam 0. The tests
    // therefore rely on a press acting where the last move left the cursor.
    run.Post(tick, WM_MOUSEMOVE, 0, At(x, y));
    // At the default 20 ms frame time, gaps of 40 and 100 ms put the move, the press and the
    // release in different frames. APressReleasedBeforeTheNextFrameStillClicks covers all three
    // arriving together.
    run.Post(tick + 40, WM_LBUTTONDOWN);
    run.Post(tick + 100, WM_LBUTTONUP);
}

// Escape leaves the intro for the menu and the click at (300, 500) opens the options. The log then
// shows no return to the menu before End, so the program closes from the options, and closing from
// there writes speed.cfg.
TEST(ProgramTest, ClosingFromTheOptionsWritesTheSpeedBetweenTheEndLines) {
    ProgramRun run;
    run.Post(300, WM_KEYDOWN, VK_ESCAPE);
    Click(run, 600, 300, 500);
    Click(run, 1000, 500, 450);
    run.Post(1500, WM_KEYDOWN, VK_END);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n"
                             " --- OPTIONS ---\n" +
                             kEnd);
    EXPECT_EQ(run.Folder().Read("speed.cfg"), "691\n\n//Use a Number between 175 and 1279");
    // With End at 1500 ms and 20 ms frames, the run needs about 75 frames. Fewer than 100 shows
    // that End closed it, long before the maxFrames cutoff.
    EXPECT_LT(run.Frames(), 100u);
}

TEST(ProgramTest, ClosingFromTheGameWritesTheProgress) {
    ProgramRun run;
    // Level 2 must exist so that solving level 1 can move on to it.
    WriteThreeStoneLevel(run.Folder().Path(), 1, 5);
    WriteThreeStoneLevel(run.Folder().Path(), 2, 5);
    run.Post(300, WM_KEYDOWN, VK_ESCAPE);
    Click(run, 600, 300, 380);  // play
    Click(run, 1000, 500, 430); // chooser: play
    Click(run, 1400, 354, 654); // pick the stone at (6, 11)
    Click(run, 1700, 204, 300); // send it to column 4: the level is solved
    Click(run, 4000, 600, 600); // on to level 2
    run.Post(4500, WM_KEYDOWN, VK_END);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n"
                             " --- INGAME ---\n" +
                             kEnd);
    // Zeroing highestLevel before reading shows that the 2 comes from the progress file written on
    // the way out, not from what the game left in memory.
    highestLevel = 0;
    ReadProgressFile();
    EXPECT_EQ(highestLevel, 2);
    // This run never opened the options, and no speed.cfg was written.
    EXPECT_FALSE(run.Folder().Exists("speed.cfg"));
}

// The names of the files in the watched folders whose writing ended, in order: closed after
// writing, or renamed into place.
class FileWrites {
  public:
    // With a nonblocking descriptor, Read drains what is queued and returns instead of waiting.
    // Each folder gets one watch, for finished writes and for files renamed into it.
    explicit FileWrites(const std::vector<std::filesystem::path>& folders)
        : fd_(inotify_init1(IN_NONBLOCK)) {
        for (const std::filesystem::path& folder : folders) {
            // The watch descriptor is not kept, so events are told apart by file name only.
            inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        }
    }
    ~FileWrites() { close(fd_); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    // Reads until read returns nothing or fails, which happens once the nonblocking queue is
    // empty. It collects one name per event, in queue order.
    std::vector<std::string> Read() {
        std::vector<std::string> names;
        // Events are read in place through an inotify_event pointer, so the buffer is aligned for
        // that type.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t size = read(fd_, buffer, sizeof buffer);
            if (size <= 0) {
                return names;
            }
            // Events vary in length: each header is followed by len bytes of null-padded name. A
            // 16-byte header with len 16 therefore puts the next event 32 bytes on.
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name (len 0) is kept as an empty string, so there is still
                // one entry per event.
                names.emplace_back(event->len > 0 ? event->name : "");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

  private:
    int fd_;
};

TEST(ProgramTest, TheLastSavesComeBetweenTheTwoEndLines) {
    const struct {
        const char* name;
        const char* saved;
        DWORD choose; // a click there in the menu enters the screen
    } cases[] = {{"options", "speed.cfg", 500}, {"in-game", "00.lvl", 380}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        WriteThreeStoneLevel(run.Folder().Path(), 1, 5);
        run.Post(300, WM_KEYDOWN, VK_ESCAPE);
        Click(run, 600, 300, static_cast<int>(c.choose));
        run.Post(1000, WM_KEYDOWN, VK_END);
        // Watching starts after the level file is written, so only the program's own writes are
        // recorded. levels is watched because 00.lvl is saved there.
        FileWrites writes({run.Folder().Path(), run.Folder().Path() / "levels"});
        EXPECT_EQ(run.Run(), 0);
        std::vector<std::string> order;
        for (const std::string& name : writes.Read()) {
            // All other file names are dropped, leaving only the relative order of log writes and
            // the save.
            if (name == "prog.log" || name == c.saved) {
                order.push_back(name);
            }
        }
        // Every log line is one write of prog.log; the save is the only one of its file and
        // lies between the last two, "Programmende eingeleitet" and "--- Programmende ---".
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(std::count(order.begin(), order.end(), c.saved), 1);
        EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
                  (std::vector<std::string>{"prog.log", c.saved, "prog.log"}));
        // The log's text must end with both end lines, which ties the last two prog.log writes to
        // them.
        EXPECT_TRUE(run.Log().ends_with(kEnd));
    }
}

TEST(ProgramTest, AMinimisedGameDrawsNoFramesUntilRestored) {
    ProgramRun run;
    // Stages only move forward, at most one step per idle poll.
    enum class Stage { Running, Minimised, Restored, Ending };
    Stage stage = Stage::Running;
    std::uint64_t framesAtMinimise = 0;
    std::uint64_t framesWhileMinimised = 0;
    int idlePolls = 0;
    // The loop polls without drawing while the window is minimised: act from its idle polls.
    SetIdlePollHook([&] {
        const HWND window = appWindow.GetHandle();
        // The frame count at minimising is the baseline for both later checks.
        if (stage == Stage::Running && run.Frames() >= 10) {
            framesAtMinimise = run.Frames();
            SimulateWindowMinimized(window, true);
            stage = Stage::Minimised;
        } else if (stage == Stage::Minimised && ++idlePolls == 500) {
            framesWhileMinimised = run.Frames() - framesAtMinimise;
            SimulateWindowMinimized(window, false);
            stage = Stage::Restored;
        } else if (stage == Stage::Restored && run.Frames() >= framesAtMinimise + 5) {
            // Posted straight to the window, because the hook runs inside the loop rather than
            // from the script.
            PostMessageA(window, WM_KEYDOWN, VK_END, 0);
            stage = Stage::Ending;
        }
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(stage, Stage::Ending);
    EXPECT_EQ(idlePolls, 500);
    EXPECT_EQ(framesWhileMinimised, 0u);
    // About fifteen frames pass in all, so the intro never ends and no menu line is logged.
    EXPECT_EQ(run.Log(),
              std::string(kStart) + "1024x768x32 initialized...\n --- INTRO ---\n" + kEnd);
}

TEST(ProgramTest, EscapeInTheOutroEndsTheProgramWithoutAnotherMessage) {
    ProgramRun run;
    run.Post(300, WM_KEYDOWN, VK_ESCAPE);
    Click(run, 600, 400, 650); // outro
    // A single Escape in the outro is enough to close the program.
    run.Post(1000, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n"
                             " --- OUTRO ---\n" +
                             kEnd);
    EXPECT_LT(run.Frames(), 100u);
}

TEST(ProgramTest, APressReleasedBeforeTheNextFrameStillClicks) {
    ProgramRun run;
    WriteThreeStoneLevel(run.Folder().Path(), 1, 5);
    run.Post(300, WM_KEYDOWN, VK_ESCAPE);
    // Move, press and release all arrive between two frames, as a touchpad tap does.
    run.Post(600, WM_MOUSEMOVE, 0, At(300, 380));
    run.Post(600, WM_LBUTTONDOWN);
    run.Post(600, WM_LBUTTONUP);
    run.Post(1000, WM_MOUSEMOVE, 0, At(500, 430));
    run.Post(1000, WM_LBUTTONDOWN);
    run.Post(1000, WM_LBUTTONUP);
    run.Post(2000, WM_KEYDOWN, VK_END);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_NE(run.Log().find(" --- INGAME ---\n"), std::string::npos);
    EXPECT_EQ(puzzlePhase, 1); // the chooser's play button took the second tap
    // The press and release were both handled before one frame, and no button is left held.
    EXPECT_EQ(mouseButtons, 0);
}

TEST(ProgramTest, MissingPicturesLeaveEveryScreenEmptyButWorking) {
    ProgramRun run;
    // With the gfx and logo folders gone, no picture file can be loaded.
    std::filesystem::remove_all(run.Folder().Path() / "gfx");
    std::filesystem::remove_all(run.Folder().Path() / "logo");
    WriteThreeStoneLevel(run.Folder().Path(), 1, 5);
    run.Post(300, WM_KEYDOWN, VK_ESCAPE);
    Click(run, 600, 300, 500);  // options
    Click(run, 1000, 500, 500); // ready
    Click(run, 1400, 300, 380); // play
    Click(run, 1800, 500, 430); // chooser: play
    Click(run, 3000, 950, 730); // menu button
    Click(run, 3400, 500, 650); // credits
    run.Post(3800, WM_KEYDOWN, VK_ESCAPE);
    // Capping the run at 2000 frames (40 s) makes a stuck screen end through the forced close. The
    // expected log still requires every screen to have been reached.
    EXPECT_EQ(run.Run(20, 2000), 0);
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n"
                             " --- OPTIONS ---\n --- MENU ---\n --- INGAME ---\n --- MENU ---\n"
                             " --- OUTRO ---\n" +
                             kEnd);
}

TEST(ProgramTest, HoldingEndStillEndsOnce) {
    ProgramRun run;
    // Ten key-downs 10 ms apart, so two fall in each 20 ms frame.
    for (DWORD tick = 100; tick < 200; tick += 10) {
        run.Post(tick, WM_KEYDOWN, VK_END);
    }
    EXPECT_EQ(run.Run(), 0);
    // The end lines appear only once, so presses after the first start no second shut-down.
    EXPECT_EQ(run.Log(),
              std::string(kStart) + "1024x768x32 initialized...\n --- INTRO ---\n" + kEnd);
}

TEST(ProgramTest, IntroRunsItsTenSecondsAndTheGameThenWaitsInTheMenu) {
    ProgramRun run;
    // 12000 ms is past the intro's ten seconds, so the menu is up before End.
    run.Post(12000, WM_KEYDOWN, VK_END);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n" + kEnd);
    // The presenter's label at (100, 100) shows the last frame drew the menu background.
    EXPECT_EQ(LabelAt(run.Presenter(), 100, 100), "menuback");
}

TEST(ProgramTest, NoDisplayDepthStillEndsNormally) {
    ProgramRun run;
    SetDisplayModeUnavailable(32);
    SetDisplayModeUnavailable(16);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 failed...\n1024x768x16 failed...\n"
                             "Error!!! This videocard is not supported\n --- INTRO ---\n" +
                             kEnd);
    // No frame is ever presented, yet the run still returns 0, enters the intro and writes the end
    // lines.
    EXPECT_EQ(run.Frames(), 0u);
}

TEST(ProgramTest, NoWindowEndsAtOnceWithStatusOne) {
    ProgramRun run;
    SetWindowCreationFails(true);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run.Run(), kExitNoWindow);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("window could not be opened"), std::string::npos) << said;
    // Both display depths are logged as failed, and no screen line appears before the end lines.
    EXPECT_EQ(run.Log(), std::string(kStart) +
                             "1024x768x32 failed...\n1024x768x16 failed...\n"
                             "Error!!! This videocard is not supported\n" +
                             kEnd);
}

// The built program itself, started where no display server can be reached.
TEST(ProgramTest, TheProgramWithoutADisplayServerEndsWithStatusOne) {
    // The check below reads prog.log from this folder after the child exits, so the child is
    // expected to write its log there.
    RunFolder folder;
    // An empty DISPLAY and WAYLAND_DISPLAY under the x11 driver leave no server to reach.
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=x11",
                                            "DISPLAY=", "WAYLAND_DISPLAY=", "HOME=/nonexistent"};
    // Only sanitizer options and PATH are copied from this process, so the child inherits no
    // display settings.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.starts_with("ASAN_OPTIONS=") || text.starts_with("UBSAN_OPTIONS=") ||
            text.starts_with("LSAN_OPTIONS=") || text.starts_with("PATH=")) {
            environment.push_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& text : environment) {
        // The pointers stay valid while environment lives. posix_spawn also needs the list to end
        // in nullptr, added next.
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::string program = PLONKA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns 0 on success and an error number otherwise.
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here, instead of being read as an exit status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitNoWindow);
    EXPECT_NE(folder.Read("prog.log").find("Error!!! This videocard is not supported\n"),
              std::string::npos);
}

// The ShellSession drives screen switches directly, without WinMain.
class MissingLevelDeathTest : public ::testing::Test {
  protected:
    ShellSession session;
};

TEST_F(MissingLevelDeathTest, EnteringTheGameWithoutTheLevelExitsWithStatusOne) {
    SwitchScreen(Screen::Menu);
    // EXPECT_EXIT runs the switch in a child process. In the pattern, the first '.' matches the
    // path separator, and any printable text or whitespace may come before "Files Missing!".
    EXPECT_EXIT(SwitchScreen(Screen::InGame), ::testing::ExitedWithCode(1),
                "levels.01\\.lvl: No such file[[:print:][:space:]]*Files Missing!");
    // Left from the menu: nothing was saved.
    EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
}

TEST_F(MissingLevelDeathTest, RestartingAVanishedLevelSavesTheProgressFirst) {
    WriteThreeStoneLevel(session.Folder().Path(), 1, 5);
    SwitchScreen(Screen::InGame);
    session.ClickFrame(500, 430); // chooser: play
    // The level is removed after the game has loaded it, so the restart click at (900, 670) finds
    // it gone.
    std::filesystem::remove(session.Folder().Path() / "levels" / "01.lvl");
    // The file is named on standard error before the message, as on entering the game.
    EXPECT_EXIT(session.ClickFrame(900, 670), ::testing::ExitedWithCode(1),
                "levels.01\\.lvl: No such file[[:print:][:space:]]*Files Missing!");
    // The progress file was written by the death-test child before it exited, and this process
    // reads it from disk.
    highestLevel = 0;
    ReadProgressFile();
    EXPECT_EQ(highestLevel, 1);
    EXPECT_TRUE(session.Folder().Exists("levels/00.lvl"));
}

} // namespace
