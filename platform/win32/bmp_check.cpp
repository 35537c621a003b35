// Plausibility checks of .bmp file and info headers (little-endian fields at fixed offsets).
#include "platform/win32/bmp_check.h"

#include "platform/host/picture_decoder.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;

std::uint32_t Read16(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0] | at[1] << 8);
}

std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

} // namespace

bool BmpHeaderAcceptable(const std::uint8_t* data, std::size_t size, std::int64_t maxSide) {
    if (size < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    const std::uint64_t pixelOffset = Read32(data + 10);
    const std::uint32_t infoSize = Read32(data + 14);
    const std::uint8_t* info = data + kFileHeaderSize;
    if (infoSize < kCoreHeaderSize || infoSize > size - kFileHeaderSize) {
        return false;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    if (infoSize == kCoreHeaderSize) {
        width = Read16(info + 4);
        height = Read16(info + 6);
        bitCount = Read16(info + 10);
    } else {
        if (infoSize < 16) {
            return false;
        }
        width = static_cast<std::int32_t>(Read32(info + 4));
        height = static_cast<std::int32_t>(Read32(info + 8));
        bitCount = Read16(info + 14);
        if (infoSize >= 20) {
            compression = Read32(info + 16);
        }
    }
    if (height < 0) {
        height = -height;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        return false;
    }
    const bool knownCompression = compression == kRgb || (compression == kRle8 && bitCount == 8) ||
                                  (compression == kRle4 && bitCount == 4) ||
                                  (compression == kBitfields && (bitCount == 16 || bitCount == 32));
    if (!knownCompression) {
        return false;
    }
    const bool runLength = compression == kRle8 || compression == kRle4;
    const std::uint64_t pixelBytes = pixelOffset < size ? size - pixelOffset : 0;
    if (!PictureCostAcceptable(width, height, maxSide, runLength, pixelBytes)) {
        return false;
    }
    if (runLength) {
        return true;
    }
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bitCount;
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    const std::uint64_t lastRow = (rowBits + 7) / 8;
    return pixelOffset + stride * static_cast<std::uint64_t>(height - 1) + lastRow <= size;
}
