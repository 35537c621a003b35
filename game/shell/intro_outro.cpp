// Intro and outro frames: their timelines, drawn from screenElapsed in milliseconds.
#include "game/shell/intro_outro.h"

#include <cstdint>
#include <cstdlib>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/draw_flags.h"
#include "game/shell/key_actions.h"
#include "game/shell/objects.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"

namespace {

constexpr std::uint32_t kLogosArrive = 4000;
constexpr std::uint32_t kIntroLength = 10000;

// A star is shown from first to last, both included, and is brightest at centre.
struct StarWindow {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t centre;
    std::int32_t x;
    std::int32_t y;
};

constexpr StarWindow kStarWindows[] = {
    {4101, 4599, 4350, 680, 307},
    {4701, 5199, 4950, 187, 712},
    {5301, 5799, 5550, 890, 403},
};

void PlaceLogos(std::uint32_t elapsed) {
    sprLogo1.x = 116;
    sprLogo2.y = 300;
    if (elapsed < kLogosArrive) {
        // Both logos slow down quadratically and arrive at rest exactly at 4000 ms.
        const std::int32_t left = static_cast<std::int32_t>(kLogosArrive - elapsed);
        const std::int32_t squared = left * left;
        sprLogo1.y = static_cast<std::int32_t>(100 - squared * 0.00015);
        sprLogo2.x = static_cast<std::int32_t>(squared * 0.0002 + 162);
    } else {
        sprLogo1.y = 100;
        sprLogo2.x = 162;
    }
}

// How many stars have twinkled in this intro; each sounds as it appears.
std::size_t starsTwinkled = 0;

void PlaceStar(std::uint32_t elapsed) {
    sprStars.visible = false;
    std::size_t appeared = 0;
    for (const StarWindow& window : kStarWindows) {
        appeared += elapsed >= window.first ? 1 : 0;
        if (elapsed >= window.first && elapsed <= window.last) {
            if (appeared > starsTwinkled) {
                PlayCue(SoundId::Twinkle, PicturePan(window.x));
            }
            const std::int32_t distance = std::abs(static_cast<std::int32_t>(window.centre) -
                                                   static_cast<std::int32_t>(elapsed));
            sprStars.visible = true;
            sprStars.x = window.x;
            sprStars.y = window.y;
            sprStars.frame = static_cast<std::int32_t>(7.9 - distance * 0.0316);
        }
    }
    starsTwinkled = appeared;
}

// Whether a queued key does what the screen's one key action is, or a button is pressed.
bool KeyOrClick(KeyAction wanted) {
    bool acted = mouseButtons != 0;
    KeyAction action = KeyAction::None;
    while (TakeKeyAction(action)) {
        acted = acted || action == wanted;
    }
    return acted;
}

} // namespace

void IntroFrame() {
    const std::uint32_t elapsed = screenElapsed;
    background.Blit(&display, 0, 0, nullptr, kDrawOpaque);
    PlaceLogos(elapsed);
    PlaceStar(elapsed);
    sprLogo1.Draw(&display, kDrawKeyed);
    sprLogo2.Draw(&display, kDrawKeyed);
    sprStars.Draw(&display, kDrawKeyed);
    if (KeyOrClick(KeyAction::SkipIntro) || elapsed > kIntroLength) {
        SwitchScreen(Screen::Menu);
    }
}

void OutroFrame() {
    background.Blit(&display, 0, 0, nullptr, kDrawOpaque);
    // The credits rise one pixel every 20 ms from the bottom edge.
    const std::int32_t scroll = static_cast<std::int32_t>(screenElapsed / 20);
    for (const CreditLine& line : creditLines) {
        font.DrawText(&display, line.x, line.y + 768 - scroll, line.text, kDrawKeyed);
    }
    if (KeyOrClick(KeyAction::EndGame)) {
        quitRequested = true;
    }
}
