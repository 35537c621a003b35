// SDL-backed .bmp reading for the tests.
#include "tests/artgen/bmp_picture.h"

#include <cstring>

BmpPicture::BmpPicture(const std::filesystem::path& file) {
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (loaded == nullptr) {
        return;
    }
    // Converting to RGB888 gives each pixel four bytes, with red, green and blue in bits 16-23,
    // 8-15 and 0-7, which is the layout At reads; if the conversion fails, surface_ stays null and
    // Loaded() is false.
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0));
    SDL_FreeSurface(loaded);
}

Pixel BmpPicture::At(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::uint32_t v = 0;
    std::memcpy(&v, row + x * 4, sizeof v);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}
