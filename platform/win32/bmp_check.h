// Checks a .bmp file's headers before the decoder allocates anything for it.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the decoder's own header reader accepts the file's headers (ReadBmpHeader in
// platform/host/picture_decoder.h: the "BM" signature, a known info-header size, a bit count its
// compression decodes) and the picture fits (BmpPictureFits: sides within maxSide and the picture
// bounds, at most kRleMaxPixelsPerByte run-length pixels per byte after the pixel offset, and for
// uncompressed pictures every row in the file).
// The decoder still checks the rest (masks, palette, pixel data); this only stops a header from
// asking for memory the file cannot fill.
bool BmpHeaderAcceptable(const std::uint8_t* data, std::size_t size, std::int64_t maxSide);
