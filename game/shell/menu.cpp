// Main menu frame: hover and key highlighting, cursor, button clicks and key presses.
#include "game/shell/menu.h"

#include <cstdint>

#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/shell/draw_flags.h"
#include "game/shell/key_actions.h"
#include "game/shell/objects.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"

namespace {

constexpr std::int32_t kButtonCount = 3;
constexpr std::int32_t kNoButton = -1;
// The button hovered in the last frame: a newly hovered one sounds.
std::int32_t lastHovered = kNoButton;
// The button the keys highlight; it follows the mouse's hover.
std::int32_t highlighted = 0;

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

// The keys move the highlight, clamped to the buttons; true when one presses it.
bool TakeMenuKeys() {
    KeyAction action = KeyAction::None;
    while (TakeKeyAction(action)) {
        if (action == KeyAction::HighlightPrevious && highlighted > 0) {
            --highlighted;
        } else if (action == KeyAction::HighlightNext && highlighted < kButtonCount - 1) {
            ++highlighted;
        } else if (action == KeyAction::PressHighlighted) {
            return true;
        }
    }
    return false;
}

} // namespace

void ResetMenuHighlight() {
    highlighted = 0;
}

void MenuFrame() {
    const bool keyPress = TakeMenuKeys();
    std::int32_t hovered = kNoButton;
    if (keyCursor.shown) {
        hovered = highlighted;
    } else {
        for (std::int32_t i = 0; i < kButtonCount; ++i) {
            if (IsOverButton(i)) {
                hovered = highlighted = i;
            }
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
    if (!keyCursor.shown) {
        sprCursor.x = mouseX;
        sprCursor.y = mouseY;
        sprCursor.Draw(&display, kDrawKeyed);
    }

    if (mouseButtons != 1 && !keyPress) {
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
