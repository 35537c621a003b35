// SwitchScreen, LeaveScreen and SaveScreenFiles, with each screen's preparation on entry.
#include "game/shell/screen_switch.h"

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/level_file.h"
#include "game/shell/key_actions.h"
#include "game/shell/menu.h"
#include "game/shell/objects.h"
#include "game/shell/resource_sets.h"
#include "game/shell/saved_files.h"
#include "kit/log.h"
#include "platform/host/paths.h"
#include "platform/win32/system.h"

#include <cstdio>
#include <string>

namespace {

// Names a level file that is short (the loader reads the missing bytes as 255, cells the game
// does not know). One that cannot be opened is named by the missing-level exit.
void CheckLevelFile(std::int32_t level) {
    const std::string name = LevelFileName(level);
    // Only the count of bytes matters here, so the file is opened just to read it.
    std::FILE* file = std::fopen(HostPath(name).c_str(), "r");
    if (file == nullptr) {
        return;
    }
    int bytes = 0;
    // Counting stops at kLevelFileBytes, so a longer file passes and its extra bytes are never
    // read.
    while (bytes < kLevelFileBytes && std::fgetc(file) != EOF) {
        ++bytes;
    }
    std::fclose(file);
    // For example, 10 bytes read out of kLevelFileBytes gives "only 10 of its ... bytes".
    if (bytes < kLevelFileBytes) {
        const std::string reason = "only " + std::to_string(bytes) + " of its " +
                                   std::to_string(kLevelFileBytes) +
                                   " bytes; the missing ones read as cells the game does not know";
        ReportDataFile(name.c_str(), reason.c_str());
    }
}

void PrepareInGame() {
    KeyCursorEnterScreen();
    if (CustomLevelSelected()) {
        // Progress is neither read nor written for a level from outside the set.
        ReadSpeedFile();
        EnterCustomLevel();
        return;
    }
    // Progress must be read before currentLevel is set, so play resumes at the highest level
    // reached.
    ReadProgressFile();
    currentLevel = highestLevel;
    ReadSpeedFile();
    CheckLevelFile(currentLevel);
    board.LoadLevel(currentLevel);
    puzzlePhase = 100;
    puzzleSelection = -1;
}

void PrepareOptions() {
    // Each entry to the options screen starts the flying stones afresh.
    for (FlyingStone& stone : flyingStones) {
        stone.Reset();
    }
    ReadSpeedFile();
}

} // namespace

void SwitchScreen(Screen screen) {
    // The old set is released and its files saved before the new set loads. The sets share sprite
    // slots, so releasing after loading would free the new sheets.
    LeaveScreen();
    escapePressed = false;
    ClearKeyQueue();
    // A screen value outside the table loads nothing, but the switch still takes place.
    const ResourceSet* set = FindResourceSet(static_cast<std::int32_t>(screen));
    if (set != nullptr) {
        LogWrite(set->logLine);
        LoadResourceSet(*set);
    }
    if (screen == Screen::InGame) {
        PrepareInGame();
    } else if (screen == Screen::Options) {
        PrepareOptions();
    } else if (screen == Screen::Menu) {
        ResetMenuHighlight();
    }
    // currentScreen changes only after preparation, so LeaveScreen above acted on the old screen.
    currentScreen = static_cast<std::int32_t>(screen);
    lastTick = GetTickCount();
    screenElapsed = 0;
    mouseButtons = 0;
}

void LeaveScreen() {
    const ResourceSet* set = FindResourceSet(currentScreen);
    if (set == nullptr) {
        return;
    }
    ReleaseResourceSet(*set);
    // A custom level ends here and returns early, so SaveScreenFiles is skipped and no progress is
    // written for it.
    if (currentScreen == static_cast<std::int32_t>(Screen::InGame) && CustomLevelSelected()) {
        EndCustomLevel();
        return;
    }
    SaveScreenFiles();
}

void SaveScreenFiles() {
    // Screens outside the table save nothing.
    if (FindResourceSet(currentScreen) == nullptr) {
        return;
    }
    if (currentScreen == static_cast<std::int32_t>(Screen::InGame) && !CustomLevelSelected()) {
        // Only the in-game screen with a level from the set writes progress, and only the options
        // screen writes the speed.
        WriteProgressFile();
    } else if (currentScreen == static_cast<std::int32_t>(Screen::Options)) {
        WriteSpeedFile();
    }
}
