// Canvas presenter: damaged rectangles joined, converted to RGBA (5-6-5 widened straight into
// it), their changed rows put with putImageData.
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

// Converts count X8R8G8B8 pixels to the canvas's; returns whether any pixel differs from what to
// held. A pixel at a time, so the compiler vectorises the row.
bool ConvertRow(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    std::uint32_t differs = 0;
    for (std::size_t x = 0; x < count; ++x, from += 4, to += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, from, 4);
        pixel = CanvasPixel(pixel);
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
    if (width != width_ || height != height_ || bitsPerPixel != bits_) {
        width_ = width;
        height_ = height;
        bits_ = bitsPerPixel;
        rgba_.assign(std::size_t{width} * height * 4, 0);
        narrowRows_.assign(bitsPerPixel == 16 ? std::size_t{width} * height * 2 : 0, 0);
        putWhole_ = true;
    }
    const RECT all{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    if (putWhole_ || damage.whole) {
        Show(pixels, pitch, all, putWhole_);
        putWhole_ = false;
        return;
    }
    rects_.clear();
    for (const RECT& rect : damage.rects) {
        const RECT clipped{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
                           std::min<LONG>(rect.right, all.right),
                           std::min<LONG>(rect.bottom, all.bottom)};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
            rects_.push_back(clipped);
        }
    }
    JoinRects(rects_);
    for (const RECT& rect : rects_) {
        Show(pixels, pitch, rect, false);
    }
}

void WebPresenter::Show(const void* pixels, std::int32_t pitch, const RECT& rect, bool fresh) {
    const auto left = static_cast<std::size_t>(rect.left);
    const auto count = static_cast<std::size_t>(rect.right - rect.left);
    const std::size_t rgbaPitch = std::size_t{width_} * 4;
    LONG top = rect.bottom;
    LONG bottom = rect.top;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const auto* source =
            static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(pitch) * y;
        std::uint8_t* rgba = rgba_.data() + rgbaPitch * static_cast<std::size_t>(y) + left * 4;
        bool changed = false;
        if (bits_ == 32) {
            changed = ConvertRow(source + left * 4, rgba, count);
        } else {
            // Widening costs more than comparing: a row that did not change is only read.
            std::uint8_t* kept = narrowRows_.data() +
                                 std::size_t{width_} * 2 * static_cast<std::size_t>(y) + left * 2;
            changed = fresh || std::memcmp(kept, source + left * 2, count * 2) != 0;
            if (changed) {
                std::memcpy(kept, source + left * 2, count * 2);
                WidenRowToRgba(source + left * 2, rgba, count);
            }
        }
        if (changed) {
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (fresh) {
        Put(rect);
    } else if (top < bottom) {
        Put(RECT{rect.left, top, rect.right, bottom});
    }
}

void WebPresenter::Put(const RECT& rect) {
    PutCanvasPixels(rgba_.data(), static_cast<int>(width_), static_cast<int>(height_), rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
