// The transparent colour of every sheet, and how it and other colours pack at 16 bits per pixel.
#pragma once

#include <cstdint>

#include "tools/artgen/image.h"

inline constexpr Rgb8 kColorKey{255, 0, 255};

// 5-6-5 packing that keeps the top bits of each component, as the display does at 16 bits.
inline constexpr std::uint16_t Pack565(Rgb8 c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

// 5-5-5 packing, for displays that offer only fifteen colour bits.
inline constexpr std::uint16_t Pack555(Rgb8 c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
}

// Nudges a visible colour that would become the key when packed at 15, 16 or 24 bits.
inline constexpr Rgb8 AvoidKey(Rgb8 c) {
    if (Pack555(c) == Pack555(kColorKey)) {
        c.g = 8;
    }
    return c;
}
