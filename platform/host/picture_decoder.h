// How pictures are read on every host: the one .bmp decoder, into X8R8G8B8 pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// Whatever the decoder keeps the pixels in, freed with the picture.
using PictureOwner = std::unique_ptr<void, void (*)(void*)>;

// A decoded picture, rows top to bottom, 32 bits per pixel X8R8G8B8.
struct HostPicture {
    std::int32_t width;
    std::int32_t height;
    std::int32_t pitch;   // bytes from one row to the next
    std::uint8_t* pixels; // the first pixel, valid while owner lives
    PictureOwner owner{nullptr, nullptr};
};

// The picture a whole .bmp file holds; nothing when it cannot be decoded, when it is empty or
// wider or higher than maxSide (checked before any conversion), or when its pixels cannot be kept.
std::optional<HostPicture> DecodeBmpPicture(std::span<const std::uint8_t> bytes,
                                            std::int32_t maxSide);
