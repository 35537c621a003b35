// The resource set of every screen, and loading, releasing and restoring one set.
#include "game/shell/resource_sets.h"

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/objects.h"
#include "game/shell/sprite_sheets.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/profile.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

// Loaded only for sets whose usesFont is true, after all of their sprites.
constexpr const char* kFontFile = "gfx\\font.fnt";

const SpriteFile kIntroSprites[] = {
    {&sprLogo1, kSheetLogo1.description},
    {&sprLogo2, kSheetLogo2.description},
    {&sprStars, kSheetStars.description},
};

const SpriteFile kMenuSprites[] = {
    {&sprCursor, kSheetCursor.description},
    {&sprMenuButtons, kSheetMenuButtons.description},
    {&sprBox, kSheetBox.description},
};

// The sprite slots are shared game-wide objects, so each set loads its own sheet into them; here
// sprCursor gets the game cursor sheet rather than the menu one.
const SpriteFile kInGameSprites[] = {
    {&sprCursor, kSheetGameCursor.description},
    {&sprWait, kSheetWait.description},
    {&sprStones, kSheetStones.description},
    {&sprBox, kSheetBox.description},
    {&sprLevelButtons, kSheetLevelButtons.description},
    {&sprGameButton1, kSheetGameButton1.description},
    {&sprGameButton2, kSheetGameButton2.description},
    {&sprHollowGreen, kSheetHollowGreen.description},
    {&sprDelete, kSheetDelete.description},
    {&sprBeamIn, kSheetBeamIn.description},
    {&sprBeamOut, kSheetBeamOut.description},
};

// The options set loads the ready sheet into the sprLevelButtons slot, and it has no background
// picture.
const SpriteFile kOptionsSprites[] = {
    {&sprCursor, kSheetCursor.description}, {&sprSpeed, kSheetSpeed.description},
    {&sprSpeed2, kSheetSpeed2.description}, {&sprStones, kSheetStones.description},
    {&sprBox, kSheetBox.description},       {&sprLevelButtons, kSheetReady.description},
};

// FindResourceSet indexes this table by the Screen value minus Screen::Intro, so the five entries
// must stay in Screen order from Intro to Outro. The outro loads only its background and the font.
const ResourceSet kSets[] = {
    {" --- INTRO ---\n", "logo\\backgr.bmp", kIntroSprites, false},
    {" --- MENU ---\n", "gfx\\menuback.bmp", kMenuSprites, true},
    {" --- INGAME ---\n", "gfx\\gameback.bmp", kInGameSprites, true},
    {" --- OPTIONS ---\n", nullptr, kOptionsSprites, true},
    {" --- OUTRO ---\n", "logo\\backgr.bmp", {}, true},
};

bool FileExists(const char* file) {
    // OF_EXIST only checks whether the file is there; the file is not left open.
    return OpenFile(file, nullptr, OF_EXIST) != HFILE_ERROR;
}

// Without an open display every load fails whatever the files hold; the display's own failure
// is reported where it is opened, so the files are not blamed for it.
bool DisplayOpen() {
    return display.GetPrimary() != nullptr;
}

void ReportPicture(const char* file, HRESULT result) {
    // Nothing is reported for a load that worked, or when there is no display to load onto.
    if (SUCCEEDED(result) || !DisplayOpen()) {
        return;
    }
    // For a picture, running out of memory is named before a missing file, so an existing file is
    // not called missing.
    if (result == E_OUTOFMEMORY) {
        ReportDataFile(file, "out of memory");
    } else if (!FileExists(file)) {
        ReportDataFile(file, "file missing");
    } else {
        ReportDataFile(file, "not a .bmp picture the game can read (damaged, of an unsupported "
                             "kind, or claiming more pixels than the file holds)");
    }
}

// A description (.spr or .fnt) whose load failed: the description itself, or the picture it
// names when the description was read but its picture was not.
void ReportDescription(const char* file, const char* section, const char* pictureKey,
                       HRESULT result) {
    if (SUCCEEDED(result) || !DisplayOpen()) {
        return;
    }
    // Receives the picture name from the description's key. It is read only when the description
    // itself exists and did not run out of memory.
    char picture[kDescriptionValueSize];
    if (!FileExists(file)) {
        ReportDataFile(file, "file missing");
    } else if (result == E_OUTOFMEMORY) {
        ReportDataFile(file, "out of memory");
    } else if (result == DDERR_NOTFOUND ||
               !ReadDescriptionValue(file, section, pictureKey, picture)) {
        ReportDataFile(file, "a required key of its section is missing or empty");
    } else {
        ReportPicture(picture, result);
    }
}

} // namespace

void ReportDataFile(const char* file, const char* reason) {
    // Reports are keyed by file name alone. A file that fails again, for example on each later
    // entry of the screen, prints only its first reason.
    static std::set<std::string> reported;
    if (reported.insert(file).second) {
        std::fprintf(stderr, "Plonka! 2k1: %s: %s\n", file, reason);
    }
}

const ResourceSet* FindResourceSet(std::int32_t screen) {
    const std::int32_t first = static_cast<std::int32_t>(Screen::Intro);
    const std::int32_t last = static_cast<std::int32_t>(Screen::Outro);
    // With Intro at 1, as the header's range of 1..5 gives, screen 3 picks kSets[2], the in-game
    // set.
    if (screen < first || screen > last) {
        return nullptr;
    }
    return &kSets[screen - first];
}

void LoadResourceSet(const ResourceSet& set) {
    if (set.background != nullptr) {
        ReportPicture(set.background, background.LoadBitmap(&display, set.background, nullptr,
                                                            DDSCAPS_OFFSCREENPLAIN));
    }
    for (const SpriteFile& sprite : set.sprites) {
        // Each sprite is loaded whatever happened to the ones before it, and only the result is
        // passed on for reporting.
        ReportDescription(sprite.file, "XSprite", "SpriteBitmap",
                          sprite.slot->Load(&display, sprite.file));
        // The stars show only inside their twinkle windows; the intro sets the flag there.
        sprite.slot->visible = sprite.slot != &sprStars;
    }
    if (set.usesFont) {
        ReportDescription(kFontFile, "XFont", "FontBitmap", font.Load(&display, kFontFile));
    }
}

void ReleaseResourceSet(const ResourceSet& set) {
    if (set.background != nullptr) {
        // Release follows the same conditions as loading, so the background and font are touched
        // only when this set loaded them.
        background.Release();
    }
    for (const SpriteFile& sprite : set.sprites) {
        sprite.slot->Release();
    }
    if (set.usesFont) {
        font.Release();
    }
}

// Restores in the same order as loading: background, then sprites, then font.
void RestoreResourceSet(const ResourceSet& set) {
    if (set.background != nullptr) {
        background.Restore();
    }
    for (const SpriteFile& sprite : set.sprites) {
        sprite.slot->Restore();
    }
    if (set.usesFont) {
        font.Restore();
    }
}
