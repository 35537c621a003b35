// Main menu frame: hover highlighting, cursor and button clicks.
#include "game/shell/menu.h"

#include <cstdint>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/draw_flags.h"
#include "game/shell/objects.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"

namespace {

constexpr std::int32_t kButtonCount = 3;
constexpr std::int32_t kNoButton = -1;
// The button hovered in the last frame: a newly hovered one sounds.
std::int32_t lastHovered = kNoButton;

// Button i sits at (80 + 128 i, 340 + 130 i); its hit area excludes its bounds on all sides.
constexpr std::int32_t ButtonX(std::int32_t i) {
    return 80 + 128 * i;
}
constexpr std::int32_t ButtonY(std::int32_t i) {
    return 340 + 130 * i;
}

bool IsOverButton(std::int32_t i) {
    return mouseX > ButtonX(i) && mouseX < ButtonX(i) + 510 && mouseY > ButtonY(i) &&
           mouseY < ButtonY(i) + 100;
}

} // namespace

void MenuFrame() {
    std::int32_t hovered = kNoButton;
    for (std::int32_t i = 0; i < kButtonCount; ++i) {
        if (IsOverButton(i)) {
            hovered = i;
        }
    }

    if (hovered != lastHovered && hovered != kNoButton) {
        PlayCue(SoundId::MenuHover, PicturePan(ButtonX(hovered) + 255));
    }
    lastHovered = hovered;

    background.Blit(&display, 0, 0, nullptr, kDrawOpaque);
    for (std::int32_t i = 0; i < kButtonCount; ++i) {
        sprMenuButtons.x = ButtonX(i);
        sprMenuButtons.y = ButtonY(i);
        sprMenuButtons.frame = 2 * i + (i == hovered ? 1 : 0);
        sprMenuButtons.Draw(&display, kDrawKeyed);
    }
    sprCursor.x = mouseX;
    sprCursor.y = mouseY;
    sprCursor.Draw(&display, kDrawKeyed);

    if (mouseButtons != 1) {
        return;
    }
    if (hovered != kNoButton) {
        PlayCue(SoundId::MenuClick, PicturePan(ButtonX(hovered) + 255));
    }
    if (hovered == 2) {
        SwitchScreen(Screen::Outro);
    } else if (hovered == 0) {
        SwitchScreen(Screen::InGame);
    } else if (hovered == 1) {
        SwitchScreen(Screen::Options);
    }
}
