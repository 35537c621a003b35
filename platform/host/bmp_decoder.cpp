// .bmp files decoded into X8R8G8B8 pixels by our own code, the same on every host.
#include "platform/host/picture_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;    // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderSize = 40;    // Windows 3.x; V2 to V5 only add fields after it
constexpr std::uint32_t kOs2InfoHeaderSize = 64; // OS/2 2.x: its compression 3 is not bit fields
// Bit-field masks follow the 40-byte header: after it, or as the V2+ header's own fields there.
constexpr std::uint64_t kMaskOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint32_t kPaletteSize = 256;

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;

// The whole file, with little-endian reads; callers check with Has before they read.
class FileBytes {
  public:
    explicit FileBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const { return bytes_.size(); }
    bool Has(std::uint64_t at, std::uint64_t count) const {
        return at <= Size() && count <= Size() - at;
    }
    const std::uint8_t* At(std::uint64_t at) const { return bytes_.data() + at; }
    std::uint32_t U8(std::uint64_t at) const { return bytes_[static_cast<std::size_t>(at)]; }
    std::uint32_t U16(std::uint64_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::uint64_t at) const { return U16(at) | U16(at + 2) << 16; }

  private:
    std::span<const std::uint8_t> bytes_;
};

// One colour component of a 16- or 32-bit pixel: its bits, widened to 0..255 as v * 255 / max
// rounded down (exact for 8-bit components, SDL's widening for 5- and 6-bit ones).
class Channel {
  public:
    // The component a mask selects; nothing unless the mask is one run of bits inside the pixel.
    static std::optional<Channel> Of(std::uint32_t mask, std::uint32_t bitCount) {
        if (mask == 0 || (bitCount < 32 && mask >> bitCount != 0)) {
            return std::nullopt;
        }
        const int shift = std::countr_zero(mask);
        const std::uint32_t max = mask >> shift;
        if ((max & (max + 1)) != 0) {
            return std::nullopt;
        }
        return Channel(mask, shift, max);
    }

    std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        if (max_ < widened_.size()) {
            return widened_[value];
        }
        return static_cast<std::uint32_t>(std::uint64_t{value} * 255 / max_);
    }

  private:
    Channel(std::uint32_t mask, int shift, std::uint32_t max)
        : mask_(mask), shift_(shift), max_(max) {
        if (max_ < widened_.size()) {
            for (std::uint32_t value = 0; value <= max_; ++value) {
                widened_[value] = static_cast<std::uint8_t>(value * 255 / max_);
            }
        }
    }

    std::uint32_t mask_;
    int shift_;
    std::uint32_t max_;
    std::array<std::uint8_t, 256> widened_{}; // for components of up to 8 bits
};

// The headers and, for 16 and 32 bits, the colour components their masks select.
struct Header : BmpHeader {
    std::optional<std::array<Channel, 3>> channels; // red, green, blue
};

// The components three masks select; nothing when one is not a run of bits or two overlap.
std::optional<std::array<Channel, 3>> ChannelsOf(std::uint32_t red, std::uint32_t green,
                                                 std::uint32_t blue, std::uint32_t bitCount) {
    const std::optional<Channel> r = Channel::Of(red, bitCount);
    const std::optional<Channel> g = Channel::Of(green, bitCount);
    const std::optional<Channel> b = Channel::Of(blue, bitCount);
    if (!r || !g || !b || (red & green) != 0 || (red & blue) != 0 || (green & blue) != 0) {
        return std::nullopt;
    }
    return std::array<Channel, 3>{*r, *g, *b};
}

bool IsIndexed(std::uint32_t bitCount) {
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8;
}

// Which bit counts each compression decodes. Run-length data is read into palette indices
// whatever the indexed bit count says, as SDL does; bit fields only for 16 and 32 bits.
bool CompressionFits(std::uint32_t compression, std::uint32_t bitCount) {
    switch (compression) {
    case kRgb:
        return IsIndexed(bitCount) || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case kRle8:
    case kRle4:
        return IsIndexed(bitCount);
    case kBitfields:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes) {
    const std::optional<BmpHeader> read = ReadBmpHeader(bytes);
    if (!read) {
        return std::nullopt;
    }
    Header header{*read, std::nullopt};
    if (header.bitCount == 16 || header.bitCount == 32) {
        header.channels =
            ChannelsOf(header.masks[0], header.masks[1], header.masks[2], header.bitCount);
        if (!header.channels) {
            return std::nullopt;
        }
    }
    return header;
}

// The colours of an indexed picture. Entries the file does not reach are white (as SDL leaves
// them); indices at or past count lie outside the palette: uncompressed pictures holding one are
// refused, run-length pixels get black.
struct Palette {
    std::array<std::uint32_t, kPaletteSize> colors{};
    std::uint32_t count;
};

Palette ReadPalette(const FileBytes& file, const Header& header) {
    Palette palette;
    palette.count = header.colorsUsed == 0 || header.colorsUsed > kPaletteSize ? kPaletteSize
                                                                               : header.colorsUsed;
    for (std::uint32_t index = 0; index < palette.count; ++index) {
        const std::uint64_t entry =
            header.paletteOffset + std::uint64_t{index} * header.paletteEntrySize;
        std::uint32_t color = 0;
        for (std::uint32_t byte = 0; byte < 3; ++byte) {
            const std::uint32_t value = file.Has(entry + byte, 1) ? file.U8(entry + byte) : 0xFF;
            color |= value << (8 * byte); // blue, green, red
        }
        palette.colors[index] = color;
    }
    return palette;
}

// The pixels being written, one 32-bit word each, rows top to bottom without padding.
struct Canvas {
    std::uint32_t* pixels;
    std::int64_t width;
    std::int64_t height;

    std::uint32_t* Row(std::int64_t y) const { return pixels + y * width; }
};

// One row of palette indices; false when one lies outside the palette (SDL refuses those).
bool DecodeIndexedRow(const std::uint8_t* in, std::uint32_t* out, std::int64_t width,
                      std::uint32_t bitCount, const Palette& palette) {
    const std::uint32_t perByte = 8 / bitCount;
    const std::uint32_t mask = (1u << bitCount) - 1;
    for (std::int64_t x = 0; x < width; ++x) {
        const auto slot = static_cast<std::uint32_t>(x % perByte);
        const std::uint32_t index =
            bitCount == 8 ? in[x] : in[x / perByte] >> (8 - bitCount * (slot + 1)) & mask;
        if (index >= palette.count) {
            return false;
        }
        out[x] = palette.colors[index];
    }
    return true;
}

void Decode24Row(const std::uint8_t* in, std::uint32_t* out, std::int64_t width) {
    for (std::int64_t x = 0; x < width; ++x, in += 3) {
        out[x] = std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
    }
}

void DecodeMaskedRow(const std::uint8_t* in, std::uint32_t* out, std::int64_t width,
                     std::uint32_t bitCount, const std::array<Channel, 3>& channels) {
    const std::uint32_t bytes = bitCount / 8;
    for (std::int64_t x = 0; x < width; ++x, in += bytes) {
        std::uint32_t pixel = in[0] | std::uint32_t{in[1]} << 8;
        if (bytes == 4) {
            pixel |= std::uint32_t{in[2]} << 16 | std::uint32_t{in[3]} << 24;
        }
        out[x] = channels[0](pixel) << 16 | channels[1](pixel) << 8 | channels[2](pixel);
    }
}

// Bytes from one uncompressed row to the next: its pixels padded to four bytes.
std::uint64_t RowStride(const BmpHeader& header) {
    return (static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
}

// Uncompressed rows, which BmpPictureFits has found in the file.
bool DecodeRows(const FileBytes& file, const Header& header, const Canvas& canvas) {
    const std::uint64_t stride = RowStride(header);
    Palette palette{};
    if (IsIndexed(header.bitCount)) {
        palette = ReadPalette(file, header);
    }
    for (std::int64_t row = 0; row < canvas.height; ++row) {
        const std::uint8_t* in =
            file.At(header.pixelOffset + static_cast<std::uint64_t>(row) * stride);
        const std::int64_t y = header.topDown ? row : canvas.height - 1 - row;
        std::uint32_t* out = canvas.Row(y);
        if (IsIndexed(header.bitCount)) {
            if (!DecodeIndexedRow(in, out, canvas.width, header.bitCount, palette)) {
                return false;
            }
        } else if (header.bitCount == 24) {
            Decode24Row(in, out, canvas.width);
        } else {
            DecodeMaskedRow(in, out, canvas.width, header.bitCount, *header.channels);
        }
    }
    return true;
}

// Run-length data (RLE8, RLE4), drawn bottom up whichever way the header says (as SDL does).
// Pixels never drawn keep palette colour 0; those past the right edge of their row or above the
// top are dropped. The data must end with the end-of-picture escape: without it the picture is
// refused, however many rows were drawn.
class RunDecoder {
  public:
    RunDecoder(const Canvas& canvas, const Palette& palette)
        : canvas_(canvas), palette_(palette), y_(canvas.height - 1) {}

    // Draws count pixels whose indices take turns between first and second.
    void Run(std::int64_t count, std::uint32_t first, std::uint32_t second) {
        const std::int64_t visible = Visible(count);
        std::uint32_t* out = visible > 0 ? canvas_.Row(y_) + x_ : nullptr;
        for (std::int64_t i = 0; i < visible; ++i) {
            out[i] = palette_.colors[i % 2 == 0 ? first : second];
        }
        x_ += count;
    }

    // Draws count pixels whose indices are read from in, one per byte or two per byte.
    void Literal(std::int64_t count, const std::uint8_t* in, bool nibbles) {
        const std::int64_t visible = Visible(count);
        std::uint32_t* out = visible > 0 ? canvas_.Row(y_) + x_ : nullptr;
        for (std::int64_t i = 0; i < visible; ++i) {
            const std::uint32_t index =
                nibbles ? (i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 0x0F) : in[i];
            out[i] = palette_.colors[index];
        }
        x_ += count;
    }

    void EndOfLine() {
        x_ = 0;
        --y_;
    }

    void Move(std::int64_t right, std::int64_t up) {
        x_ += right;
        y_ -= up;
    }

  private:
    std::int64_t Visible(std::int64_t count) const {
        if (y_ < 0 || x_ >= canvas_.width) {
            return 0;
        }
        return std::min(count, canvas_.width - x_);
    }

    const Canvas& canvas_;
    const Palette& palette_;
    std::int64_t x_ = 0;
    std::int64_t y_;
};

bool DecodeRuns(const FileBytes& file, const Header& header, const Canvas& canvas) {
    const Palette palette = ReadPalette(file, header);
    std::fill(canvas.pixels, canvas.pixels + canvas.width * canvas.height, palette.colors[0]);
    const bool nibbles = header.compression == kRle4;
    RunDecoder decoder(canvas, palette);
    std::uint64_t at = header.pixelOffset;
    while (file.Has(at, 2)) {
        const std::uint32_t count = file.U8(at);
        const std::uint32_t value = file.U8(at + 1);
        at += 2;
        if (count != 0) {
            decoder.Run(count, nibbles ? value >> 4 : value, nibbles ? value & 0x0F : value);
        } else if (value == 0) {
            decoder.EndOfLine();
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!file.Has(at, 2)) {
                return false;
            }
            decoder.Move(file.U8(at), file.U8(at + 1));
            at += 2;
        } else {
            // Literal pixels, padded to an even number of bytes.
            const std::uint64_t bytes = nibbles ? (value + 1) / 2 : value;
            if (!file.Has(at, bytes + bytes % 2)) {
                return false;
            }
            decoder.Literal(value, file.At(at), nibbles);
            at += bytes + bytes % 2;
        }
    }
    return false;
}

void FreePixels(void* pixels) {
    delete[] static_cast<std::uint32_t*>(pixels);
}

} // namespace

std::optional<BmpHeader> ReadBmpHeader(std::span<const std::uint8_t> bytes) {
    const FileBytes file(bytes);
    if (!file.Has(0, kFileHeaderSize + 4) || file.U8(0) != 'B' || file.U8(1) != 'M') {
        return std::nullopt;
    }
    BmpHeader header{};
    header.pixelOffset = file.U32(10);
    const std::uint32_t infoSize = file.U32(kFileHeaderSize);
    const std::uint64_t info = kFileHeaderSize;
    header.paletteOffset = info + infoSize;
    // The whole info header lies in the file, whatever of it is read.
    if (!file.Has(info, infoSize)) {
        return std::nullopt;
    }
    if (infoSize == kCoreHeaderSize) {
        header.width = file.U16(info + 4);
        header.height = file.U16(info + 6);
        header.bitCount = file.U16(info + 10);
        header.compression = kRgb;
        header.paletteEntrySize = 3;
    } else if (infoSize >= kInfoHeaderSize) {
        header.width = static_cast<std::int32_t>(file.U32(info + 4));
        header.height = static_cast<std::int32_t>(file.U32(info + 8));
        header.bitCount = file.U16(info + 14);
        header.compression = file.U32(info + 16);
        header.colorsUsed = file.U32(info + 32);
        header.paletteEntrySize = 4;
    } else {
        return std::nullopt;
    }
    header.topDown = header.height < 0;
    header.height = header.topDown ? -header.height : header.height;
    if (!CompressionFits(header.compression, header.bitCount)) {
        return std::nullopt;
    }
    if (header.compression == kBitfields) {
        if (infoSize == kOs2InfoHeaderSize || !file.Has(kMaskOffset, 12)) {
            return std::nullopt;
        }
        header.masks = {file.U32(kMaskOffset), file.U32(kMaskOffset + 4),
                        file.U32(kMaskOffset + 8)};
    } else if (header.bitCount == 16) {
        header.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (header.bitCount == 32) {
        header.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    return header;
}

bool BmpPictureFits(const BmpHeader& header, std::uint64_t fileSize, std::int64_t maxSide) {
    const std::uint64_t dataBytes =
        header.pixelOffset < fileSize ? fileSize - header.pixelOffset : 0;
    if (!PictureCostAcceptable(header.width, header.height, maxSide, header.RunLength(),
                               dataBytes)) {
        return false;
    }
    if (header.RunLength()) {
        return true;
    }
    const std::uint64_t lastRow =
        (static_cast<std::uint64_t>(header.width) * header.bitCount + 7) / 8;
    return header.pixelOffset <= fileSize &&
           RowStride(header) * static_cast<std::uint64_t>(header.height - 1) + lastRow <=
               fileSize - header.pixelOffset;
}

bool PictureCostAcceptable(std::int64_t width, std::int64_t height, std::int64_t maxSide,
                           bool runLength, std::uint64_t dataBytes) {
    const std::int64_t side = std::min(maxSide, kMaxPictureSide);
    if (width < 1 || height < 1 || width > side || height > side ||
        width * height > kMaxPicturePixels) {
        return false;
    }
    return !runLength || static_cast<std::uint64_t>(width * height) <=
                             std::min(dataBytes, std::uint64_t{UINT32_MAX}) * kRleMaxPixelsPerByte;
}

std::optional<HostPicture> DecodeBmpPicture(std::span<const std::uint8_t> bytes,
                                            std::int32_t maxSide) {
    const FileBytes file(bytes);
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header || !BmpPictureFits(*header, file.Size(), maxSide)) {
        return std::nullopt;
    }
    const auto count = static_cast<std::uint64_t>(header->width * header->height);
    PictureOwner owner(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(count)],
                       FreePixels);
    if (!owner) {
        return std::nullopt;
    }
    const Canvas canvas{static_cast<std::uint32_t*>(owner.get()), header->width, header->height};
    if (!(header->RunLength() ? DecodeRuns(file, *header, canvas)
                              : DecodeRows(file, *header, canvas))) {
        return std::nullopt;
    }
    return HostPicture{static_cast<std::int32_t>(header->width),
                       static_cast<std::int32_t>(header->height),
                       static_cast<std::int32_t>(header->width * 4),
                       static_cast<std::uint8_t*>(owner.get()), std::move(owner)};
}
