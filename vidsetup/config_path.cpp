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

bool InstalledBesideData() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return !error && IsRunFolder(executable.parent_path() / kInstalledData);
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
    const bool ownRunFolder =
        runFolder && IsWritable(".") && IsWritable("gfx") && IsWritable("levels");
    const bool usePlayerFolder =
        (runFolder && !ownRunFolder) || (!IsFolder("gfx") && InstalledBesideData());
    const fs::path player = usePlayerFolder ? PlayerFolder() : fs::path();
    if (player.empty()) {
        return kConfigFile;
    }
    std::error_code error;
    fs::create_directories(player / "gfx", error);
    return (player / kConfigFile).string();
}
