// The game's command-line options: --help, --version, --windowed and --fullscreen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class CommandAction { Play, Help, Version, Invalid };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    std::optional<bool> windowed; // set by --windowed or --fullscreen; the last one counts
    std::string invalid;          // the argument that was not understood
};

// Exit status for an argument that is not understood.
inline constexpr int kExitUsage = 2;

// Reads the arguments after the program name. --help and --version win over everything else; an
// unknown option (an argument starting with '-') makes the line invalid; other words are ignored,
// as the game always ignored its command line.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// The text --help prints.
std::string UsageText();

// The text --version prints.
std::string VersionText();
