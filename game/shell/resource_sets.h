// What each screen loads into the game-wide objects: background, sprite descriptions, font.
#pragma once

#include <cstdint>
#include <span>

#include "kit/sprite.h"

struct SpriteFile {
    XSprite* slot;
    const char* file;
};

struct ResourceSet {
    const char* logLine;                 // written to the log when the screen is entered
    const char* background;              // null: the screen has no background picture
    std::span<const SpriteFile> sprites; // in load order
    bool usesFont;                       // "gfx\font.fnt", loaded after the sprites
};

// Names a data file that could not be loaded (or loaded only in part) on standard error with the
// reason, once per file and run. The game goes on as before: what failed draws nothing or falls
// back to its default, but the player learns which file and why.
void ReportDataFile(const char* file, const char* reason);

// The set of a Screen value, or null for a value outside 1..5.
const ResourceSet* FindResourceSet(std::int32_t screen);

// Loads the set in table order and sets each sprite's visible flag (sprStars stays hidden); each
// file that fails to load is reported with ReportDataFile.
void LoadResourceSet(const ResourceSet& set);
// Releases every object of the set; objects that hold nothing are left alone.
void ReleaseResourceSet(const ResourceSet& set);
// Restores the set's surfaces after a loss and reloads their pictures from their files.
void RestoreResourceSet(const ResourceSet& set);
