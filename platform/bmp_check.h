// Checks a .bmp file's headers before the decoder allocates anything for it.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the file starts with sane headers: the "BM" signature, a known info-header size, a
// width of 1..maxSide, a height of 1..maxSide either way up, a supported bit count with a
// compression that fits it (none, RLE8, RLE4 or bit fields), and, for
// uncompressed pictures, enough bytes after the pixel offset for every row. The decoder still
// checks the rest; this only stops a header from asking for memory the file cannot fill.
bool BmpHeaderAcceptable(const std::uint8_t* data, std::size_t size, std::int64_t maxSide);
