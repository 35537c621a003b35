// The game's command-line options: --help, --version, --windowed, --fullscreen and the levels
// from outside the set (--level, --random, --moves, --daily), and the sound's --mute and --volume.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/shell/level_request.h"

enum class CommandAction { Play, Help, Version, Invalid };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    std::optional<bool> windowed; // set by --windowed or --fullscreen; the last one counts
    LevelRequest level;           // what to play instead of the set, if anything
    bool mute = false;            // --mute: no sound this run
    std::optional<int> volume;    // --volume N: the sound's volume this run, 0..100
    std::string invalid;          // what was wrong with the line, for the player
};

// Exit status for an argument that is not understood, and for a level that is refused.
inline constexpr int kExitUsage = 2;

// Reads the arguments after the program name. --help and --version, anywhere on the line (even
// where an option's value would stand), win over everything else; the first of them counts. An
// unknown option (an argument starting with '-'), an option without its value, a value out of
// range, more than one of --level, --random and --daily, or --moves without --random make the
// line invalid; other words are ignored, as the game always ignored its command line.
//   --level FILE|CODE   a level file (source or compiled) or a level code
//   --random [SEED]     generated levels from SEED (0..4294967295; a digit string), else the clock
//   --moves N           with --random: the least of each level, 3..10 (default 6)
//   --daily             the level of the day
//   --mute              no sound
//   --volume N          the sound's volume, 0..100
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// The text --help prints.
std::string UsageText();

// The text --version prints.
std::string VersionText();
