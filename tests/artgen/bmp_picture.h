// Reads .bmp files back through SDL for inspection by the tests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Pixel&) const = default;
};

inline constexpr Pixel kKey{255, 0, 255};

// 5-6-5 packing that keeps the top bits of each component, as a 16-bit display does.
inline constexpr std::uint16_t Packed565(Pixel p) {
    return static_cast<std::uint16_t>(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
}

class BmpPicture {
  public:
    // Loads the file; Loaded() tells whether that worked.
    explicit BmpPicture(const std::filesystem::path& file);

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return Loaded() ? surface_->w : 0; }
    int Height() const { return Loaded() ? surface_->h : 0; }
    // Pixel (x, y); x and y must lie inside the picture.
    Pixel At(int x, int y) const;

  private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, &SDL_FreeSurface};
};
