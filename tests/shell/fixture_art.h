// Fixture pictures, sprite and font descriptions and level files for shell tests and benchmarks.
// Every frame, glyph and background has a colour of its own, so a pixel read back from a flipped
// frame names what was drawn there (see LabelAt).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_presenter.h"

enum class ArtSize {
    Tiny,      // 4 x 4 frames, 8 x 8 backgrounds: cheap frames for long runs
    Test,      // small frames, full-screen backgrounds: every pixel names its picture
    Realistic, // roughly the sizes of the game's own pictures, for benchmarks
};

// Writes gfx\ and logo\ under root: backgrounds, every .spr with its sheet and gfx\font.fnt.
void WriteFixtureArt(const std::filesystem::path& root, ArtSize size);

// Writes the sheet gfx\<stem>.bmp (or logo\) and its description again with frames of
// width x height, as the Test size does for every sheet.
void WriteSheetWithFrameSize(const std::filesystem::path& root, std::string_view stem, int width,
                             int height);

// Writes root/levels/NN.lvl from 12 rows of 12 characters, row 1 first:
// '#' wall, '.' empty, '_' pad, '=' glue, 'X' block, 'a'..'p' stones 5..20.
void WriteLevel(const std::filesystem::path& root, int level, const std::string_view (&rows)[12],
                std::uint8_t moves);

// What the pixel at (x, y) of the last presented frame shows: "menuback" for a background,
// "mbuttons#3" for frame 3 of a sprite sheet, "font#A" for a glyph, "?" for anything else.
// The frame may be 16 or 32 bits per pixel. Top-left origin; (x, y) outside gives "?".
std::string LabelAt(const HeadlessPresenter& presenter, std::int32_t x, std::int32_t y);

// The label of a glyph of the fixture font and the pen step of the Test font in pixels.
std::string GlyphLabel(char c);
inline constexpr std::int32_t kTestGlyphAdvance = 7;
