// Copies a frame into the pixels the window shows from, in one pass that also tells whether any
// pixel there changed.
#pragma once

#include <array>
#include <cstdint>

struct FrameRows {
    const void* pixels;
    std::int32_t pitch;
    std::uint32_t width;
    std::uint32_t height;
    // 16 (5-6-5) or 32 (X8R8G8B8).
    std::uint32_t bitsPerPixel;
};

// How 5-6-5 pixels widen to X8R8G8B8: the sum of a part for the pixel's low byte and one for its
// high byte.
struct WidenTable {
    std::array<std::uint32_t, 256> low;
    std::array<std::uint32_t, 256> high;
};

// SDL's own widening, so that frames look as SDL's converter would show them.
WidenTable SdlWidenTable();

// Copies the rows of frame into target, whose rows are targetPitch bytes apart. With a widen
// table, a 16-bit frame is written as X8R8G8B8; otherwise target takes the frame's own format.
// Returns true when any written pixel differs from what target held, so target must hold
// initialised pixels; bytes past the end of a row are neither read nor written.
bool CopyFrameRows(const FrameRows& frame, void* target, std::int32_t targetPitch,
                   const WidenTable* widen);
