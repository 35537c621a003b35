// .bmp files decoded by SDL's BMP loader and converted to X8R8G8B8.
#include "platform/host/picture_decoder.h"

#include <SDL.h>

#include <climits>

namespace {

// Deleter that lets each early return below free the surface it holds.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

std::optional<HostPicture> DecodeBmpPicture(std::span<const std::uint8_t> bytes,
                                            std::int32_t maxSide) {
    // SDL_RWFromConstMem takes its size as an int, so larger inputs are refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    // The 1 makes SDL_LoadBMP_RW close the stream itself, whether or not decoding succeeds.
    const SurfacePtr decoded(SDL_LoadBMP_RW(stream, 1));
    if (!decoded || decoded->w < 1 || decoded->h < 1 || decoded->w > maxSide ||
        decoded->h > maxSide) {
        return std::nullopt;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
    // The picture hands out the pixel pointer directly, so surfaces that need locking before their
    // pixels are read are refused.
    if (!converted || SDL_MUSTLOCK(converted.get())) {
        return std::nullopt;
    }
    // The picture is used where SDL decoded it; the surface goes with the picture.
    SDL_Surface* surface = converted.release();
    // The pitch is SDL's row stride, which may exceed four bytes times the width.
    return HostPicture{surface->w, surface->h, surface->pitch,
                       static_cast<std::uint8_t*>(surface->pixels),
                       PictureOwner(surface, [](void* owned) {
                           SDL_FreeSurface(static_cast<SDL_Surface*>(owned));
                       })};
}
