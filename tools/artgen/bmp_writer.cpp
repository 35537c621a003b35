// Uncompressed 24-bit .bmp output.
#include "tools/artgen/bmp_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Values are written low byte first, as the format needs. For example, 24 becomes 0x18 0x00.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The value is split into two 16-bit halves, low half first. For example, 0x00012345 becomes 45 23
// 01 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

bool WriteBmp(const Image& image, const std::filesystem::path& path) {
    // A 14-byte file header followed by a 40-byte info header, so the pixels start at byte 54.
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    // Rows are rounded up to a multiple of 4 bytes. For example, width 5 gives 15 bytes, and (15 +
    // 3) / 4 * 4 = 16.
    const std::uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = rowSize * height;

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + dataSize);
    out.push_back('B');
    out.push_back('M');
    // The total file size is the headers plus the padded pixel rows.
    Put32(out, kHeaderSize + dataSize);
    Put32(out, 0);
    Put32(out, kHeaderSize);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    // Compression 0 is BI_RGB, with uncompressed pixels.
    Put32(out, 0);
    Put32(out, dataSize);
    // The horizontal and vertical resolution are given in pixels per metre.
    Put32(out, 2835);
    Put32(out, 2835);
    // The colours used and the important colours are both 0, because 24-bit images carry no
    // palette.
    Put32(out, 0);
    Put32(out, 0);
    // The rows go out from the last to the first. With a positive height this gives the bottom-up
    // order readers expect.
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb8 c = image.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        // Width 5 writes one zero byte here, filling bytes 15..15 up to rowSize 16.
        for (std::uint32_t pad = width * 3; pad < rowSize; ++pad) {
            out.push_back(0);
        }
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose runs first, so the file is closed even when the write fell short. Both the close and
    // the full write must succeed.
    return std::fclose(file) == 0 && written;
}
