// Checks a .bmp file's headers before the decoder allocates anything for it.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the file starts with sane headers: the "BM" signature, a known info-header size, a
// size whose cost is acceptable (PictureCostAcceptable in platform/host/picture_decoder.h: sides
// within maxSide and the picture bounds, and for run-length pictures at most
// kRleMaxPixelsPerByte pixels per byte after the pixel offset), a supported bit count with a
// compression that fits it (none, RLE8, RLE4 or bit fields), and for uncompressed pictures
// enough bytes after the pixel offset for every row.
// The decoder still checks the rest; this only stops a header from asking for memory the file
// cannot fill.
bool BmpHeaderAcceptable(const std::uint8_t* data, std::size_t size, std::int64_t maxSide);
