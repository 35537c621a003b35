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

// What a picture may cost, checked by every reader of .bmp headers before anything is allocated
// for the pixels. The game's largest pictures are its 1024 x 768 backdrops and its widest the
// 1155 x 36 font sheet; sides of up to 4096 and up to 4 Mi pixels (16 MiB decoded, five times a
// backdrop) leave clear room above them.
inline constexpr std::int64_t kMaxPictureSide = 4096;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4} << 20;

// Run-length-encoded pixels (RLE8, RLE4) may claim at most this many pixels per byte of pixel
// data (the bytes from the pixel offset to the end of the file). An encoded run is two bytes and
// gives at most 255 pixels, and every row ends in a two-byte escape, so any picture written with
// runs and row ends (as painting programs and encoders do) stays below 128 pixels per byte; 256
// leaves twice that. Only pictures that leave most pixels to delta jumps or an early end of
// picture exceed it, and those are refused: otherwise a file of a few bytes could demand a
// picture of megabytes.
inline constexpr std::uint64_t kRleMaxPixelsPerByte = 256;

// Whether a picture of width x height (rows, whichever way up) may be decoded: each side 1..
// maxSide and at most kMaxPictureSide, at most kMaxPicturePixels in all and, for run-length
// data, at most kRleMaxPixelsPerByte pixels per byte of its dataBytes.
bool PictureCostAcceptable(std::int64_t width, std::int64_t height, std::int64_t maxSide,
                           bool runLength, std::uint64_t dataBytes);

// The picture a whole .bmp file holds; nothing when it cannot be decoded, when its cost is not
// acceptable (PictureCostAcceptable, checked before anything is allocated), or when its pixels
// cannot be kept.
std::optional<HostPicture> DecodeBmpPicture(std::span<const std::uint8_t> bytes,
                                            std::int32_t maxSide);
