// Maps the game's backslash-separated relative paths ("levels\07.lvl") to host paths, finding
// the game's data folder and the player's own folder for the files the game writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a path is opened for reading or written (created or replaced).
enum class PathUse { Read, Write };

// The host path of a game path: every backslash becomes '/', and the path is placed in the folder
// it belongs to.
// - Started in a writable run folder (one holding gfx, logo and levels): the path stays relative,
//   exactly as given.
// - Otherwise the data come from the first run folder among: the current folder, the executable's
//   folder, the installed data folder relative to the executable. The files the game writes
//   (speed.cfg, levels\00.lvl, prog.log, gfx\vid.cfg) live in the player's folder: a write goes
//   there (its folders are created on first use), a read takes the player's copy first. Without
//   a player's folder (no home folder, or it cannot be made) they stay relative to the current
//   folder, as they always were.
// - Without any data the path stays relative.
std::string HostPath(std::string_view path, PathUse use = PathUse::Read);

// Where the data and the player's files are, worked out by DataLayoutFor.
struct DataLayout {
    std::optional<std::string> dataFolder; // empty: no data found
    std::string userFolder;                // empty: the player's files stay in the current folder
    std::vector<std::string> searched;     // every folder looked at, in order
};

// What the rules look at, so they can be checked without a real file system.
struct PathFacts {
    std::string currentFolder;    // absolute
    std::string executableFolder; // absolute; empty when unknown
    std::string xdgDataHome;      // $XDG_DATA_HOME (ignored unless absolute)
    std::string home;             // $HOME, else the account's home folder
    std::function<bool(const std::string&)> isRunFolder;
    std::function<bool(const std::string&)> isWritable;
};

// The installed data folder, relative to the folder of the installed programs.
inline constexpr char kInstalledDataFolder[] = "../share/games/plonka";

// The rules above, applied to facts.
DataLayout DataLayoutFor(const PathFacts& facts);

// The rules applied to this process: its folder, executable and environment.
DataLayout CurrentDataLayout();

// True when a folder holds the game's data folders gfx, logo and levels.
bool IsRunFolder(const std::string& folder);

// True when the player may change the file or folder: it is writable for this process and it
// carries a write permission bit (so a write-protected file stays protected even for root).
bool IsWritable(const std::string& path);
