// Repeatable pseudo-random values for textures and scattered details.
#pragma once

#include <cstdint>

#include "tools/artgen/vec2.h"

// A value in [0, 1) fixed by the grid point and the seed.
float Hash(int x, int y, std::uint32_t seed);

// Smoothly varying noise in [0, 1) with features about cell pixels apart.
float ValueNoise(Vec2 p, float cell, std::uint32_t seed);
