// Frame rows copied into the shown pixels: same-format rows compared and copied only where they
// differ, 5-6-5 rows widened pixel by pixel through two tables of byte parts (as SDL's converter
// does) with the difference gathered on the way.
#include "platform/frame_copy.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

WidenTable SdlWidenTable() {
    std::array<std::uint16_t, 512> parts{};
    for (std::uint16_t byte = 0; byte < 256; ++byte) {
        parts[byte] = byte;
        parts[256 + byte] = static_cast<std::uint16_t>(byte << 8);
    }
    std::array<std::uint32_t, 512> wide{};
    SDL_ConvertPixels(512, 1, SDL_PIXELFORMAT_RGB565, parts.data(), 1024, SDL_PIXELFORMAT_RGB888,
                      wide.data(), 2048);
    WidenTable table{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        table.low[byte] = wide[byte] & 0xFFFFFFu;
        table.high[byte] = wide[256 + byte] & 0xFFFFFFu;
    }
    return table;
}

bool CopyFrameRows(const FrameRows& frame, void* target, std::int32_t targetPitch,
                   const WidenTable* widen) {
    const auto* source = static_cast<const std::uint8_t*>(frame.pixels);
    auto* output = static_cast<std::uint8_t*>(target);
    bool changed = false;
    if (widen != nullptr && frame.bitsPerPixel == 16) {
        for (std::uint32_t y = 0; y < frame.height; ++y) {
            std::uint32_t difference = 0;
            for (std::uint32_t x = 0; x < frame.width; ++x) {
                std::uint16_t pixel;
                std::memcpy(&pixel, source + std::size_t{x} * 2, 2);
                const std::uint32_t wide = widen->low[pixel & 0xFFu] + widen->high[pixel >> 8];
                std::uint32_t held;
                std::memcpy(&held, output + std::size_t{x} * 4, 4);
                difference |= held ^ wide;
                std::memcpy(output + std::size_t{x} * 4, &wide, 4);
            }
            changed = changed || (difference & 0xFFFFFFu) != 0;
            source += frame.pitch;
            output += targetPitch;
        }
        return changed;
    }
    const std::size_t rowBytes = std::size_t{frame.width} * (frame.bitsPerPixel / 8);
    for (std::uint32_t y = 0; y < frame.height; ++y) {
        // An unchanged row is only read.
        if (std::memcmp(output, source, rowBytes) != 0) {
            std::memcpy(output, source, rowBytes);
            changed = true;
        }
        source += frame.pitch;
        output += targetPitch;
    }
    return changed;
}
