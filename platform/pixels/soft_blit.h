// Pixel copies between rectangles of memory surfaces: opaque rows and colour-keyed rows.
#pragma once

#include "platform/pixels/surface_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// One rectangle copy: width x height pixels from src to dst, rows pitch bytes apart. The areas
// must not overlap.
struct BlitRows {
    const std::uint8_t* src; // first pixel of the source area
    std::ptrdiff_t srcPitch;
    std::uint8_t* dst; // first pixel of the destination area
    std::ptrdiff_t dstPitch;
    std::uint32_t width;
    std::uint32_t height;
    DWORD bitsPerPixel; // 16 or 32
};

// A source pixel p is transparent when low <= (p & ColorBits) <= high, both ends of the key
// masked to the colour bits likewise. A range with low above high keys nothing.
struct KeyRange {
    std::uint32_t low;
    std::uint32_t high;
};
KeyRange MakeKeyRange(const DDCOLORKEY& key, DWORD bitsPerPixel);

// One memcpy per row.
void CopyOpaque(const BlitRows& rows);
// The plain per-pixel keyed copy that the faster ones are checked against.
void CopyKeyedReference(const BlitRows& rows, KeyRange key);
// Portable keyed copy, one pixel at a time.
void CopyKeyedScalar(const BlitRows& rows, KeyRange key);
// Keyed copy with SSE2 (4 or 8 pixels a step), the scalar copy for the rest of each row.
void CopyKeyedVector(const BlitRows& rows, KeyRange key);
// A copy within one picture (srcPitch equal to dstPitch) whose areas may overlap: rows and
// pixels go in the order that reads every source pixel before the copy overwrites it, so the
// result is that of copying from an untouched source, with no copy of it. Without a key every
// pixel is copied.
void CopyOverlapping(const BlitRows& rows, std::optional<KeyRange> key);
