// Builds .bmp files for tests.
#include "tests/support/bmp_writer.h"

namespace bmp_writer {

namespace {

// Writes the low 16 bits of value as two little-endian bytes, low byte first; the casts drop any
// higher bits.
void Push16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Writes the lower half and then the upper half, so the value ends up as four little-endian bytes.
void Push32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Push16(bytes, value & 0xFFFF);
    Push16(bytes, value >> 16);
}

} // namespace

std::vector<std::uint8_t> Make(int width, int height, int bitCount,
                               const std::function<std::uint32_t(int x, int y)>& pixel,
                               const std::vector<std::uint32_t>& palette) {
    // Each row takes the row's bits rounded up to a whole number of 32-bit words, counted in
    // bytes. For example, a row 3 pixels wide at 4 bits is 12 bits, so (12 + 31) / 32 * 4 gives 4
    // bytes; at 24 bits it is 72 bits, which gives 12 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width * bitCount) + 31) / 32 * 4;
    const auto paletteBytes = static_cast<std::uint32_t>(palette.size() * 4);
    // Pixel data starts after the 14-byte file header, the 40-byte info header and four bytes for
    // each palette entry.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(offset + imageBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    // The file size counts headers, palette and the padded rows, which is exactly what reserve set
    // aside.
    Push32(bytes, offset + imageBytes);
    Push32(bytes, 0);
    Push32(bytes, offset);
    Push32(bytes, 40);
    Push32(bytes, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom row first, which the loop below follows.
    Push32(bytes, static_cast<std::uint32_t>(height));
    Push16(bytes, 1);
    Push16(bytes, static_cast<std::uint32_t>(bitCount));
    Push32(bytes, 0); // uncompressed
    Push32(bytes, imageBytes);
    // These are the horizontal and vertical resolution fields, in pixels per metre.
    Push32(bytes, 2835);
    Push32(bytes, 2835);
    // Colours used equals the palette length; the zero after it counts every colour as important.
    Push32(bytes, static_cast<std::uint32_t>(palette.size()));
    Push32(bytes, 0);
    for (const std::uint32_t entry : palette) {
        // Little-endian storage of 0x00RRGGBB gives the bytes blue, green, red and then 0, and the
        // mask forces that fourth byte to zero.
        Push32(bytes, entry & 0xFFFFFF); // blue, green, red, reserved
    }
    for (int y = height - 1; y >= 0; --y) {
        // Each row starts zeroed, so its padding bytes are zero and the OR packing below starts
        // from clear bits.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixel(x, y);
            // At 24 and 32 bits a pixel takes bitCount / 8 bytes; only blue, green and red are
            // written, so a 32-bit pixel's fourth byte stays zero.
            if (bitCount >= 24) {
                const std::size_t at = static_cast<std::size_t>(x) * (bitCount / 8);
                row[at] = static_cast<std::uint8_t>(value);
                row[at + 1] = static_cast<std::uint8_t>(value >> 8);
                row[at + 2] = static_cast<std::uint8_t>(value >> 16);
            } else {
                // Pixels below 8 bits fill each byte from its most significant bits. For example,
                // at 4 bits, x = 2 gives bit 8 and shift 4, the high nibble of byte 1, and x = 3
                // gives shift 0, the low nibble. An index wider than bitCount bits would spill
                // into its neighbour's bits.
                const int bit = x * bitCount;
                const int shift = 8 - bitCount - bit % 8;
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(value << shift);
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::vector<std::uint8_t> MakeRle8(int width, int height,
                                   const std::function<std::uint32_t(int x, int y)>& pixel,
                                   const std::vector<std::uint32_t>& palette) {
    // The uncompressed 8-bit file supplies the headers and palette, then the resize drops its
    // pixel rows.
    std::vector<std::uint8_t> bytes = Make(width, height, 8, pixel, palette);
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size() * 4);
    bytes.resize(offset);
    for (int y = height - 1; y >= 0; --y) {
        // x advances by whole runs, and each run is written as a count byte followed by an index
        // byte.
        for (int x = 0; x < width;) {
            // pixel() is called again for positions already read, so it has to give the same value
            // each time.
            const std::uint32_t index = pixel(x, y);
            int run = 1;
            // A run stops at 255 because the count must fit in one byte, and it never crosses the
            // row end. For example, the row 5 5 5 7 becomes 3,5 and then 1,7.
            while (run < 255 && x + run < width && pixel(x + run, y) == index) {
                ++run;
            }
            bytes.push_back(static_cast<std::uint8_t>(run));
            bytes.push_back(static_cast<std::uint8_t>(index));
            x += run;
        }
        // An escape is a zero count followed by a code byte. The top row (y == 0) is emitted last,
        // so it carries end of picture.
        bytes.push_back(0);
        bytes.push_back(y == 0 ? 1 : 0); // end of picture after the top row, else end of row
    }
    // Once the encoded length is known, the size fields are patched: file size at byte 2, then
    // compression at byte 30 and image size at byte 34, both inside the info header that starts at
    // 14.
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 30, 1); // RLE8
    Put32(bytes, 34, static_cast<std::uint32_t>(bytes.size()) - offset);
    return bytes;
}

std::vector<std::uint8_t> MakeFile(int width, int height, int bitCount, const Format& format,
                                   const std::vector<std::uint32_t>& palette,
                                   const std::vector<std::uint8_t>& pixelData) {
    // A 12-byte header holds 16-bit width and height and has no compression, size or colour
    // fields.
    const bool core = format.infoSize == 12;
    std::vector<std::uint8_t> bytes{'B', 'M'};
    // Both zeros are placeholders that are overwritten with Put32 once the palette and the pixels
    // have been appended.
    Push32(bytes, 0); // file size, set below
    Push32(bytes, 0);
    Push32(bytes, 0); // pixel offset, set below
    Push32(bytes, format.infoSize);
    if (core) {
        Push16(bytes, static_cast<std::uint32_t>(width));
        Push16(bytes, static_cast<std::uint32_t>(height));
        Push16(bytes, 1);
        Push16(bytes, static_cast<std::uint32_t>(bitCount));
    } else {
        Push32(bytes, static_cast<std::uint32_t>(width));
        // A negative height converts to its two's-complement bits. For example, height 2 top-down
        // stores 0xFFFFFFFE.
        Push32(bytes, static_cast<std::uint32_t>(format.topDown ? -height : height));
        Push16(bytes, 1);
        Push16(bytes, static_cast<std::uint32_t>(bitCount));
        Push32(bytes, format.compression);
        // The image size field is simply pixelData's length, whatever those bytes contain.
        Push32(bytes, static_cast<std::uint32_t>(pixelData.size()));
        Push32(bytes, 2835);
        Push32(bytes, 2835);
        Push32(bytes, format.colorsUsed);
        Push32(bytes, 0);
        // The masks follow the first 40 header bytes. With infoSize 40 they come after the header,
        // and the pixel offset computed below still counts them.
        for (const std::uint32_t mask : format.masks) {
            Push32(bytes, mask);
        }
    }
    // A longer header is padded with zeros up to infoSize, and nothing is cut when masks pushed it
    // past that. For example, infoSize 108 with three masks gives 66 bytes, padded to 122.
    if (bytes.size() < 14 + std::size_t{format.infoSize}) {
        bytes.resize(14 + std::size_t{format.infoSize}, 0);
    }
    // Core-header entries take 3 bytes (blue, green, red), while other headers add a zero fourth
    // byte.
    for (const std::uint32_t entry : palette) {
        bytes.push_back(static_cast<std::uint8_t>(entry));
        bytes.push_back(static_cast<std::uint8_t>(entry >> 8));
        bytes.push_back(static_cast<std::uint8_t>(entry >> 16));
        if (!core) {
            bytes.push_back(0);
        }
    }
    // The pixel offset is everything written so far: headers, any masks past the header, and the
    // palette.
    Put32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), pixelData.begin(), pixelData.end());
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

std::vector<std::uint8_t> PackRows(int width, int height, int bitCount, bool topDown,
                                   const std::function<std::uint32_t(int x, int y)>& pixel) {
    // The stride rounds each row up to a multiple of four bytes, as Make does, with the product
    // computed in size_t.
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    std::vector<std::uint8_t> bytes;
    for (int row = 0; row < height; ++row) {
        // Output row 0 is the top row when topDown is set; otherwise it is the bottom row, height
        // - 1.
        const int y = topDown ? row : height - 1 - row;
        std::vector<std::uint8_t> packed(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixel(x, y);
            if (bitCount >= 8) {
                // Pixels of 8 bits or more are written as bitCount / 8 little-endian bytes. For
                // example, 0x7C00 at 16 bits becomes 00 7C.
                for (int byte = 0; byte < bitCount / 8; ++byte) {
                    packed[static_cast<std::size_t>(x * (bitCount / 8) + byte)] =
                        static_cast<std::uint8_t>(value >> (8 * byte));
                }
            } else {
                const int bit = x * bitCount;
                packed[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(value << (8 - bitCount - bit % 8));
            }
        }
        bytes.insert(bytes.end(), packed.begin(), packed.end());
    }
    return bytes;
}

// The bytes are overwritten in place, never appended, so offset + 4 must not exceed bytes.size().
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace bmp_writer
