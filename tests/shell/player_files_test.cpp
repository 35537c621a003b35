// The whole program with a write-protected run folder or speed.cfg: the old files stay, the
// player's files go home, and standard error gets one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/shell/data_check.h"
#include "tests/shell/program_run.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Removing these bits makes a file or folder read-only. The tests give owner_write back
// afterwards.
constexpr fs::perms kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// Packs x into the low word and y into the high word, the form that WM_MOUSEMOVE uses for lParam.
LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Intro, menu, options with the slider at x = 500 (speed 691), then End from the options.
void VisitTheOptions(ProgramRun& run) {
    // Ticks are milliseconds after the run starts. Escape leaves the intro at 300. At 600, (300,
    // 500) is the menu's second button, which opens the options. At 1000 the mouse moves to the
    // slider. Each move is followed by a press 40 ms later and a release 100 ms later.
    run.Post(300, WM_KEYDOWN, VK_ESCAPE);
    for (const auto& [tick, x, y] : {std::tuple{600, 300, 500}, std::tuple{1000, 500, 450}}) {
        run.Post(static_cast<DWORD>(tick), WM_MOUSEMOVE, 0, At(x, y));
        run.Post(static_cast<DWORD>(tick + 40), WM_LBUTTONDOWN);
        run.Post(static_cast<DWORD>(tick + 100), WM_LBUTTONUP);
    }
    run.Post(1500, WM_KEYDOWN, VK_END);
}

// The lines the game says to the player on standard error (the log's debugger copy aside).
std::size_t PlayerLines(const std::string& text) {
    std::size_t lines = 0;
    // The search restarts one past each match, so each occurrence of the prefix is counted once.
    for (std::size_t at = text.find("Plonka! 2k1: "); at != std::string::npos;
         at = text.find("Plonka! 2k1: ", at + 1)) {
        ++lines;
    }
    return lines;
}

// HOME for the life of the object, with XDG_DATA_HOME unset.
class PlayerHome {
  public:
    PlayerHome() {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            // Both variables are saved before they are changed, and a missing one is kept as
            // nullopt so the destructor can unset it again.
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", folder_.Path().c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    ~PlayerHome() {
        const char* names[] = {"HOME", "XDG_DATA_HOME"};
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(names[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(names[i]);
            }
        }
    }
    // A copy would restore the environment a second time when it is destroyed.
    PlayerHome(const PlayerHome&) = delete;
    PlayerHome& operator=(const PlayerHome&) = delete;

    fs::path Files() const { return folder_.Path() / ".local/share/plonka"; }

  private:
    TempFolder folder_{"plonka_home_", TempFolder::Mode::Stay};
    std::vector<std::optional<std::string>> saved_;
};

TEST(PlayerFilesTest, WriteProtectedSpeedFileStaysAndOneLineSaysSo) {
    ProgramRun run;
    const fs::path speed = run.Folder().Path() / "speed.cfg";
    WriteFileBytes(speed, "800");
    // The speed file becomes read-only before the run, so the options screen's write of the speed
    // must fail.
    fs::permissions(speed, kWriteBits, fs::perm_options::remove);
    VisitTheOptions(run);
    ::testing::internal::CaptureStderr();
    // A failed save still lets the program end with code 0.
    EXPECT_EQ(run.Run(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFileBytes(speed), "800");
    EXPECT_EQ(PlayerLines(said), 1u) << said;
    EXPECT_NE(said.find("could not save speed.cfg"), std::string::npos) << said;
    fs::permissions(speed, fs::perms::owner_write, fs::perm_options::add);
}

TEST(PlayerFilesTest, WriteProtectedRunFolderKeepsItsFilesAndSavesUnderHome) {
    // The home object is declared before the run, so it is destroyed after it and HOME stays set
    // for the whole run.
    const PlayerHome home;
    ProgramRun run;
    const fs::path root = run.Folder().Path();
    fs::create_directories(root / "levels");
    WriteFileBytes(root / "speed.cfg", "800");
    WriteFileBytes(root / "prog.log", "old log");
    for (const fs::path& folder : {root, root / "gfx", root / "levels"}) {
        fs::permissions(folder, kWriteBits, fs::perm_options::remove);
    }
    VisitTheOptions(run);
    ::testing::internal::CaptureStderr();
    // Checking the game data still succeeds when its folders are read-only.
    EXPECT_TRUE(CheckGameData());
    EXPECT_EQ(run.Run(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Write access comes back right after the run, before any check.
    for (const fs::path& folder : {root, root / "gfx", root / "levels"}) {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(PlayerLines(said), 1u) << said;
    EXPECT_NE(said.find("write-protected"), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes(root / "speed.cfg"), "800");
    EXPECT_EQ(ReadFileBytes(root / "prog.log"), "old log");
    // The slider at x = 500 set the speed to 691. That speed goes to the home folder, and the run
    // folder's file keeps "800".
    EXPECT_EQ(ReadFileBytes(home.Files() / "speed.cfg"),
              "691\n\n//Use a Number between 175 and 1279");
    // value_or("") turns a missing log into an empty text, so the check fails instead of reading
    // an empty optional.
    EXPECT_NE(ReadFileBytes(home.Files() / "prog.log").value_or("").find(" --- OPTIONS ---"),
              std::string::npos);
}

} // namespace
