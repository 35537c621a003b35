// Finding the opaque runs of a keyed picture and copying sub-rectangles run by run.
#include "platform/key_spans.h"

#include "platform/pixel_format.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Calls visit(start, end) for every maximal run of opaque pixels of one row.
template <typename Visit>
void ForEachRun(const std::uint8_t* row, std::uint32_t width, DWORD bitsPerPixel,
                std::uint32_t colorBits, KeyRange key, Visit visit) {
    std::uint32_t x = 0;
    while (x < width) {
        auto opaque = [&](std::uint32_t at) {
            const std::uint32_t value = ReadPixel(row, at, bitsPerPixel) & colorBits;
            return value < key.low || value > key.high;
        };
        while (x < width && !opaque(x)) {
            ++x;
        }
        const std::uint32_t start = x;
        while (x < width && opaque(x)) {
            ++x;
        }
        if (x > start) {
            visit(start, x);
        }
    }
}

} // namespace

bool KeySpans::Build(const std::uint8_t* pixels, std::ptrdiff_t pitch, std::uint32_t width,
                     std::uint32_t height, DWORD bitsPerPixel, KeyRange key) {
    valid_ = false;
    if (width > 0xFFFF) {
        return false;
    }
    const std::uint32_t colorBits = ColorBits(bitsPerPixel);
    std::size_t count = 0;
    std::uint64_t opaquePixels = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        ForEachRun(pixels + y * pitch, width, bitsPerPixel, colorBits, key,
                   [&](std::uint32_t start, std::uint32_t end) {
                       ++count;
                       opaquePixels += end - start;
                   });
    }
    rowFirst_.reset(new (std::nothrow) std::uint32_t[std::size_t{height} + 1]);
    runs_.reset(new (std::nothrow) Run[std::max<std::size_t>(count, 1)]);
    if (!rowFirst_ || !runs_ || count > 0xFFFFFFFFu) {
        rowFirst_.reset();
        runs_.reset();
        return false;
    }
    std::uint32_t next = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        rowFirst_[y] = next;
        ForEachRun(pixels + y * pitch, width, bitsPerPixel, colorBits, key,
                   [&](std::uint32_t start, std::uint32_t end) {
                       runs_[next++] = {static_cast<std::uint16_t>(start),
                                        static_cast<std::uint16_t>(end)};
                   });
    }
    rowFirst_[height] = next;
    height_ = height;
    meanRunLength_ = count == 0 ? 0 : static_cast<std::uint32_t>(opaquePixels / count);
    valid_ = true;
    return true;
}

void KeySpans::Copy(const BlitRows& rows, std::uint32_t x, std::uint32_t y) const {
    const std::size_t bytesPerPixel = rows.bitsPerPixel / 8;
    const std::uint32_t right = x + rows.width;
    for (std::uint32_t row = 0; row < rows.height && y + row < height_; ++row) {
        const Run* first = runs_.get() + rowFirst_[y + row];
        const Run* last = runs_.get() + rowFirst_[y + row + 1];
        // The first run that ends right of x.
        const Run* run = std::upper_bound(
            first, last, x, [](std::uint32_t at, const Run& r) { return at < r.end; });
        const std::uint8_t* src = rows.src + row * rows.srcPitch;
        std::uint8_t* dst = rows.dst + row * rows.dstPitch;
        for (; run != last && run->start < right; ++run) {
            const std::uint32_t from = std::max<std::uint32_t>(run->start, x) - x;
            const std::uint32_t to = std::min<std::uint32_t>(run->end, right) - x;
            std::memcpy(dst + from * bytesPerPixel, src + from * bytesPerPixel,
                        (to - from) * bytesPerPixel);
        }
    }
}
