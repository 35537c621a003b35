// Canvas presenter: damaged rectangles widened and converted to RGBA, put with putImageData.
#include "platform/host/web/web_presenter.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/host/presenter.h"
#include "platform/pixels/frame_copy.h"

namespace {

// clang-format off
// Puts the rectangle (x, y, w, h) of the RGBA picture of width x height at rgba on the canvas,
// which takes the picture's size first. The ImageData over the module's memory is made again
// when the memory has grown (its buffer is then another).
EM_JS(void, PutCanvasPixels, (const std::uint8_t* rgba, int width, int height, int x, int y,
                              int w, int h), {
    const canvas = document.getElementById('canvas');
    if (!canvas) {
        return;
    }
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    let cache = Module.plonkaImage;
    if (!cache || cache.buffer !== HEAPU8.buffer || cache.pointer !== rgba ||
        cache.image.width !== width || cache.image.height !== height) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        cache = {buffer: HEAPU8.buffer, pointer: rgba, image: new ImageData(bytes, width, height),
                 context: canvas.getContext('2d', {alpha: false})};
        Module.plonkaImage = cache;
    }
    cache.context.putImageData(cache.image, 0, 0, x, y, w, h);
});
// clang-format on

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
        shown_.assign(bytes, 0);
        rgba_.assign(bytes, 0);
        narrowRows_.clear();
        putWhole_ = true;
    }
    const FrameRows frame{pixels, pitch, width, height, bitsPerPixel};
    std::vector<std::uint8_t>* narrow = bitsPerPixel == 16 ? &narrowRows_ : nullptr;
    const auto targetPitch = static_cast<std::int32_t>(width * 4);
    const RECT all{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    if (putWhole_ || damage.whole) {
        const bool changed = CopyFrameRows(frame, shown_.data(), targetPitch, narrow);
        if (changed || putWhole_) {
            Put(all);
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
        if (!CopyFrameRect(frame, clipped, shown_.data(), targetPitch, narrow)) {
            // The widening copy has no earlier frame to compare with: the whole frame goes.
            CopyFrameRows(frame, shown_.data(), targetPitch, narrow);
            Put(all);
            return;
        }
        Put(clipped);
    }
}

void WebPresenter::Put(const RECT& rect) {
    const std::size_t rowBytes = std::size_t{width_} * 4;
    const auto left = static_cast<std::size_t>(rect.left) * 4;
    const auto count = static_cast<std::size_t>(rect.right - rect.left);
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const std::size_t row = rowBytes * static_cast<std::size_t>(y) + left;
        const std::uint8_t* from = shown_.data() + row;
        std::uint8_t* to = rgba_.data() + row;
        for (std::size_t x = 0; x < count; ++x, from += 4, to += 4) {
            // X8R8G8B8 lies in memory as blue, green, red, unused; a pixel at a time, so the
            // compiler vectorises the row.
            std::uint32_t pixel;
            std::memcpy(&pixel, from, 4);
            pixel = 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) |
                    ((pixel & 0xFFu) << 16);
            std::memcpy(to, &pixel, 4);
        }
    }
    PutCanvasPixels(rgba_.data(), static_cast<int>(width_), static_cast<int>(height_), rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
