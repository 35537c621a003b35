// Process entry of plonka: reads the options and any level asked for, checks for the game's data,
// then runs WinMain.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/puzzle/custom/custom_level.h"
#include "game/shell/command_line.h"
#include "game/shell/data_check.h"
#include "game/shell/level_in_play.h"
#include "game/shell/sound_cues.h"
#include "game/shell/win_main.h"
#include "platform/win32/system.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine command = ParseCommandLine(arguments);
    switch (command.action) {
    case CommandAction::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandAction::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandAction::Invalid:
        std::fprintf(stderr, "plonka: %s\nTry 'plonka --help'.\n", command.invalid.c_str());
        return kExitUsage;
    case CommandAction::Play:
        break;
    }
    // A level is read and judged before any window opens, from the folder the player named it in.
    CustomLevel level;
    std::string faults;
    std::string title;
    if (!ResolveLevelRequest(command.level, level, faults, &title)) {
        std::fputs(faults.c_str(), stderr);
        return kExitUsage;
    }
    SelectCustomLevel(level);
    SetGivenLevelTitle(std::move(title));
    SetSoundCommandLine(command.mute, command.volume);
    PrepareHeapForStart();
    if (command.windowed) {
        // The window reads the choice from the environment, where players may also set it.
        ::setenv("PLONKA_WINDOWED", *command.windowed ? "1" : "0", 1);
    }
    if (!CheckGameData()) {
        return kExitNoData;
    }
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOW);
}
