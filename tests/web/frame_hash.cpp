// RGBA conversion and hashing of frames for the pixel identity check.
#include "tests/web/frame_hash.h"

#include <bit>
#include <cstdio>

#include "platform/pixels/frame_copy.h"

std::vector<std::uint8_t> RgbaFromFrame(const void* pixels, std::int32_t pitch, std::uint32_t width,
                                        std::uint32_t height, std::uint32_t bitsPerPixel) {
    // X8R8G8B8 as the desktop presenter copies a frame into its texture (5-6-5 widened as SDL's
    // converter does), then in the canvas's byte order.
    const std::size_t bytes = std::size_t{width} * height * 4;
    std::vector<std::uint8_t> shown(bytes);
    std::vector<std::uint8_t> narrowRows;
    CopyFrameRows(FrameRows{pixels, pitch, width, height, bitsPerPixel}, shown.data(),
                  static_cast<std::int32_t>(width * 4), &narrowRows);
    std::vector<std::uint8_t> rgba(bytes);
    for (std::size_t i = 0; i < bytes; i += 4) {
        // X8R8G8B8 lies in memory as blue, green, red, unused.
        rgba[i] = shown[i + 2];
        rgba[i + 1] = shown[i + 1];
        rgba[i + 2] = shown[i];
        rgba[i + 3] = 0xFF;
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
