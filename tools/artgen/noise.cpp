// Integer-hash noise.
#include "tools/artgen/noise.h"

#include <cmath>

// Mixes the seed, x and y with multiplies, a rotate and xor-shifts, so neighbouring grid points
// give unrelated values.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits divided by 2^24 fit exactly in a float, which gives a value in [0, 1) that
    // can never reach 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float ValueNoise(Vec2 p, float cell, std::uint32_t seed) {
    const float fx = p.x / cell;
    const float fy = p.y / cell;
    // Floor, not truncation, so negative coordinates fall into the cell to their left and the
    // noise stays continuous across zero.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Smoothstep weights: 0 and 1 at the cell edges with zero slope there; for example tx = 0.5
    // gives 0.5 × 0.5 × 2 = 0.5.
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    // Blends the four corner hashes bilinearly, first along x, then between the top and bottom
    // rows along y.
    const float top = Hash(x0, y0, seed) + (Hash(x0 + 1, y0, seed) - Hash(x0, y0, seed)) * sx;
    const float bottom =
        Hash(x0, y0 + 1, seed) + (Hash(x0 + 1, y0 + 1, seed) - Hash(x0, y0 + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}
