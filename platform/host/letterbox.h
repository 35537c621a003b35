// Fits a picture into a larger or smaller area with black bars, and maps area positions back.
#pragma once

#include <cstdint>

#include "platform/pixels/basic_types.h"

// The game's picture size: mouse positions reach the game in these pixels.
inline constexpr std::int32_t kGameWidth = 1024;
inline constexpr std::int32_t kGameHeight = 768;

// The largest rectangle of the picture's aspect that fits into an area of areaWidth x areaHeight,
// centred (right and bottom exclusive). An empty area or picture gives an empty rectangle.
RECT FitLetterbox(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t pictureWidth,
                  std::int32_t pictureHeight);

struct PicturePoint {
    std::int32_t x;
    std::int32_t y;
};

// Maps a position in the area to picture pixels, rounding toward negative infinity, so a position
// in a bar left of or above the picture is negative and one right of or below it is at least the
// picture's size. With an empty box the position passes unchanged.
PicturePoint AreaToPicture(const RECT& box, std::int32_t pictureWidth, std::int32_t pictureHeight,
                           std::int32_t x, std::int32_t y);

// Whether a position in the game's picture pixels lies over the bars around the picture.
constexpr bool IsOverBars(PicturePoint point) {
    return point.x < 0 || point.y < 0 || point.x >= kGameWidth || point.y >= kGameHeight;
}
