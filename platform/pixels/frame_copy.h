// Copies a frame into the pixels the window shows from, in one pass that also tells whether any
// pixel there changed; 5-6-5 rows widened straight into a canvas's byte order; damaged
// rectangles joined where that copies fewer pixels.
#pragma once

#include "platform/pixels/basic_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct FrameRows {
    const void* pixels;
    std::int32_t pitch;
    std::uint32_t width;
    std::uint32_t height;
    // 16 (5-6-5) or 32 (X8R8G8B8).
    std::uint32_t bitsPerPixel;
};

// Copies the rows of frame into target, whose rows are targetPitch bytes apart, and returns true
// when any pixel differs from what target held (so target must hold initialised pixels). Bytes
// past the end of a row are neither read nor written.
//
// With narrowRows, a 16-bit frame is written as X8R8G8B8, as SDL's converter widens 5-6-5, and
// is compared with the rows of the last frame copied this way, which narrowRows keeps (widened
// pixels would cost more to compare). An empty narrowRows, or one of another size, counts every
// row as changed. Without it, target takes the frame's own format and is compared itself.
bool CopyFrameRows(const FrameRows& frame, void* target, std::int32_t targetPitch,
                   std::vector<std::uint8_t>* narrowRows);

// Copies only the pixels of frame inside rect (clipped to the frame) into target. With
// narrowRows, as CopyFrameRows keeps them for this frame's size, a 16-bit frame is widened where
// it differs from narrowRows, which takes the new pixels too. False, copying nothing, when
// narrowRows is not of this frame's size (CopyFrameRows has to copy the whole frame first).
bool CopyFrameRect(const FrameRows& frame, const RECT& rect, void* target, std::int32_t targetPitch,
                   std::vector<std::uint8_t>* narrowRows);

// An X8R8G8B8 pixel (blue, green, red, unused in memory) as a canvas takes it: red, green, blue,
// then an opaque alpha in memory.
constexpr std::uint32_t CanvasPixel(std::uint32_t pixel) {
    return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

// Widens count 5-6-5 pixels of source as CopyFrameRows does, but into a canvas's byte order.
void WidenRowToRgba(const std::uint8_t* source, std::uint8_t* rgba, std::size_t count);

// Joins two rectangles into their bounds wherever those are just the pixels of the two (one inside
// the other, or two that overlap or meet along a whole side), until no two join: a pixel damaged
// twice is then copied once, in fewer copies, and no pixel outside the rectangles is added.
void JoinRects(std::vector<RECT>& rects);
