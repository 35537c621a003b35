// FrameTick: clock, per-screen frame dispatch and flip; RestoreAllSurfaces after a loss.
#include "game/shell/frame_tick.h"

#include <cstdint>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/draw_flags.h"
#include "game/shell/finger_aim.h"
#include "game/shell/intro_outro.h"
#include "game/shell/level_in_play.h"
#include "game/shell/level_keys.h"
#include "game/shell/menu.h"
#include "game/shell/objects.h"
#include "game/shell/options.h"
#include "game/shell/puzzle_draw.h"
#include "game/shell/resource_sets.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/system.h"

namespace {

void InGameFrame(std::uint32_t frameTime) {
    // The cue state is captured before keys, hints or the update change anything, so PuzzleCues
    // can compare this frame's end against its start.
    const PuzzleCueState before = PuzzleCueBefore();
    TakeLevelKeys();
    CustomLevelFrame();
    HintFrame();
    // The aim is set after keys and hints and before drawing and updating, so both use this
    // frame's mouse position.
    AimPointer();
    PuzzleDraw();
    PuzzleUpdate(static_cast<std::int32_t>(frameTime));
    PuzzleCues(before);
    // The hint is cancelled before the screen switch, once the update has asked to leave.
    if (puzzlePhase == PhaseLeave) {
        HintCancel();
        SwitchScreen(Screen::Menu);
    }
}

void RunScreenFrame(std::uint32_t frameTime) {
    // A currentScreen value outside Screen matches no case and runs no screen frame.
    switch (static_cast<Screen>(currentScreen)) {
    case Screen::Intro:
        IntroFrame();
        break;
    case Screen::Menu:
        MenuFrame();
        break;
    case Screen::InGame:
        InGameFrame(frameTime);
        break;
    case Screen::Options:
        OptionsFrame(frameTime);
        break;
    case Screen::Outro:
        OutroFrame();
        break;
    }
}

} // namespace

void FrameTick() {
    // Unsigned subtraction gives the right frame time across a wrap of the tick count.
    const std::uint32_t now = GetTickCount();
    const std::uint32_t frameTime = now - lastTick;
    screenElapsed += frameTime;
    lastTick = now;
    // The screen draws first, then the level in play is reported, then the sound note is drawn
    // over the picture, and the flip comes last.
    RunScreenFrame(frameTime);
    ShowLevelInPlay();
    if (const char* note = SoundNote(now)) {
        font.DrawText(&display, 24, 16, note, kDrawKeyed);
    }
    // On a lost surface this frame's picture is not redrawn; the surfaces are restored for the
    // next tick.
    if (display.Flip(DDFLIP_WAIT) == DDERR_SURFACELOST) {
        RestoreAllSurfaces();
    }
}

void RestoreAllSurfaces() {
    display.Restore();
    // Only the current screen's set is reloaded. A screen with no set gets only the display
    // restored.
    if (const ResourceSet* set = FindResourceSet(currentScreen)) {
        RestoreResourceSet(*set);
    }
}
