// Options frame: drawing, the speed slider (3 speed units per pixel, or steps of the keys) and
// the ready button.
#include "game/shell/options.h"

#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/shell/box_panel.h"
#include "game/shell/draw_flags.h"
#include "game/shell/key_actions.h"
#include "game/shell/objects.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"

#include <algorithm>

namespace {

// The slider sounds a step each time the speed moves this far (10 pixels) from the last step.
constexpr std::uint32_t kSliderStep = 30;
std::uint32_t lastStepSpeed = 0;
bool readyWasHovered = false;

// Hit areas include their bounds.
bool IsOverSlider() {
    return mouseX >= 283 && mouseX <= 741 && mouseY >= 415 && mouseY <= 477;
}
bool IsOverReady() {
    return mouseX >= 453 && mouseX <= 571 && mouseY >= 481 && mouseY <= 539;
}

void DrawSprite(XSprite& sprite, std::int32_t x, std::int32_t y, std::int32_t frame) {
    sprite.x = x;
    sprite.y = y;
    sprite.frame = frame;
    sprite.Draw(&display, kDrawKeyed);
}

void DrawWall() {
    for (std::int32_t i = 0; i < 18; ++i) {
        for (std::int32_t j = 0; j < 14; ++j) {
            sprStones.x = 60 * i - 28;
            sprStones.y = 60 * j - 6;
            sprStones.frame = j % 2;
            sprStones.Draw(&display, kDrawOpaque);
        }
    }
}

void DrawFlyingStones(std::uint32_t frameTime) {
    for (std::int32_t i = 0; i < kFlyingStoneCount; ++i) {
        FlyingStone& stone = flyingStones[i];
        const std::int32_t x = stone.ScreenX(frameTime);
        DrawSprite(sprStones, x, 54 + 120 * i, stone.GetFrame());
    }
}

// The knob's left x for the speed. A speed below the range (read from speed.cfg) wraps to a far
// off-screen x; the blit clips.
std::int32_t KnobX() {
    return static_cast<std::int32_t>((gameSpeed - kMinGameSpeed) / 3 + 312);
}

// Steps of the keys on the slider: one, or ten for the page keys.
constexpr std::int32_t kPageSteps = 10;

// Moves the speed by steps of kSliderStep, clamped to the slider's range.
void StepSpeed(std::int32_t steps) {
    const std::int64_t speed = std::int64_t{gameSpeed} + std::int64_t{steps} * kSliderStep;
    gameSpeed =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(speed, kMinGameSpeed, kMaxGameSpeed));
    PlayCue(SoundId::SliderStep, PicturePan(KnobX() + 25));
}

// The keys move the slider; true when one presses READY.
bool TakeOptionsKeys() {
    KeyAction action = KeyAction::None;
    while (TakeKeyAction(action)) {
        switch (action) {
        case KeyAction::SliderStepFaster:
            StepSpeed(-1);
            break;
        case KeyAction::SliderStepSlower:
            StepSpeed(1);
            break;
        case KeyAction::SliderTenFaster:
            StepSpeed(-kPageSteps);
            break;
        case KeyAction::SliderTenSlower:
            StepSpeed(kPageSteps);
            break;
        case KeyAction::Ready:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

void OptionsFrame(std::uint32_t frameTime) {
    const bool keyReady = TakeOptionsKeys();
    DrawWall();
    DrawFlyingStones(frameTime);
    DrawBoxPanel(128, 192, 24, 12);
    font.DrawText(&display, 397, 260, "GAME SPEED", kDrawKeyed);
    font.DrawText(&display, 265, 360, "FAST", kDrawKeyed);
    font.DrawText(&display, 653, 360, "SLOW", kDrawKeyed);
    DrawSprite(sprSpeed, 262, 414, sprSpeed.frame);
    const std::int32_t knobX = KnobX();
    DrawSprite(sprSpeed2, knobX, 414, sprSpeed2.frame);
    const bool readyHovered = !keyCursor.shown && IsOverReady();
    DrawSprite(sprLevelButtons, 452, 480, readyHovered ? 1 : 0);
    if (!keyCursor.shown) {
        DrawSprite(sprCursor, mouseX, mouseY, sprCursor.frame);
    }

    if (mouseButtons == 1 && IsOverSlider()) {
        gameSpeed = static_cast<std::uint32_t>((mouseX - 328) * 3 + 175);
    }
    gameSpeed = ClampGameSpeed(gameSpeed);
    const std::uint32_t moved =
        gameSpeed > lastStepSpeed ? gameSpeed - lastStepSpeed : lastStepSpeed - gameSpeed;
    if (mouseButtons == 1 && moved >= kSliderStep) {
        PlayCue(SoundId::SliderStep, PicturePan(knobX + 25));
        lastStepSpeed = gameSpeed;
    } else if (mouseButtons != 1) {
        lastStepSpeed = gameSpeed;
    }
    if (readyHovered && !readyWasHovered) {
        PlayCue(SoundId::MenuHover);
    }
    readyWasHovered = readyHovered;
    if (keyReady || (mouseButtons == 1 && readyHovered)) {
        PlayCue(SoundId::MenuClick);
        SwitchScreen(Screen::Menu);
    }
}
