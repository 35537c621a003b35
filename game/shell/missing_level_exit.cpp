// The missing-level exit path, registered with the board's level loader.
#include "game/shell/missing_level_exit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "game/puzzle/rules/missing_level.h"
#include "game/shell/display_setup.h"
#include "game/shell/objects.h"
#include "game/shell/resource_sets.h"
#include "game/shell/screen_switch.h"
#include "platform/win32/window.h"

void ExitForMissingLevel(const char* fileName) {
    ReportDataFile(fileName, std::strerror(errno));
    LeaveScreen();
    ShutdownDisplay();
    MessageBoxA(appWindow.GetHandle(), "Files Missing!", "Exiting now...", MB_ICONERROR | MB_OK);
    // The normal exit path, so the game-wide objects are still destroyed.
    std::exit(kExitMissingLevel);
}

void InstallMissingLevelHandler() {
    SetMissingLevelHandler(ExitForMissingLevel);
}
