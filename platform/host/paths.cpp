// Maps the game's backslash-separated relative paths to host paths in the data or player folder.
#include "platform/host/paths.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The files the game writes; they belong to the player, not to the data.
constexpr std::array<std::string_view, 4> kPlayerFiles = {"speed.cfg", "levels\\00.lvl", "prog.log",
                                                          "gfx\\vid.cfg"};
// The folders the game writes into; a run folder is the player's only where all are writable.
constexpr std::array<std::string_view, 3> kWrittenFolders = {"", "levels", "gfx"};
constexpr char kPlayerFolderName[] = "plonka";

// Turns every backslash into '/', so "levels\07.lvl" becomes "levels/07.lvl"; nothing else
// changes, and a relative path stays relative.
std::string Slashes(std::string_view path) {
    std::string host(path);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

// Compares the game path exactly as given, backslashes included, so it must get the path before
// Slashes: "levels/00.lvl" would not match "levels\\00.lvl".
bool IsPlayerFile(std::string_view path) {
    return std::find(kPlayerFiles.begin(), kPlayerFiles.end(), path) != kPlayerFiles.end();
}

// An empty relative part returns the folder untouched, which is how the "" entry of
// kWrittenFolders checks the folder itself. lexically_normal folds the parent steps: "/usr/bin"
// joined with "../share/games/plonka" gives "/usr/share/games/plonka", and "." joined with "gfx"
// gives "gfx".
std::string Join(const std::string& folder, std::string_view relative) {
    if (relative.empty()) {
        return folder;
    }
    return (fs::path(folder) / relative).lexically_normal().string();
}

// True only when the folder itself, its levels and its gfx all pass isWritable; the check goes
// through the given predicate so DataLayoutFor can be run on made-up facts.
bool WrittenFoldersWritable(const std::string& folder,
                            const std::function<bool(const std::string&)>& isWritable) {
    return std::all_of(kWrittenFolders.begin(), kWrittenFolders.end(),
                       [&](std::string_view sub) { return isWritable(Join(folder, sub)); });
}

// $XDG_DATA_HOME counts only when it starts with '/'; otherwise the home's .local/share holds the
// folder. Empty when neither is usable, which HostPath takes as keeping the player's files
// relative to the current folder.
std::string PlayerFolder(const PathFacts& facts) {
    if (!facts.xdgDataHome.empty() && facts.xdgDataHome.front() == '/') {
        return Join(facts.xdgDataHome, kPlayerFolderName);
    }
    if (!facts.home.empty()) {
        return Join(facts.home, std::string(".local/share/") + kPlayerFolderName);
    }
    return {};
}

// The player's home folder; empty when it does not exist, since a home is never created here.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the account database; pw_dir stays null when the
    // account is unknown.
    if (home == nullptr || home[0] == '\0') {
        const passwd* account = ::getpwuid(::getuid());
        home = account != nullptr ? account->pw_dir : nullptr;
    }
    std::error_code error;
    return home != nullptr && fs::is_directory(home, error) ? home : "";
}

std::string ExecutableFolder() {
    std::error_code error;
    // The executable's own path through the Linux /proc link; any failure gives an empty string,
    // which DataLayoutFor treats as an unknown executable folder.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string CurrentFolder() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : current.string();
}

// Any stat failure, a denied look-up included, counts as absent.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

// All three sub-folders must be folders; a missing one or a failed look-up makes the folder no run
// folder.
bool IsRunFolder(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(Join(folder, "gfx"), error) &&
           fs::is_directory(Join(folder, "logo"), error) &&
           fs::is_directory(Join(folder, "levels"), error);
}

// stat fails for a path that does not exist yet, so a file still to be created is never writable;
// this is why the written folders are checked rather than the files.
bool IsWritable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The current folder is tried first. A run folder there keeps the player's files in it unless one
// of its written folders cannot be written. Only then come the executable's folder and the
// installed folder beside it, and data found there always get the player's folder. Example:
// current "/home/a", executable "/usr/bin" and no data anywhere give searched = {"/home/a",
// "/usr/bin", "/usr/share/games/plonka"}.
DataLayout DataLayoutFor(const PathFacts& facts) {
    DataLayout layout;
    if (!facts.currentFolder.empty()) {
        layout.searched.push_back(facts.currentFolder);
        if (facts.isRunFolder(facts.currentFolder)) {
            layout.dataFolder = facts.currentFolder;
            if (!WrittenFoldersWritable(facts.currentFolder, facts.isWritable)) {
                layout.userFolder = PlayerFolder(facts);
            }
            return layout;
        }
    }
    if (!facts.executableFolder.empty()) {
        const std::string candidates[] = {facts.executableFolder,
                                          Join(facts.executableFolder, kInstalledDataFolder)};
        for (const std::string& candidate : candidates) {
            // Skips a folder already looked at, as when the game is started from the executable's
            // own folder that just failed as the current folder.
            if (std::find(layout.searched.begin(), layout.searched.end(), candidate) !=
                layout.searched.end()) {
                continue;
            }
            layout.searched.push_back(candidate);
            if (facts.isRunFolder(candidate)) {
                layout.dataFolder = candidate;
                layout.userFolder = PlayerFolder(facts);
                return layout;
            }
        }
    }
    // No run folder found: dataFolder stays empty, and searched lists every folder tried.
    return layout;
}

DataLayout CurrentDataLayout() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset XDG_DATA_HOME becomes empty, which PlayerFolder ignores.
    const PathFacts facts{CurrentFolder(), ExecutableFolder(), xdg != nullptr ? xdg : "",
                          HomeFolder(),    IsRunFolder,        IsWritable};
    return DataLayoutFor(facts);
}

std::string HostPath(std::string_view path, PathUse use) {
    const std::string relative = Slashes(path);
    // The common case first, with no further look-ups: a writable run folder keeps every path
    // relative to it.
    if (IsRunFolder(".") && WrittenFoldersWritable(".", IsWritable)) {
        return relative;
    }
    // Worked out again on every call: the file system and environment are read anew each time.
    const DataLayout layout = CurrentDataLayout();
    if (!layout.dataFolder) {
        return relative;
    }
    // A player's file without a player's folder stays relative to where the player started.
    if (IsPlayerFile(path) && layout.userFolder.empty()) {
        return relative;
    }
    // Data in the current folder keep the short relative path; elsewhere the path is made absolute
    // within the data folder.
    const std::string data =
        *layout.dataFolder == CurrentFolder() ? relative : Join(*layout.dataFolder, relative);
    if (!IsPlayerFile(path)) {
        return data;
    }
    const std::string own = Join(layout.userFolder, relative);
    if (use == PathUse::Write) {
        // Without a player's folder (no usable home) the files stay where the player started.
        std::error_code error;
        // Errors here are ignored on purpose; the is_directory test below decides whether the
        // player's folder can take the file, and falls back to the relative path when not.
        fs::create_directories(fs::path(own).parent_path(), error);
        return fs::is_directory(fs::path(own).parent_path(), error) ? own : relative;
    }
    // A read takes the player's copy when it exists. It falls back to the shipped copy in the data
    // folder only when that one exists, so a file found nowhere is reported at the player's path.
    return Exists(own) || !Exists(data) ? own : data;
}
