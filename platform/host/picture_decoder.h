// How pictures are read on every host: the one .bmp decoder, into X8R8G8B8 pixels.
#pragma once

#include <array>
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

// What the headers of a .bmp file say, read alike by the decoder and by the check that runs before
// a picture is loaded.
struct BmpHeader {
    std::int64_t width;
    std::int64_t height; // rows, whichever way up
    bool topDown;
    std::uint32_t bitCount;
    std::uint32_t compression; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint64_t pixelOffset;
    std::uint64_t paletteOffset;
    std::uint32_t paletteEntrySize;     // 3 in the core header, 4 otherwise
    std::uint32_t colorsUsed;           // 0: as many as the bit count allows
    std::array<std::uint32_t, 3> masks; // red, green, blue at 16 and 32 bits

    bool RunLength() const { return compression == 1 || compression == 2; }
};

// The headers of a whole .bmp file: the "BM" signature, a 12-byte core header or an info header
// of 40 bytes or more, wholly in the file, and a bit count its compression decodes: 1, 2, 4 or 8
// bits indexed, uncompressed or run-length (RLE8 and RLE4 alike, the data read into palette indices
// whatever the indexed bit count says); 16, 24 or 32 bits uncompressed; bit fields at 16 and 32
// bits, their masks in the file (none in an OS/2 2.x header, whose compression 3 is something
// else). Nothing otherwise. The masks themselves and the palette are the decoder's to judge.
std::optional<BmpHeader> ReadBmpHeader(std::span<const std::uint8_t> bytes);

// Whether the picture the header describes may be decoded from a file of fileSize bytes: its
// cost is acceptable (PictureCostAcceptable, run-length data counted from the pixel offset to
// the end) and an uncompressed picture finds every row in the file (the last may lack its
// padding).
bool BmpPictureFits(const BmpHeader& header, std::uint64_t fileSize, std::int64_t maxSide);

// The picture a whole .bmp file holds; nothing when its headers cannot be read (ReadBmpHeader),
// when it does not fit (BmpPictureFits, checked before anything is allocated), when it cannot be
// decoded, or when its pixels cannot be kept.
std::optional<HostPicture> DecodeBmpPicture(std::span<const std::uint8_t> bytes,
                                            std::int32_t maxSide);
