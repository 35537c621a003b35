// The transparent colour of every sheet, and keeping visible colours off it at every depth.
#pragma once

#include "tools/artgen/image.h"

inline constexpr Rgb8 kColorKey{255, 0, 255};

// Displays keep the top bits of each component: five or six at 16 bits per pixel, all eight at
// 32. A visible colour whose top five bits all match the key's would turn transparent at 16 bits
// (5-6-5 or 5-5-5), so it is moved off the key.
inline constexpr Rgb8 AvoidKey(Rgb8 c) {
    if (c.r >> 3 == kColorKey.r >> 3 && c.g >> 3 == kColorKey.g >> 3 &&
        c.b >> 3 == kColorKey.b >> 3) {
        c.g = 8;
    }
    return c;
}
