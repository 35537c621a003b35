// Frame rows copied into the shown pixels: rows compared first and copied, or widened from 5-6-5,
// only where they differ; 5-6-5 widened into a canvas's byte order; damaged rectangles joined.
#include "platform/pixels/frame_copy.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "platform/pixels/rect.h"

namespace {

// 5-6-5 to X8R8G8B8 exactly as SDL's converter does it: red and blue as v * 255 / 31 rounded
// down, green as the sum of its top three and its low three bits each scaled by 255 / 63 and
// rounded down (SDL looks the two bytes of a pixel up apart and adds them). The multiply and
// shift pairs give those quotients exactly over the components' ranges.
constexpr std::uint32_t Widen(std::uint32_t pixel) {
    const std::uint32_t r = (pixel >> 11) & 0x1Fu;
    const std::uint32_t g = (pixel >> 5) & 0x3Fu;
    const std::uint32_t b = pixel & 0x1Fu;
    const std::uint32_t green = (((g & 0x38u) * 4145u) >> 10) + (((g & 0x07u) * 4145u) >> 10);
    return (((r * 1053u) >> 7) << 16) | (green << 8) | ((b * 1053u) >> 7);
}

// The green split falls on the byte boundary, so a pixel widens to the sum of what its low byte
// and its high byte widen to; two small tables replace the arithmetic.
struct ByteParts {
    std::array<std::uint32_t, 256> low;
    std::array<std::uint32_t, 256> high;
};

constexpr ByteParts MakeByteParts() {
    ByteParts parts{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        parts.low[byte] = Widen(byte);
        parts.high[byte] = Widen(byte << 8);
    }
    return parts;
}

constexpr ByteParts kByteParts = MakeByteParts();

void WidenRow(const std::uint8_t* source, std::uint8_t* output, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t wide = kByteParts.low[source[std::size_t{x} * 2]] +
                                   kByteParts.high[source[std::size_t{x} * 2 + 1]];
        std::memcpy(output + std::size_t{x} * 4, &wide, 4);
    }
}

} // namespace

bool CopyFrameRows(const FrameRows& frame, void* target, std::int32_t targetPitch,
                   std::vector<std::uint8_t>* narrowRows) {
    const auto* source = static_cast<const std::uint8_t*>(frame.pixels);
    auto* output = static_cast<std::uint8_t*>(target);
    const std::size_t rowBytes = std::size_t{frame.width} * (frame.bitsPerPixel / 8);
    const bool widen = narrowRows != nullptr && frame.bitsPerPixel == 16;
    bool fresh = false;
    if (widen && narrowRows->size() != rowBytes * frame.height) {
        narrowRows->assign(rowBytes * frame.height, 0);
        fresh = true;
    }
    std::uint8_t* kept = widen ? narrowRows->data() : output;
    const std::size_t keptPitch = widen ? rowBytes : static_cast<std::size_t>(targetPitch);
    bool changed = false;
    for (std::uint32_t y = 0; y < frame.height; ++y) {
        // An unchanged row is only read.
        if (fresh || std::memcmp(kept, source, rowBytes) != 0) {
            std::memcpy(kept, source, rowBytes);
            if (widen) {
                WidenRow(source, output, frame.width);
            }
            changed = true;
        }
        source += frame.pitch;
        output += targetPitch;
        kept += keptPitch;
    }
    return changed;
}

bool CopyFrameRect(const FrameRows& frame, const RECT& rect, void* target, std::int32_t targetPitch,
                   std::vector<std::uint8_t>* narrowRows) {
    const std::size_t pixelBytes = frame.bitsPerPixel / 8;
    const std::size_t rowBytes = std::size_t{frame.width} * pixelBytes;
    const bool widen = narrowRows != nullptr && frame.bitsPerPixel == 16;
    if (widen && narrowRows->size() != rowBytes * frame.height) {
        return false;
    }
    const LONG left = std::max<LONG>(rect.left, 0);
    const LONG top = std::max<LONG>(rect.top, 0);
    const LONG right = std::min<LONG>(rect.right, static_cast<LONG>(frame.width));
    const LONG bottom = std::min<LONG>(rect.bottom, static_cast<LONG>(frame.height));
    if (left >= right || top >= bottom) {
        return true;
    }
    const auto count = static_cast<std::uint32_t>(right - left);
    for (LONG y = top; y < bottom; ++y) {
        const std::uint8_t* source = static_cast<const std::uint8_t*>(frame.pixels) +
                                     static_cast<std::ptrdiff_t>(frame.pitch) * y +
                                     static_cast<std::size_t>(left) * pixelBytes;
        std::uint8_t* output =
            static_cast<std::uint8_t*>(target) + static_cast<std::ptrdiff_t>(targetPitch) * y;
        if (widen) {
            // Widening costs more than comparing: a part of a row that did not change is only
            // read.
            std::uint8_t* kept = narrowRows->data() + rowBytes * static_cast<std::size_t>(y) +
                                 static_cast<std::size_t>(left) * 2;
            if (std::memcmp(kept, source, std::size_t{count} * 2) != 0) {
                std::memcpy(kept, source, std::size_t{count} * 2);
                WidenRow(source, output + static_cast<std::size_t>(left) * 4, count);
            }
        } else {
            std::memcpy(output + static_cast<std::size_t>(left) * pixelBytes, source,
                        std::size_t{count} * pixelBytes);
        }
    }
    return true;
}

void WidenRowToRgba(const std::uint8_t* source, std::uint8_t* rgba, std::size_t count) {
    // The arithmetic rather than the tables: without lookups the compiler vectorises the row,
    // which WebAssembly runs several times faster.
    for (std::size_t x = 0; x < count; ++x) {
        std::uint16_t pixel;
        std::memcpy(&pixel, source + x * 2, 2);
        const std::uint32_t canvas = CanvasPixel(Widen(pixel));
        std::memcpy(rgba + x * 4, &canvas, 4);
    }
}

void JoinRects(std::vector<RECT>& rects) {
    // Every join leaves one rectangle fewer, so this ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const RECT bounds = Bounds(rects[i], rects[j]);
                const std::uint64_t apart = RectArea(rects[i]) + RectArea(rects[j]);
                const std::uint64_t shared = RectArea(Intersection(rects[i], rects[j]));
                if (RectArea(bounds) <= apart - shared) {
                    rects[i] = bounds;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}
