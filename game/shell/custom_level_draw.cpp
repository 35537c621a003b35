// Draws the label, panels and messages of custom levels in the in-game screen.
#include "game/shell/custom_level_draw.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "game/puzzle/custom/custom_level.h"
#include "game/shell/box_panel.h"
#include "game/shell/draw_flags.h"
#include "game/shell/level_in_play.h"
#include "game/shell/objects.h"

namespace {

// The pen's advance over text in the game's font.
std::int32_t TextAdvance(const std::string& text) {
    const char* substitution = font.GetSubstitution();
    const std::int32_t* kernings = font.GetKernings();
    if (substitution == nullptr || kernings == nullptr) {
        return 0;
    }
    std::int32_t advance = 0;
    for (const char c : text) {
        const char* glyph = std::strchr(substitution, c);
        if (c != '\0' && glyph != nullptr && glyph - substitution < font.GetGlyphCount()) {
            advance += kernings[glyph - substitution];
        }
    }
    return advance;
}

void DrawLabel(std::int32_t x, std::int32_t y, const std::string& text) {
    font.DrawText(&display, x, y, text.c_str(), kDrawKeyed);
}

// Centred on the middle of a two-digit counter drawn at x.
void DrawCentred(std::int32_t x, std::int32_t y, const std::string& text) {
    DrawLabel(x + (TextAdvance("00") - TextAdvance(text)) / 2, y, text);
}

// Centred on the big panel of 20 tiles at x = 192.
void DrawPanelLine(std::int32_t y, const std::string& text) {
    DrawLabel(192 + (20 * 32 - TextAdvance(text)) / 2, y, text);
}

// The widest title that fits the counters' column beside the board.
constexpr std::int32_t kTitleRoom = 240;

// A level's title as the font can draw it: letters as capitals, characters the font lacks as
// spaces, cut with "..." to the room it has.
std::string DrawableTitle(const std::string& title) {
    const char* substitution = font.GetSubstitution();
    std::string text;
    for (char c : title) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        const bool drawable = substitution != nullptr && c != '\0' && std::strchr(substitution, c);
        text += drawable ? c : ' ';
    }
    if (TextAdvance(text) <= kTitleRoom) {
        return text;
    }
    while (!text.empty() && TextAdvance(text + "...") > kTitleRoom) {
        text.pop_back();
    }
    return text + "...";
}

} // namespace

void DrawCustomLevelCounter() {
    const CustomLevelView view = CurrentCustomLevelView();
    if (!view.generating) {
        const std::string& title = GivenLevelTitle();
        DrawLabel(818, 257, "LEVEL");
        DrawCentred(866, 297, title.empty() ? std::string("--") : DrawableTitle(title));
        return;
    }
    const char* label = SelectedCustomLevel().daily ? "DAILY" : "SEED";
    DrawLabel(818, 257, label);
    DrawCentred(866, 297, std::to_string(view.seed));
}

void DrawCustomSearchPanel() {
    const CustomLevelView view = CurrentCustomLevelView();
    DrawBoxPanel(192, 230, 20, 9);
    if (view.generating) {
        DrawPanelLine(290, "MAKING A LEVEL");
        DrawPanelLine(340, "SEED " + std::to_string(view.seed));
        DrawPanelLine(390, std::to_string(view.progress) + " PER CENT, BOARD " +
                               std::to_string(view.candidates));
    } else {
        DrawPanelLine(290, "FINDING THE LEAST MOVES");
        DrawPanelLine(340, "NONE IN " + std::to_string(view.depthCleared) + " MOVES");
    }
    DrawPanelLine(440, "ESCAPE CANCELS.");
}

void DrawCustomRefusedPanel() {
    const CustomLevelView view = CurrentCustomLevelView();
    DrawBoxPanel(192, 230, 20, 9);
    if (view.generating) {
        DrawPanelLine(328, "NO LEVEL FOUND.");
    } else if (view.exceeded) {
        DrawPanelLine(300, "NO SOLUTION FOUND");
        DrawPanelLine(350, "WITHIN THE BUDGET.");
    } else {
        DrawPanelLine(328, "THIS LEVEL HAS NO SOLUTION.");
    }
    DrawPanelLine(420, "CLICK FOR THE MENU.");
}

void DrawCustomSolvedPanel() {
    DrawBoxPanel(192, 230, 20, 9);
    DrawPanelLine(328, "LEVEL SOLVED!");
    DrawPanelLine(388, CurrentCustomLevelView().generating ? "CLICK FOR THE NEXT ONE."
                                                           : "CLICK FOR THE MENU.");
}
