// Glyph outlines from a scalable font file, turned into figures.
#pragma once

#include <filesystem>
#include <memory>

#include "tools/artgen/shape.h"

class OutlineFont {
  public:
    OutlineFont();
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // Opens the font file; false when it cannot be read as a scalable font.
    bool Open(const std::filesystem::path& file);

    struct Glyph {
        Shape shape;
        // How far the pen moves after the glyph, in pixels.
        float advance = 0;
    };

    // The outline of character c at size pixels per em, with the pen on the baseline at origin.
    // False when the font has no such glyph.
    bool Outline(char c, float size, Vec2 origin, Glyph& out) const;

    // Height of the capital letters above the baseline at the given size.
    float CapHeight(float size) const;

  private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};
