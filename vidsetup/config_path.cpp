// Chooses where vidsetup writes the colour-depth file, by the same rule as the game.
#include "vidsetup/config_path.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kConfigFile[] = "gfx/vid.cfg";
constexpr char kInstalledData[] = "../share/games/plonka";

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsRunFolder(const fs::path& folder) {
    return IsFolder(folder / "gfx") && IsFolder(folder / "logo") && IsFolder(folder / "levels");
}

// Writable for this process and carrying a write permission bit, as the game judges it.
bool IsWritable(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The folder the game reads its data from when the current folder is not a run folder: beside
// the program, else the installed data folder.
bool DataBesideProgram() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return false;
    }
    const fs::path folder = executable.parent_path();
    return IsRunFolder(folder) || IsRunFolder(folder / kInstalledData);
}

fs::path PlayerFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "plonka";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* account = ::getpwuid(::getuid());
        home = account != nullptr ? account->pw_dir : nullptr;
    }
    // A home that does not exist is never created; the file then stays in the current folder.
    return home != nullptr && IsFolder(home) ? fs::path(home) / ".local/share/plonka" : fs::path();
}

} // namespace

std::string ConfigFilePath() {
    const bool runFolder = IsRunFolder(".");
    if (runFolder && IsWritable(".") && IsWritable("gfx") && IsWritable("levels")) {
        return kConfigFile;
    }
    if (!runFolder && !DataBesideProgram()) {
        return kConfigFile;
    }
    const fs::path player = PlayerFolder();
    if (player.empty()) {
        return kConfigFile;
    }
    std::error_code error;
    fs::create_directories(player / "gfx", error);
    return IsFolder(player / "gfx") ? (player / kConfigFile).string() : kConfigFile;
}
