// Canvas presenter: damaged rectangles converted to RGBA (5-6-5 widened first), put with
// putImageData.
#include "platform/host/web/web_presenter.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/host/presenter.h"
#include "platform/pixels/frame_copy.h"

namespace {

// clang-format off
// Puts the rectangle (x, y, w, h) of the RGBA picture of width x height at rgba on the canvas,
// which takes the picture's size first. The canvas, its context and the ImageData over the
// module's memory are looked up once, and again only when the picture moved or changed its size
// or the memory has grown (its buffer is then another).
EM_JS(void, PutCanvasPixels, (const std::uint8_t* rgba, int width, int height, int x, int y,
                              int w, int h), {
    let cache = Module.plonkaImage;
    if (!cache || cache.buffer !== HEAPU8.buffer || cache.pointer !== rgba ||
        cache.image.width !== width || cache.image.height !== height) {
        const canvas = document.getElementById('canvas');
        if (!canvas) {
            return;
        }
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        cache = {buffer: HEAPU8.buffer, pointer: rgba, image: new ImageData(bytes, width, height),
                 context: canvas.getContext('2d', {alpha: false})};
        Module.plonkaImage = cache;
    }
    cache.context.putImageData(cache.image, 0, 0, x, y, w, h);
});
// clang-format on

} // namespace

namespace {

// X8R8G8B8 lies in memory as blue, green, red, unused; the canvas takes red, green, blue, alpha.
// Returns whether any pixel differs from what to held. A pixel at a time, so the compiler
// vectorises the row.
bool ConvertRow(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    std::uint32_t differs = 0;
    for (std::size_t x = 0; x < count; ++x, from += 4, to += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, from, 4);
        pixel =
            0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
        std::uint32_t held;
        std::memcpy(&held, to, 4);
        differs |= held ^ pixel;
        std::memcpy(to, &pixel, 4);
    }
    return differs != 0;
}

} // namespace

void WebPresenter::Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                           std::uint32_t height, std::uint32_t bitsPerPixel,
                           const FrameDamage& damage) {
    if (!IsDrawableFrame(pixels, pitch, width, height, bitsPerPixel)) {
        return;
    }
    const std::size_t bytes = std::size_t{width} * height * 4;
    if (width != width_ || height != height_ || bitsPerPixel != bits_) {
        width_ = width;
        height_ = height;
        bits_ = bitsPerPixel;
        // A 32-bit frame is converted straight from its own rows; only a 16-bit one is widened
        // into the desktop's pixels first.
        shown_.assign(bitsPerPixel == 16 ? bytes : 0, 0);
        rgba_.assign(bytes, 0);
        narrowRows_.clear();
        putWhole_ = true;
    }
    const RECT all{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    const FrameRows frame{pixels, pitch, width, height, bitsPerPixel};
    const bool wide = bitsPerPixel == 32;
    const std::int32_t sourcePitch = wide ? pitch : static_cast<std::int32_t>(width * 4);
    const auto* source = static_cast<const std::uint8_t*>(wide ? pixels : shown_.data());
    const auto targetPitch = static_cast<std::int32_t>(width * 4);
    if (putWhole_ || damage.whole) {
        if (!wide && !CopyFrameRows(frame, shown_.data(), targetPitch, &narrowRows_) &&
            !putWhole_) {
            return;
        }
        // Only the rows that differ from the canvas's go to it.
        LONG top = all.bottom;
        LONG bottom = 0;
        for (LONG y = 0; y < all.bottom; ++y) {
            if (ConvertRow(source + static_cast<std::ptrdiff_t>(sourcePitch) * y,
                           rgba_.data() + static_cast<std::size_t>(targetPitch) * y, width)) {
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        if (putWhole_) {
            Put(all);
        } else if (top < bottom) {
            Put(RECT{0, top, all.right, bottom});
        }
        putWhole_ = false;
        return;
    }
    for (const RECT& rect : damage.rects) {
        const RECT clipped{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
                           std::min<LONG>(rect.right, all.right),
                           std::min<LONG>(rect.bottom, all.bottom)};
        if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
            continue;
        }
        if (!wide && !CopyFrameRect(frame, clipped, shown_.data(), targetPitch, &narrowRows_)) {
            // The widening copy has no earlier frame to compare with: the whole frame goes.
            CopyFrameRows(frame, shown_.data(), targetPitch, &narrowRows_);
            for (LONG y = 0; y < all.bottom; ++y) {
                ConvertRow(source + static_cast<std::ptrdiff_t>(sourcePitch) * y,
                           rgba_.data() + static_cast<std::size_t>(targetPitch) * y, width);
            }
            Put(all);
            return;
        }
        const auto left = static_cast<std::size_t>(clipped.left) * 4;
        const auto count = static_cast<std::size_t>(clipped.right - clipped.left);
        for (LONG y = clipped.top; y < clipped.bottom; ++y) {
            ConvertRow(source + static_cast<std::ptrdiff_t>(sourcePitch) * y + left,
                       rgba_.data() + static_cast<std::size_t>(targetPitch) * y + left, count);
        }
        Put(clipped);
    }
}

void WebPresenter::Put(const RECT& rect) {
    PutCanvasPixels(rgba_.data(), static_cast<int>(width_), static_cast<int>(height_), rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
