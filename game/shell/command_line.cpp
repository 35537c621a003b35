// Parses the game's command-line options and holds the texts of --help and --version.
#include "game/shell/command_line.h"

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine command;
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            command.action = CommandAction::Help;
            return command;
        }
        if (argument == "--version") {
            command.action = CommandAction::Version;
            return command;
        }
        if (argument == "--windowed") {
            command.windowed = true;
        } else if (argument == "--fullscreen") {
            command.windowed = false;
        } else if (argument.starts_with('-') && command.action == CommandAction::Play) {
            command.action = CommandAction::Invalid;
            command.invalid = argument;
        }
    }
    return command;
}

std::string UsageText() {
    return "Usage: plonka [--windowed | --fullscreen]\n"
           "A puzzle game: clear every stone of a level within its moves.\n"
           "\n"
           "  --windowed    play in a window (as PLONKA_WINDOWED=1 does)\n"
           "  --fullscreen  play full screen, the default (as PLONKA_WINDOWED=0)\n"
           "  --help        print this help and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Controls: the mouse; End quits from any screen, Escape skips the intro and\n"
           "leaves the credits. Progress, speed and log are kept in\n"
           "$XDG_DATA_HOME/plonka (~/.local/share/plonka) unless the game is started in\n"
           "a writable folder that holds gfx, logo and levels. See plonka(6).\n";
}

std::string VersionText() {
    return std::string("plonka (Plonka! 2k1) ") + PLONKA_VERSION + "\n";
}
