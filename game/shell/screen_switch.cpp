// SwitchScreen and LeaveScreen, with each screen's preparation on entry.
#include "game/shell/screen_switch.h"

#include "game/puzzle/board.h"
#include "game/shell/objects.h"
#include "game/shell/resource_sets.h"
#include "game/shell/saved_files.h"
#include "kit/log.h"
#include "platform/system.h"

namespace {

void PrepareInGame() {
    ReadProgressFile();
    currentLevel = highestLevel;
    ReadSpeedFile();
    board.LoadLevel(currentLevel);
    puzzlePhase = 100;
    puzzleSelection = -1;
}

void PrepareOptions() {
    for (FlyingStone& stone : flyingStones) {
        stone.Reset();
    }
    ReadSpeedFile();
}

} // namespace

void SwitchScreen(Screen screen) {
    LeaveScreen();
    escapePressed = false;
    const ResourceSet* set = FindResourceSet(static_cast<std::int32_t>(screen));
    if (set != nullptr) {
        LogWrite(set->logLine);
        LoadResourceSet(*set);
    }
    if (screen == Screen::InGame) {
        PrepareInGame();
    } else if (screen == Screen::Options) {
        PrepareOptions();
    }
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
    if (currentScreen == static_cast<std::int32_t>(Screen::InGame)) {
        WriteProgressFile();
    } else if (currentScreen == static_cast<std::int32_t>(Screen::Options)) {
        WriteSpeedFile();
    }
}
