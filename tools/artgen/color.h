// Colours with straight (not premultiplied) alpha, components 0..1, and mixing helpers.
#pragma once

#include "tools/artgen/vec2.h"

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

inline constexpr Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            a};
}

inline Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Moves c toward white for positive amounts and toward black for negative ones, keeping alpha.
inline Color Shade(Color c, float amount) {
    const Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, target, Clamp01(amount >= 0 ? amount : -amount));
}
