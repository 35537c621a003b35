// Finds the game's data before start-up and tells the player where they were looked for.
#include "game/shell/data_check.h"

#include <cstdio>
#include <string>

#include "platform/host/paths.h"
#include "platform/win32/window.h"

bool CheckGameData() {
    // The layout is read once, so the message box and the note below describe the same search.
    const DataLayout layout = CurrentDataLayout();
    // An empty dataFolder means no searched folder held the data. The box lists each entry of
    // searched, one per line, and the function then returns false without ending anything itself.
    if (!layout.dataFolder) {
        std::string text = "The game's files (the folders gfx, logo and levels) were not found.\n"
                           "Folders searched:\n";
        for (const std::string& folder : layout.searched) {
            text += "  " + folder + "\n";
        }
        text += "Reinstall the game, or start it in the folder that holds its files.";
        MessageBoxA(nullptr, text.c_str(), "Plonka! 2k1", MB_ICONERROR | MB_OK);
        return false;
    }
    // The note is printed only when the data were found in the first folder searched and a user
    // folder is named. The empty check comes first, so front() is never read on an empty list.
    if (!layout.searched.empty() && *layout.dataFolder == layout.searched.front() &&
        !layout.userFolder.empty()) {
        std::fprintf(stderr,
                     "Plonka! 2k1: %s is write-protected; progress, speed and log are kept in "
                     "%s.\n",
                     layout.dataFolder->c_str(), layout.userFolder.c_str());
    }
    return true;
}
