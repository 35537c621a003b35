// Writes the INI-style descriptions that name a picture and say how to cut it up: .spr for
// sprites, .fnt for fonts. Both use the colour key of every sheet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SpriteDescription {
    std::string bitmap;
    int frames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

struct FontDescription {
    std::string bitmap;
    int height = 0;
    std::string substitution;
    std::vector<int> widths;
    std::vector<int> kernings;
};

bool WriteSpriteDescription(const std::filesystem::path& file, const SpriteDescription& d);
bool WriteFontDescription(const std::filesystem::path& file, const FontDescription& d);
