// Framed panels of 32 x 32 tiles from sprBox, drawn into the display's back buffer.
#pragma once

#include <cstdint>

// Draws a panel of columns x rows tiles with its top-left corner at (x, y): it covers x to
// x + 32 * columns - 1 and y to y + 32 * rows - 1. Zero or negative sizes draw nothing.
void DrawBoxPanel(std::int32_t x, std::int32_t y, std::int32_t columns, std::int32_t rows);
