// RGBA conversion and hashing of frames for the pixel identity check.
#include "tests/web/frame_hash.h"

#include <bit>
#include <cstdio>

#include "platform/pixels/pixel_format.h"

std::vector<std::uint8_t> RgbaFromFrame(const void* pixels, std::int32_t pitch, std::uint32_t width,
                                        std::uint32_t height, std::uint32_t bitsPerPixel) {
    std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
    const auto* base = static_cast<const std::uint8_t*>(pixels);
    std::size_t out = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * pitch;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t rgb = RgbFromPixel(ReadPixel(row, x, bitsPerPixel), bitsPerPixel);
            rgba[out++] = static_cast<std::uint8_t>(rgb >> 16);
            rgba[out++] = static_cast<std::uint8_t>(rgb >> 8);
            rgba[out++] = static_cast<std::uint8_t>(rgb);
            rgba[out++] = 0xFF;
        }
    }
    return rgba;
}

std::string HashRgba(const std::vector<std::uint8_t>& rgba) {
    std::uint32_t fnv = 0x811C9DC5u;
    std::uint32_t mix = 0x9E3779B9u;
    for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
        const std::uint32_t word = rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 |
                                   static_cast<std::uint32_t>(rgba[i + 3]) << 24;
        fnv = (fnv ^ word) * 0x01000193u;
        mix = std::rotl(mix ^ word, 13) * 5u + 0xE6546B64u;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", fnv, mix);
    return text;
}
