// One blit into a flipping chain's back buffer, kept so that frames are compared by what drew
// them instead of by their pixels.
#pragma once

#include "platform/pixels/basic_types.h"

#include <cstdint>
#include <span>
#include <vector>

// A blit of source's rectangle from to dest. Every blit of a frame copies pixels of another
// surface (opaque, or where they are not the colour key), so drawing a frame's blits twice
// gives the picture that drawing them once does.
struct BlitRecord {
    // The source surface, only compared, never followed.
    const void* source;
    // The version its pixels had when the blit was made: equal versions, equal pixels.
    std::uint64_t sourceVersion;
    RECT dest;
    RECT from;
    bool keyed;
};

bool SameBlit(const BlitRecord& a, const BlitRecord& b);
bool SameBlits(std::span<const BlitRecord> a, std::span<const BlitRecord> b);

// Whether the blit paints every pixel of a width x height target, so that nothing drawn before
// it shows.
bool CoversTarget(const BlitRecord& blit, std::uint32_t width, std::uint32_t height);

// Whether the opaque blits among these together paint every pixel of a width x height target,
// so that the picture they draw does not depend on what the target held.
bool OpaqueBlitsCover(std::span<const BlitRecord> blits, std::uint32_t width, std::uint32_t height);

// At most this many rectangles come out of ChangedRects; more are joined into their bounds.
inline constexpr std::size_t kMaxChangedRects = 32;

// The rectangles outside which the pictures that before and after draw over one picture agree:
// the targets of the blits between their longest common start and their longest common end.
// Empty when the two are the same blits.
std::vector<RECT> ChangedRects(std::span<const BlitRecord> before,
                               std::span<const BlitRecord> after);
