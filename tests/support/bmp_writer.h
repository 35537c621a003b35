// Builds small .bmp files byte by byte, well formed or with damaged headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace bmp_writer {

// A bottom-up .bmp with a 40-byte info header. For 1, 4 and 8 bits pixel() gives palette
// indices into palette (0x00RRGGBB entries); for 24 and 32 bits it gives 0x00RRGGBB colours.
std::vector<std::uint8_t> Make(int width, int height, int bitCount,
                               const std::function<std::uint32_t(int x, int y)>& pixel,
                               const std::vector<std::uint32_t>& palette = {});

// The same picture at 8 bits, run-length encoded as painting programs write it: runs of up to
// 255 equal pixels, an end-of-row escape after each row and end-of-picture after the last.
std::vector<std::uint8_t> MakeRle8(int width, int height,
                                   const std::function<std::uint32_t(int x, int y)>& pixel,
                                   const std::vector<std::uint32_t>& palette);

// Header fields for MakeFile; the defaults give the plain 40-byte bottom-up header.
struct Format {
    std::uint32_t infoSize = 40;   // 12 (OS/2 core header), 40, or 52 to 124 for V2 to V5
    bool topDown = false;          // the height is stored negative
    std::uint32_t compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    // Red, green, blue (and alpha) masks, written after the first 40 bytes of the info header:
    // within it from V2 on, after it (where the palette would start) for a 40-byte header.
    std::vector<std::uint32_t> masks;
    std::uint32_t colorsUsed = 0; // the header's field, whatever palette is written
};

// A .bmp with the given header, palette (0x00RRGGBB entries, 3 bytes each in a core header, else
// 4) and pixel data as the file holds it (rows from PackRows, or run-length codes).
std::vector<std::uint8_t> MakeFile(int width, int height, int bitCount, const Format& format,
                                   const std::vector<std::uint32_t>& palette,
                                   const std::vector<std::uint8_t>& pixelData);

// Rows as a file stores them, bottom row first unless topDown, each padded to four bytes.
// pixel() gives palette indices for 1, 2, 4 and 8 bits and the stored value otherwise (0x00RRGGBB
// at 24 bits).
std::vector<std::uint8_t> PackRows(int width, int height, int bitCount, bool topDown,
                                   const std::function<std::uint32_t(int x, int y)>& pixel);

// Stores a little-endian value at offset (for damaging headers).
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

} // namespace bmp_writer
