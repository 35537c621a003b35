// Letterbox fitting and the mapping of area positions back into picture pixels.
#include "platform/host/letterbox.h"

namespace {

// Division that rounds toward negative infinity (divisor > 0).
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

std::int32_t MapAxis(std::int32_t position, std::int32_t start, std::int64_t extent,
                     std::int32_t pictureExtent) {
    const std::int64_t mapped =
        FloorDiv((static_cast<std::int64_t>(position) - start) * pictureExtent, extent);
    // Far outside the picture, keep the value within 32 bits instead of wrapping.
    if (mapped < INT32_MIN) {
        return INT32_MIN;
    }
    if (mapped > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(mapped);
}

} // namespace

RECT FitLetterbox(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t pictureWidth,
                  std::int32_t pictureHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return RECT{0, 0, 0, 0};
    }
    const std::int64_t aw = areaWidth;
    const std::int64_t ah = areaHeight;
    std::int64_t width = aw;
    std::int64_t height = ah;
    // Compare aspects by cross-multiplying: the narrower side decides the scale.
    if (aw * pictureHeight <= ah * pictureWidth) {
        height = aw * pictureHeight / pictureWidth;
    } else {
        width = ah * pictureWidth / pictureHeight;
    }
    const auto left = static_cast<LONG>((aw - width) / 2);
    const auto top = static_cast<LONG>((ah - height) / 2);
    return RECT{left, top, left + static_cast<LONG>(width), top + static_cast<LONG>(height)};
}

PicturePoint AreaToPicture(const RECT& box, std::int32_t pictureWidth, std::int32_t pictureHeight,
                           std::int32_t x, std::int32_t y) {
    const std::int64_t width = static_cast<std::int64_t>(box.right) - box.left;
    const std::int64_t height = static_cast<std::int64_t>(box.bottom) - box.top;
    if (width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return PicturePoint{x, y};
    }
    return PicturePoint{MapAxis(x, box.left, width, pictureWidth),
                        MapAxis(y, box.top, height, pictureHeight)};
}
