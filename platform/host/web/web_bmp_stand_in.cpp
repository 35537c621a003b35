// Temporary .bmp decoder of the web host, standing in until the host-independent decoder lands:
// reads only uncompressed 24- and 32-bit pictures (those the art generator writes) and refuses
// every other kind.
#include "platform/host/picture_decoder.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoHeaderSize = 40;

// Assembles four bytes from position at into one value, least significant byte first; the caller
// must have checked that at + 3 lies inside bytes.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

std::optional<HostPicture> DecodeBmpPicture(std::span<const std::uint8_t> bytes,
                                            std::int32_t maxSide) {
    // Both headers must be present before any field is read, since each read below indexes bytes
    // directly.
    if (bytes.size() < kFileHeaderSize + kMinInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t pixelOffset = Read32(bytes, 10);
    const std::uint32_t infoSize = Read32(bytes, 14);
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto signedHeight = static_cast<std::int32_t>(Read32(bytes, 22));
    const std::uint16_t bitCount = Read16(bytes, 28);
    const std::uint32_t compression = Read32(bytes, 30);
    // Accepts only pictures stored without compression, at 24 or 32 bits per pixel.
    if (infoSize < kMinInfoHeaderSize || compression != 0 || (bitCount != 24 && bitCount != 32)) {
        return std::nullopt;
    }
    // INT32_MIN is turned away here because negating it below would overflow.
    if (signedHeight == INT32_MIN || width < 1 || width > maxSide) {
        return std::nullopt;
    }
    // A positive height stores the bottom row first in the file; a negative one stores the top row
    // first.
    const bool bottomUp = signedHeight > 0;
    const std::int32_t height = bottomUp ? signedHeight : -signedHeight;
    if (height < 1 || height > maxSide) {
        return std::nullopt;
    }
    // File rows are padded to whole 4-byte words, e.g. width 3 at 24 bits gives (72 + 31) / 32 * 4
    // = 12 bytes.
    const std::uint64_t rowBytes =
        (std::uint64_t{static_cast<std::uint32_t>(width)} * bitCount + 31) / 32 * 4;
    // Subtracting from the size instead of adding to the offset keeps this check from overflowing.
    if (pixelOffset > bytes.size() ||
        rowBytes * static_cast<std::uint64_t>(height) > bytes.size() - pixelOffset) {
        return std::nullopt;
    }
    const std::int32_t pitch = width * 4;
    auto* pixels = static_cast<std::uint8_t*>(
        std::malloc(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height)));
    if (pixels == nullptr) {
        return std::nullopt;
    }
    const std::size_t step = bitCount / 8;
    for (std::int32_t y = 0; y < height; ++y) {
        // Maps output row y to its row in the file, so a bottom-up file still comes out top row
        // first.
        const std::int32_t fileRow = bottomUp ? height - 1 - y : y;
        const std::uint8_t* source =
            bytes.data() + pixelOffset + rowBytes * static_cast<std::uint64_t>(fileRow);
        std::uint8_t* target =
            pixels + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = source + step * static_cast<std::size_t>(x);
            // Packs the first three bytes of each pixel, first byte lowest, and leaves the top
            // byte zero; a 32-bit pixel's fourth byte is dropped.
            const std::uint32_t value = std::uint32_t{pixel[0]} | std::uint32_t{pixel[1]} << 8 |
                                        std::uint32_t{pixel[2]} << 16;
            std::memcpy(target + std::size_t{4} * static_cast<std::size_t>(x), &value, 4);
        }
    }
    // The picture owns its pixels and hands them to std::free when it lets them go.
    return HostPicture{width, height, pitch, pixels, PictureOwner(pixels, &std::free)};
}
