// Checks a .bmp file's headers before the decoder allocates anything for it.
#pragma once

#include <cstddef>
#include <cstdint>

// Run-length-encoded pixels (RLE8, RLE4) may claim at most this many pixels per byte of pixel
// data (the bytes from the pixel offset to the end of the file). An encoded run is two bytes and
// gives at most 255 pixels, and every row ends in a two-byte escape, so any picture written with
// runs and row ends (as painting programs and encoders do) stays below 128 pixels per byte; 256
// leaves twice that. Only pictures that leave most pixels to delta jumps or an early end of
// picture exceed it, and those are refused: otherwise a file of a few bytes could demand a
// picture of gigabytes.
inline constexpr std::uint64_t kRleMaxPixelsPerByte = 256;

// True when the file starts with sane headers: the "BM" signature, a known info-header size, a
// width of 1..maxSide, a height of 1..maxSide either way up, a supported bit count with a
// compression that fits it (none, RLE8, RLE4 or bit fields), and pixel data that can describe
// the claimed size: for uncompressed pictures enough bytes after the pixel offset for every row,
// for run-length pictures at most kRleMaxPixelsPerByte pixels per byte after the pixel offset.
// The decoder still checks the rest; this only stops a header from asking for memory the file
// cannot fill.
bool BmpHeaderAcceptable(const std::uint8_t* data, std::size_t size, std::int64_t maxSide);
