// A sprite's frames gathered into one keyed sheet, written as a picture plus its .spr
// description.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/sprite_sheets.h"
#include "tools/artgen/canvas.h"

class SpriteSheet {
  public:
    // The sheet of spec (its game paths and frame size); frames are laid out columns to a row.
    SpriteSheet(const SheetSpec& spec, int columns);

    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }

    // Adds the next frame, flattened against the colour key with soft edges blending toward
    // edge.
    void Add(const Canvas& frame, Color edge);

    // Writes the sheet and its description below runDir; false on any failure.
    bool Write(const std::filesystem::path& runDir) const;

  private:
    std::string description_;
    std::string bitmap_;
    int frameWidth_;
    int frameHeight_;
    int columns_;
    std::vector<Image> frames_;
};
