// Pixel formats of software surfaces: 16 bits 5-6-5 and 32 bits X8R8G8B8, and conversions.
#pragma once

#include "platform/pixels/surface_records.h"

#include <cstdint>
#include <cstring>

// The colour bits of a pixel: 0xFFFF at 16 bits, 0xFFFFFF at 32 (the top byte is unused).
constexpr std::uint32_t ColorBits(DWORD bitsPerPixel) {
    return bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFu;
}

// An 0x00RRGGBB colour as a pixel of the format; 5-6-5 drops the low bits of each component.
constexpr std::uint32_t PixelFromRgb(std::uint32_t rgb, DWORD bitsPerPixel) {
    if (bitsPerPixel == 32) {
        return rgb & 0xFFFFFFu;
    }
    return ((rgb >> 8) & 0xF800u) | ((rgb >> 5) & 0x07E0u) | ((rgb >> 3) & 0x001Fu);
}

// A pixel as 0x00RRGGBB; 5-6-5 components are widened by repeating their top bits.
constexpr std::uint32_t RgbFromPixel(std::uint32_t pixel, DWORD bitsPerPixel) {
    if (bitsPerPixel == 32) {
        return pixel & 0xFFFFFFu;
    }
    const std::uint32_t r = (pixel >> 11) & 0x1Fu;
    const std::uint32_t g = (pixel >> 5) & 0x3Fu;
    const std::uint32_t b = pixel & 0x1Fu;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Fills a pixel format record for 16 or 32 bits per pixel.
void DescribePixelFormat(DWORD bitsPerPixel, DDPIXELFORMAT* format);
// The depth a pixel format record describes: 16 or 32, or 0 for a format not supported.
DWORD DepthOfPixelFormat(const DDPIXELFORMAT& format);

// Reads and writes one pixel of a row (x in pixels), whatever the alignment of the row.
inline std::uint32_t ReadPixel(const std::uint8_t* row, std::uint32_t x, DWORD bitsPerPixel) {
    if (bitsPerPixel == 16) {
        std::uint16_t value;
        std::memcpy(&value, row + std::size_t{x} * 2, 2);
        return value;
    }
    std::uint32_t value;
    std::memcpy(&value, row + std::size_t{x} * 4, 4);
    return value;
}

inline void WritePixel(std::uint8_t* row, std::uint32_t x, DWORD bitsPerPixel,
                       std::uint32_t pixel) {
    if (bitsPerPixel == 16) {
        const auto value = static_cast<std::uint16_t>(pixel);
        std::memcpy(row + std::size_t{x} * 2, &value, 2);
        return;
    }
    std::memcpy(row + std::size_t{x} * 4, &pixel, 4);
}
