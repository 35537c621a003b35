// Tests where the data and the player's files are found: the rules on made-up folders, and
// HostPath in a real write-protected run folder.
#include "platform/host/paths.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One made-up machine: the folder the program runs in, the program's own folder, XDG_DATA_HOME,
// HOME, which folders hold the game's data and which paths are write-protected, with the layout
// expected from them.
struct Case {
    const char* name;
    const char* current;
    const char* executable;
    const char* xdg;
    const char* home;
    // The run-folder check of PathFacts answers yes only for these folders.
    std::set<std::string> runFolders;
    // The write check reports these paths as write-protected and every other path as writable.
    std::set<std::string> readOnly;
    // nullopt when no searched folder holds the data.
    std::optional<std::string> data;
    // Empty where no separate player's folder is used: a writable run folder, no HOME, or no data
    // found.
    std::string user;
    // Folders in the order they were tried; a folder is listed once even when it is both the
    // current and the program folder.
    std::vector<std::string> searched;
};

TEST(DataLayout, FollowsTheSearchOrderAndPlacesThePlayersFiles) {
    // Take the installed case: the program is in /opt/x/games, so the search tries /home/p, then
    // /opt/x/games, then ../share/games/plonka beside it, which resolves to
    // /opt/x/share/games/plonka and holds the data.
    const Case kCases[] = {
        {"writable run folder: everything stays there",
         "/build/run",
         "/build/run",
         "",
         "/home/p",
         {"/build/run"},
         {},
         "/build/run",
         "",
         {"/build/run"}},
        {"write-protected run folder: the player's files go home",
         "/build/run",
         "/build/run",
         "",
         "/home/p",
         {"/build/run"},
         {"/build/run"},
         "/build/run",
         "/home/p/.local/share/plonka",
         {"/build/run"}},
        {"write-protected levels folder counts as write-protected",
         "/build/run",
         "/elsewhere",
         "",
         "/home/p",
         {"/build/run"},
         {"/build/run/levels"},
         "/build/run",
         "/home/p/.local/share/plonka",
         {"/build/run"}},
        {"started by path: the data beside the program",
         "/repo",
         "/repo/build/run",
         "",
         "/home/p",
         {"/repo/build/run"},
         {},
         "/repo/build/run",
         "/home/p/.local/share/plonka",
         {"/repo", "/repo/build/run"}},
        {"installed: the data relative to the program",
         "/home/p",
         "/opt/x/games",
         "",
         "/home/p",
         {"/opt/x/share/games/plonka"},
         {},
         "/opt/x/share/games/plonka",
         "/home/p/.local/share/plonka",
         {"/home/p", "/opt/x/games", "/opt/x/share/games/plonka"}},
        {"absolute XDG_DATA_HOME holds the player's folder",
         "/tmp",
         "/usr/games",
         "/xdg",
         "/home/p",
         {"/usr/share/games/plonka"},
         {},
         "/usr/share/games/plonka",
         "/xdg/plonka",
         {"/tmp", "/usr/games", "/usr/share/games/plonka"}},
        {"relative XDG_DATA_HOME is ignored",
         "/tmp",
         "/usr/games",
         "xdg",
         "/home/p",
         {"/usr/share/games/plonka"},
         {},
         "/usr/share/games/plonka",
         "/home/p/.local/share/plonka",
         {"/tmp", "/usr/games", "/usr/share/games/plonka"}},
        {"no home: the player's files stay in the current folder",
         "/tmp",
         "/usr/games",
         "",
         "",
         {"/usr/share/games/plonka"},
         {},
         "/usr/share/games/plonka",
         "",
         {"/tmp", "/usr/games", "/usr/share/games/plonka"}},
        {"no data anywhere: every folder searched once",
         "/usr/games",
         "/usr/games",
         "",
         "/home/p",
         {},
         {},
         std::nullopt,
         "",
         {"/usr/games", "/usr/share/games/plonka"}},
        {"unknown program folder: only the current folder",
         "/tmp",
         "",
         "",
         "/home/p",
         {},
         {},
         std::nullopt,
         "",
         {"/tmp"}},
    };
    for (const Case& c : kCases) {
        // Tags each failure with the case name, because every case shares the same three EXPECTs.
        SCOPED_TRACE(c.name);
        // The lambdas capture c by reference, so they are only valid for this iteration, and
        // DataLayoutFor uses them within it.
        const PathFacts facts{
            c.current,
            c.executable,
            c.xdg,
            c.home,
            [&](const std::string& folder) { return c.runFolders.contains(folder); },
            [&](const std::string& path) { return !c.readOnly.contains(path); }};
        const DataLayout layout = DataLayoutFor(facts);
        EXPECT_EQ(layout.dataFolder, c.data);
        EXPECT_EQ(layout.userFolder, c.user);
        EXPECT_EQ(layout.searched, c.searched);
    }
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
  public:
    // Saves the earlier value so the destructor can put it back; a null value removes the variable
    // instead.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old != nullptr) {
            // The string is copied because getenv's pointer may no longer be valid once setenv
            // changes the variable.
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the saved value, or removes the variable if it had none before.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable twice, and the second time would undo whatever was set in
    // between.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Kept by pointer, so the name must outlive the object; only string literals are passed here.
    const char* name_;
    std::optional<std::string> old_;
};

// With HOME pointing into a temporary folder and XDG_DATA_HOME unset, the player's folder is
// expected at HOME/.local/share/plonka.
TEST(HostPathInWriteProtectedRunFolder, DataStayThePlayersFilesGoHome) {
    const TempFolder home("plonka_home_", TempFolder::Mode::Stay);
    const ScopedEnvironment homeVariable("HOME", home.Path().c_str());
    const ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    const TempFolder run("plonka_run_");
    // These folders and speed.cfg are made relative to the current folder, which the expectations
    // below treat as the run folder holding the data.
    for (const char* folder : {"gfx", "logo", "levels"}) {
        fs::create_directory(folder);
    }
    std::FILE* old = std::fopen("speed.cfg", "w");
    ASSERT_NE(old, nullptr);
    std::fclose(old);
    // While the run folder is writable, even a write stays a relative path.
    EXPECT_EQ(HostPath("speed.cfg", PathUse::Write), "speed.cfg") << "writable: all relative";

    // Removes every write bit from the run folder, gfx and levels, but leaves logo writable.
    for (const char* folder : {".", "gfx", "levels"}) {
        fs::permissions(folder,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const fs::path own = home.Path() / ".local/share/plonka";
    // Backslashes become slashes, and reading data stays relative.
    EXPECT_EQ(HostPath("gfx\\font.fnt"), "gfx/font.fnt");
    EXPECT_EQ(HostPath("levels\\07.lvl", PathUse::Write), "levels/07.lvl");
    // With no player's copy yet, reading falls back to the one in the data.
    EXPECT_EQ(HostPath("speed.cfg"), "speed.cfg") << "read from the data until the player has one";
    // Writing now goes to the player's folder, because the run folder is write-protected.
    EXPECT_EQ(HostPath("speed.cfg", PathUse::Write), (own / "speed.cfg").string());
    EXPECT_EQ(HostPath("levels\\00.lvl", PathUse::Write), (own / "levels/00.lvl").string());
    EXPECT_TRUE(fs::is_directory(own / "levels")) << "created on first use";
    std::FILE* mine = std::fopen((own / "speed.cfg").c_str(), "w");
    ASSERT_NE(mine, nullptr);
    std::fclose(mine);
    // Once the player's copy exists, reading prefers it to the data's.
    EXPECT_EQ(HostPath("speed.cfg"), (own / "speed.cfg").string()) << "the player's copy first";
    EXPECT_EQ(HostPath("prog.log", PathUse::Write), (own / "prog.log").string());
    // Subfolders are kept under the player's folder, as levels was above.
    EXPECT_EQ(HostPath("gfx\\vid.cfg", PathUse::Write), (own / "gfx/vid.cfg").string());

    // Gives the owner write access back; without it the files inside could not be removed when the
    // folders are cleaned up.
    for (const char* folder : {".", "gfx", "levels"}) {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    }
}

} // namespace
