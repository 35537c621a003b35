// GDI stand-in: loading .bmp files of every depth, hostile headers, GetObjectA and StretchBlt.
#include "platform/host/picture_decoder.h"
#include "platform/pixels/pixel_format.h"
#include "platform/win32/bmp_check.h"
#include "platform/win32/gdi.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace {

using bmp_writer::Make;
using bmp_writer::Put32;

// Eight colours that Pattern cycles through; picture tests compare canvas pixels against these
// values after conversion.
constexpr std::uint32_t kColors[] = {0xFF00FF, 0x123456, 0xFFFFFF, 0x000000,
                                     0x80FF40, 0x0000FF, 0x00FF00, 0xFF0000};

// Colour index steps by 1 per column and 3 per row, so vertically neighbouring pixels differ:
// (0,0) gives kColors[0] = 0xFF00FF, (0,1) gives kColors[3] = 0x000000, and (2,1) gives kColors[5]
// = 0x0000FF.
std::uint32_t Pattern(int x, int y) {
    return kColors[(x + 3 * y) % 8];
}

// A destination picture with its own device context.
struct Canvas {
    // Members are initialised in declaration order, which this list relies on: pitch must exist
    // before bytes is sized, and bytes before its data pointer goes to CreateSurfaceDC. Each row
    // gets 4 spare bytes past its pixels, e.g. 5 wide at 32 bits gives pitch 24. The 0xEE fill
    // makes untouched 32-bit pixels read back 0xEEEEEEEE.
    Canvas(DWORD w, DWORD h, DWORD bpp)
        : width(w), bitsPerPixel(bpp), pitch(static_cast<LONG>(w * bpp / 8 + 4)),
          bytes(static_cast<std::size_t>(pitch) * h, 0xEE),
          dc(CreateSurfaceDC(bytes.data(), pitch, w, h, bpp)) {}
    // Copying is deleted so that only one Canvas ever calls DeleteDC on a given dc.
    ~Canvas() { DeleteDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The row start is y times pitch, not width times depth, so the spare bytes at each row end
    // are skipped. ReadPixel then decodes column x at the canvas depth.
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const {
        return ReadPixel(bytes.data() + y * static_cast<std::size_t>(pitch), x, bitsPerPixel);
    }

    // Do not reorder these fields: the constructor's initialisers depend on pitch being set before
    // bytes, and bytes before dc.
    DWORD width;
    DWORD bitsPerPixel;
    LONG pitch;
    // The surface context points into this vector's storage, so it must not be resized while dc is
    // alive.
    std::vector<std::uint8_t> bytes;
    HDC dc;
};

// Callers use the null result as the sign that the file was refused.
HBITMAP Load(const char* name) {
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

class GdiTest : public ::testing::Test {
  protected:
    // Each test gets its own TempFolder with this prefix for the test's lifetime.
    TempFolder folder{"plonka-"};
};

// For every depth, a 13 x 5 picture is loaded and copied into 32- and 16-bit canvases, and each
// pixel is checked after depth conversion.
TEST_F(GdiTest, LoadsEveryDepthAndCopiesWithConversion) {
    const std::vector<std::uint32_t> palette(std::begin(kColors), std::end(kColors));
    struct DepthCase {
        int bitCount;
        std::vector<std::uint32_t> palette;
    };
    // 1-bit pictures get a two-entry palette and 4- and 8-bit ones get all eight colours. 24 and
    // 32 bits have no palette, so pixels carry RGB directly.
    const DepthCase cases[] = {
        {1, {0xFF00FF, 0x123456}}, {4, palette}, {8, palette}, {24, {}}, {32, {}}};
    for (const DepthCase& c : cases) {
        const auto colors = static_cast<int>(c.palette.size());
        // With a palette, the stored value is an index wrapped to the palette size. For 1 bit at
        // (1,0): (1 + 0) % 8 = 1, then 1 % 2 = 1, giving 0x123456.
        auto pixel = [&](int x, int y) {
            const auto index = static_cast<std::uint32_t>((x + 3 * y) % 8);
            return colors == 0 ? Pattern(x, y) : index % static_cast<std::uint32_t>(colors);
        };
        auto expected = [&](int x, int y) {
            return colors == 0 ? Pattern(x, y) : c.palette[pixel(x, y)];
        };
        WriteFileBytes("pic.bmp", Make(13, 5, c.bitCount, pixel, c.palette));
        const HBITMAP bitmap = Load("pic.bmp");
        ASSERT_NE(bitmap, nullptr) << c.bitCount;
        BITMAP info{};
        ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, 13);
        EXPECT_EQ(info.bmHeight, 5);
        const HDC memory = CreateCompatibleDC(nullptr);
        // A fresh memory context has nothing selected, so the previous object returned here is
        // expected to be null.
        EXPECT_EQ(SelectObject(memory, bitmap), nullptr);
        for (const DWORD bpp : {DWORD{32}, DWORD{16}}) {
            Canvas canvas(13, 5, bpp);
            ASSERT_TRUE(StretchBlt(canvas.dc, 0, 0, 13, 5, memory, 0, 0, 13, 5, SRCCOPY));
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 13; ++x) {
                    ASSERT_EQ(
                        canvas.At(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)),
                        PixelFromRgb(expected(x, y), bpp))
                        << c.bitCount << " bits into " << bpp << " at " << x << ", " << y;
                }
            }
        }
        // The context is deleted before the bitmap it holds.
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
}

// Run-length pictures are bounded by their file: what an encoder writes loads, pixel for pixel
// (a uniform picture is the most compressed one can be), and a small file claiming a huge
// picture is refused before anything is allocated for it.
TEST_F(GdiTest, RunLengthPicturesAreBoundedByTheirFile) {
    const std::vector<std::uint32_t> palette(std::begin(kColors), std::end(kColors));
    struct RleCase {
        const char* name;
        int width;
        int height;
        std::function<std::uint32_t(int, int)> pixel;
    };
    // Three encoder inputs: the 8-colour pattern, one colour over 2000 x 300 for the longest runs,
    // and 100-pixel-wide stripes that make runs break inside rows.
    const RleCase cases[] = {
        {"pattern", 13, 5,
         [](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % 8); }},
        {"uniform, widest runs", 2000, 300, [](int, int) { return 3u; }},
        {"stripes", 600, 40, [](int x, int) { return static_cast<std::uint32_t>(x / 100 % 8); }},
    };
    for (const RleCase& c : cases) {
        WriteFileBytes("rle.bmp", bmp_writer::MakeRle8(c.width, c.height, c.pixel, palette));
        const HBITMAP bitmap = Load("rle.bmp");
        ASSERT_NE(bitmap, nullptr) << c.name;
        const HDC memory = CreateCompatibleDC(nullptr);
        SelectObject(memory, bitmap);
        Canvas canvas(static_cast<DWORD>(c.width), static_cast<DWORD>(c.height), 32);
        ASSERT_TRUE(StretchBlt(canvas.dc, 0, 0, c.width, c.height, memory, 0, 0, c.width, c.height,
                               SRCCOPY));
        // Only every 7th row and 3rd column is checked to keep the large cases quick. The uniform
        // case still checks 667 x 43 points.
        for (int y = 0; y < c.height; y += 7) {
            for (int x = 0; x < c.width; x += 3) {
                ASSERT_EQ(canvas.At(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)),
                          PixelFromRgb(palette[c.pixel(x, y)], 32))
                    << c.name << " at " << x << ", " << y;
            }
        }
        DeleteDC(memory);
        DeleteObject(bitmap);
    }

    // 1 KB of runs claiming 8192 x 8192 pixels: 64 Mi pixels where 1 KB describes at most 256 Ki
    // (and sides past the limit).
    std::vector<std::uint8_t> huge = bmp_writer::MakeRle8(
        1, 1, [](int, int) { return 1u; }, palette);
    // Keeping only the 14-byte file header, the 40-byte info header and the palette (8 x 4 bytes)
    // leaves 86 bytes and drops the 1 x 1 picture's runs.
    huge.resize(14 + 40 + palette.size() * 4);
    // Offsets 18 and 22 are the info header's width and height fields.
    Put32(huge, 18, 8192);
    Put32(huge, 22, 8192);
    // Each (255, 1) pair is one run of 255 pixels. Growing from 86 to 1022 bytes adds 468 pairs,
    // which is 119,340 pixels, far short of 8192 x 8192.
    while (huge.size() < 1022) {
        huge.insert(huge.end(), {255, 1});
    }
    // The (0, 1) escape ends the picture, bringing the file to exactly 1024 bytes.
    huge.insert(huge.end(), {0, 1});
    for (const std::uint32_t compression : {1u, 2u}) {
        // Offset 28 is the bit count and offset 30 the compression. RLE8 is paired with 8 bits and
        // RLE4 with 4, so only the size claim is wrong.
        huge[28] = compression == 1 ? 8 : 4;
        Put32(huge, 30, compression);
        WriteFileBytes("huge.bmp", huge);
        EXPECT_EQ(Load("huge.bmp"), nullptr) << "RLE" << (compression == 1 ? 8 : 4);
    }
}

// What a picture may cost, the same for both readers of .bmp headers (the header check that
// runs first in LoadImageA, and the decoder): just inside and just outside each bound, and
// run-length data claiming far more than it can describe.
TEST_F(GdiTest, BothReadersBoundWhatAPictureMayCost) {
    struct CostCase {
        const char* name;
        int width;
        int height;
        std::uint32_t compression; // 0 none (1 bit per pixel), 1 RLE8
        std::size_t dataBytes;     // for RLE8: row ends, then the end of picture
        bool acceptable;
    };
    // kSide x kRowsAtMost is the largest full-width picture within the pixel limit, so one more
    // row crosses it.
    constexpr auto kSide = static_cast<int>(kMaxPictureSide);
    constexpr auto kRowsAtMost = static_cast<int>(kMaxPicturePixels / kMaxPictureSide);
    // The run cases place the run-data bound at 256 pixels per data byte: 16 bytes cover 64 x 64 =
    // 4096 pixels exactly, while 64 x 65 needs more.
    const CostCase cases[] = {
        {"the game's largest picture", 1024, 768, 0, 0, true},
        {"widest", kSide, 1, 0, 0, true},
        {"too wide", kSide + 1, 1, 0, 0, false},
        {"highest", 1, kSide, 0, 0, true},
        {"too high", 1, kSide + 1, 0, 0, false},
        {"the most pixels", kSide, kRowsAtMost, 0, 0, true},
        {"one row more", kSide, kRowsAtMost + 1, 0, 0, false},
        {"runs at the bound", 64, 64, 1, 16, true},
        {"runs one row past the bound", 64, 65, 1, 16, false},
        {"the most pixels in runs", kSide, kRowsAtMost, 1, kMaxPicturePixels / 256, true},
        {"2 bytes of runs claiming 2048 x 2048", 2048, 2048, 1, 2, false},
        {"1 MiB of runs claiming 16384 x 16384", 16384, 16384, 1, 1 << 20, false},
    };
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared cost rule is checked directly first. The file built below then checks the
        // same verdict through the header check, the decoder and LoadImageA.
        const bool runs = c.compression != 0;
        EXPECT_EQ(PictureCostAcceptable(c.width, c.height, kMaxBitmapSide, runs, c.dataBytes),
                  c.acceptable);
        std::vector<std::uint8_t> file;
        if (runs) {
            // Zero pairs are row-end escapes, and setting the last byte to 1 makes the final pair
            // the end-of-picture escape. With 2 bytes the whole data is just (0, 1).
            std::vector<std::uint8_t> codes(c.dataBytes, 0);
            codes.back() = 1;
            bmp_writer::Format format;
            format.compression = 1;
            file = bmp_writer::MakeFile(c.width, c.height, 8, format, palette, codes);
        } else {
            // Uncompressed cases use a 1-bit checkerboard so the file size grows with the picture.
            file = Make(
                c.width, c.height, 1, [](int x, int y) { return (x ^ y) & 1u; }, palette);
        }
        // The three readers must agree on every case, and agree with PictureCostAcceptable.
        EXPECT_EQ(BmpHeaderAcceptable(file.data(), file.size(), kMaxBitmapSide), c.acceptable);
        EXPECT_EQ(DecodeBmpPicture(file, kMaxBitmapSide).has_value(), c.acceptable);
        WriteFileBytes("cost.bmp", file);
        const HBITMAP bitmap = Load("cost.bmp");
        EXPECT_EQ(bitmap != nullptr, c.acceptable);
        DeleteObject(bitmap);
    }
}

// The one header reader decides for both the check before a load and the decoder: the bit counts
// each compression decodes (2-bit pictures, run-length data at any indexed bit count) and the
// info-header sizes, each judged the same by the check, the decoder and LoadImageA.
TEST_F(GdiTest, BothReadersJudgeEveryHeaderAlike) {
    struct HeaderCase {
        const char* name;
        int bitCount;
        std::uint32_t infoSize;
        std::uint32_t compression; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields (565 at 16 bits)
        bool acceptable;
    };
    // Indexed depths may carry either run-length compression. Compression with 16 or 24 bits is
    // refused, as are info headers under 40 bytes other than the 12-byte core header. Bit fields
    // are accepted only with a 40-byte header.
    const HeaderCase cases[] = {
        {"2 bits, uncompressed", 2, 40, 0, true},
        {"1 bit in a core header", 1, 12, 0, true},
        {"RLE8 at 8 bits", 8, 40, 1, true},
        {"RLE8 at 4 bits", 4, 40, 1, true},
        {"RLE8 at 1 bit", 1, 40, 1, true},
        {"RLE4 at 4 bits", 4, 40, 2, true},
        {"RLE4 at 8 bits", 8, 40, 2, true},
        {"RLE4 at 2 bits", 2, 40, 2, true},
        {"RLE8 at 24 bits", 24, 40, 1, false},
        {"RLE4 at 16 bits", 16, 40, 2, false},
        {"a 16-byte info header", 8, 16, 0, false},
        {"a 20-byte info header", 8, 20, 0, false},
        {"a 39-byte info header", 8, 39, 0, false},
        {"bit fields at 16 bits", 16, 40, 3, true},
        {"bit fields in an OS/2 2.x header", 16, 64, 3, false},
    };
    constexpr int kWidth = 4;
    constexpr int kHeight = 2;
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        bmp_writer::Format format;
        format.infoSize = c.infoSize;
        format.compression = c.compression;
        // A 5-6-5 mask set for red, green and blue at 16 bits.
        if (c.compression == 3) {
            format.masks = {0xF800, 0x07E0, 0x001F};
        }
        // Runs of four pixels of index 1 (both nibbles at RLE4), a row end, end of picture.
        const bool runs = c.compression == 1 || c.compression == 2;
        // 0x11 puts index 1 in both nibbles, so RLE4 draws the same four pixels as RLE8's index 1.
        const std::uint8_t run = c.compression == 2 ? 0x11 : 0x01;
        // Two rows of a 4-pixel run, each followed by the row-end escape (0, 0), then (0, 1) to
        // end the picture. Uncompressed cases pack a checkerboard at the case's depth instead.
        const std::vector<std::uint8_t> data =
            runs ? std::vector<std::uint8_t>{kWidth, run, 0, 0, kWidth, run, 0, 1}
                 : bmp_writer::PackRows(kWidth, kHeight, c.bitCount, false,
                                        [](int x, int y) { return (x ^ y) & 1u; });
        // Only depths up to 8 bits get the two-colour palette.
        const std::vector<std::uint8_t> file =
            bmp_writer::MakeFile(kWidth, kHeight, c.bitCount, format,
                                 c.bitCount <= 8 ? palette : std::vector<std::uint32_t>{}, data);
        EXPECT_EQ(BmpHeaderAcceptable(file.data(), file.size(), kMaxBitmapSide), c.acceptable);
        EXPECT_EQ(DecodeBmpPicture(file, kMaxBitmapSide).has_value(), c.acceptable);
        WriteFileBytes("header.bmp", file);
        const HBITMAP bitmap = Load("header.bmp");
        EXPECT_EQ(bitmap != nullptr, c.acceptable);
        DeleteObject(bitmap);
    }
}

// Any side the software surfaces accept loads.
TEST_F(GdiTest, PicturesUpToTheSideLimitLoad) {
    // One row at the full side limit, then one column, each as 24-bit data.
    for (const auto& [width, height] :
         {std::pair{kMaxBitmapSide, 1}, std::pair{1, kMaxBitmapSide}}) {
        WriteFileBytes("long.bmp",
                       Make(width, height, 24, [](int x, int y) { return Pattern(x, y); }));
        const HBITMAP bitmap = Load("long.bmp");
        ASSERT_NE(bitmap, nullptr) << width << " x " << height;
        BITMAP info{};
        ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, width);
        EXPECT_EQ(info.bmHeight, height);
        DeleteObject(bitmap);
    }
}

TEST_F(GdiTest, TopDownFilesAndBackslashPathsLoad) {
    std::filesystem::create_directory("gfx");
    std::vector<std::uint8_t> bytes = Make(2, 2, 24, [](int x, int y) { return Pattern(x, y); });
    // A negative height marks the stored rows as top to bottom. Make's rows were written for a
    // bottom-up file, so after the flip its row 1 is read first and becomes the top row.
    Put32(bytes, 22, static_cast<std::uint32_t>(-2)); // rows stored top to bottom
    WriteFileBytes("gfx/top.bmp", bytes);
    // The backslash separator must resolve to the gfx folder created above.
    const HBITMAP bitmap = Load("gfx\\top.bmp");
    ASSERT_NE(bitmap, nullptr);
    const HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    Canvas canvas(2, 2, 32);
    ASSERT_TRUE(StretchBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, 2, 2, SRCCOPY));
    // Rows 0 and 1 of Pattern differ (0xFF00FF and 0x000000), so an ignored flip would fail these
    // checks.
    EXPECT_EQ(canvas.At(0, 0), Pattern(0, 1));
    EXPECT_EQ(canvas.At(0, 1), Pattern(0, 0));
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, DamagedOrHostileFilesFailCleanly) {
    const std::vector<std::uint8_t> good =
        Make(4, 4, 24, [](int x, int y) { return Pattern(x, y); });
    struct HostileCase {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each case damages one header field of a valid 4 x 4, 24-bit file. The offsets are: 10
    // pixel-data offset, 14 info-header size, 18 width, 22 height, 28 bit count and 30
    // compression.
    const HostileCase cases[] = {
        {"huge width", [](auto& b) { Put32(b, 18, 100000); }},
        {"huge height", [](auto& b) { Put32(b, 22, 0x7FFFFFFF); }},
        {"most negative height", [](auto& b) { Put32(b, 22, 0x80000000u); }},
        {"just over the side limit", [](auto& b) { Put32(b, 18, kMaxBitmapSide + 1); }},
        {"zero width", [](auto& b) { Put32(b, 18, 0); }},
        {"negative width", [](auto& b) { Put32(b, 18, static_cast<std::uint32_t>(-4)); }},
        {"large claim in a small file",
         [](auto& b) {
             // Width and height are each within the side limit, but the file holds only 4 x 4
             // pixels of data.
             Put32(b, 18, kMaxBitmapSide);
             Put32(b, 22, kMaxBitmapSide);
         }},
        {"truncated pixels", [](auto& b) { b.resize(b.size() - 5); }},
        {"truncated header", [](auto& b) { b.resize(20); }},
        {"pixel offset past the end", [](auto& b) { Put32(b, 10, 0xFFFFFF00u); }},
        {"wrong signature", [](auto& b) { b[0] = 'X'; }},
        {"info size larger than file", [](auto& b) { Put32(b, 14, 0x10000); }},
        {"info size too small", [](auto& b) { Put32(b, 14, 8); }},
        {"odd bit count", [](auto& b) { b[28] = 7; }},
        {"unknown compression", [](auto& b) { Put32(b, 30, 77); }},
        {"rle with huge size",
         [](auto& b) {
             // Valid RLE8 fields paired with a width of 60000.
             b[28] = 8;
             Put32(b, 30, 1);
             Put32(b, 18, 60000);
         }},
        {"empty file", [](auto& b) { b.clear(); }},
    };
    for (const HostileCase& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        WriteFileBytes("bad.bmp", bytes);
        // The call passes no LR_CREATEDIBSECTION, so refusal must not depend on that flag.
        const HANDLE bitmap = LoadImageA(nullptr, "bad.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        EXPECT_EQ(bitmap, nullptr) << c.name;
        // A wrongly accepted case still fails its expectation, and its bitmap is released here.
        if (bitmap != nullptr) {
            DeleteObject(static_cast<HGDIOBJ>(bitmap));
        }
    }
    WriteFileBytes("good.bmp", good);
    // A missing file is refused.
    EXPECT_EQ(LoadImageA(nullptr, "missing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    // A name without LR_LOADFROMFILE is refused even though the file exists.
    EXPECT_EQ(LoadImageA(nullptr, "good.bmp", IMAGE_BITMAP, 0, 0, 0), nullptr);
    // Type 1 is IMAGE_ICON, which is not a bitmap.
    EXPECT_EQ(LoadImageA(nullptr, "good.bmp", 1, 0, 0, LR_LOADFROMFILE), nullptr);
    // A requested size other than the file's own, here 8 x 0, is refused, while asking for exactly
    // 4 x 4 below loads.
    EXPECT_EQ(LoadImageA(nullptr, "good.bmp", IMAGE_BITMAP, 8, 0, LR_LOADFROMFILE), nullptr);
    // A null name is refused.
    EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    const HANDLE same = LoadImageA(nullptr, "good.bmp", IMAGE_BITMAP, 4, 4, LR_LOADFROMFILE);
    EXPECT_NE(same, nullptr);
    DeleteObject(static_cast<HGDIOBJ>(same));
}

TEST_F(GdiTest, StretchBltClipsToBothPicturesAndRefusesScaling) {
    WriteFileBytes("pic.bmp", Make(4, 4, 24, [](int x, int y) { return Pattern(x, y); }));
    const HBITMAP bitmap = Load("pic.bmp");
    const HDC memory = CreateCompatibleDC(nullptr);
    const HDC empty = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    // The canvas is 5 x 3 at 32 bits, smaller than the 4 x 4 source in height.
    Canvas canvas(5, 3, 32);
    // Drawn at (-1, 1) with source (0, 0): source column 1 lands on column 0, the last source
    // row falls below the canvas.
    ASSERT_TRUE(StretchBlt(canvas.dc, -1, 1, 4, 4, memory, 0, 0, 4, 4, SRCCOPY));
    // After clipping, only canvas columns 0 to 2 and rows 1 to 2 are drawn, each from source (x +
    // 1, y - 1). For example, canvas (0, 1) holds Pattern(1, 0) = 0x123456. Every other pixel
    // keeps the 0xEE fill.
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 5; ++x) {
            const bool drawn = y >= 1 && x < 3;
            EXPECT_EQ(canvas.At(x, y),
                      drawn ? Pattern(static_cast<int>(x) + 1, static_cast<int>(y) - 1)
                            : 0xEEEEEEEEu)
                << x << ", " << y;
        }
    }
    // A source area reaching outside the bitmap copies only its inside part.
    ASSERT_TRUE(StretchBlt(canvas.dc, 0, 0, 3, 3, memory, 2, 2, 3, 3, SRCCOPY));
    // The source from (2, 2) is clipped to its 2 x 2 inside, so canvas (1, 1) takes source (3, 3).
    EXPECT_EQ(canvas.At(1, 1), Pattern(3, 3));
    // An area wholly outside the canvas, or wholly outside the source, still succeeds and draws
    // nothing.
    EXPECT_TRUE(StretchBlt(canvas.dc, 100, 100, 2, 2, memory, 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(StretchBlt(canvas.dc, 0, 0, 2, 2, memory, -5, 0, 2, 2, SRCCOPY));

    // Unequal source and destination sizes mean scaling, which is refused.
    EXPECT_FALSE(StretchBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, 4, 4, SRCCOPY));
    // Negative sizes, which would mirror the copy, are refused.
    EXPECT_FALSE(StretchBlt(canvas.dc, 0, 0, -2, 2, memory, 0, 0, -2, 2, SRCCOPY));
    // 0x00EE0086 is SRCPAINT; any raster operation other than SRCCOPY is refused.
    EXPECT_FALSE(StretchBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, 2, 2, 0x00EE0086));
    // A context with no bitmap selected cannot be a source.
    EXPECT_FALSE(StretchBlt(canvas.dc, 0, 0, 2, 2, empty, 0, 0, 2, 2, SRCCOPY));
    // A pointer that is not a context handle is refused.
    EXPECT_FALSE(
        StretchBlt(canvas.dc, 0, 0, 2, 2, reinterpret_cast<HDC>(&canvas), 0, 0, 2, 2, SRCCOPY));
    DeleteDC(empty);
    DeleteDC(memory);
    DeleteObject(bitmap);
    // Once deleted, the memory context handle is no longer accepted as a source.
    EXPECT_FALSE(StretchBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, 2, 2, SRCCOPY));
}

TEST_F(GdiTest, ObjectsOutliveDeletionWhileSelectedAndStaleHandlesAreRefused) {
    WriteFileBytes("pic.bmp", Make(3, 2, 24, [](int x, int y) { return Pattern(x, y); }));
    const HBITMAP bitmap = Load("pic.bmp");
    // With no buffer, GetObjectA reports the full BITMAP size.
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    BITMAP partial{};
    // 12 bytes cover bmType, bmWidth and bmHeight. bmWidthBytes is not written and keeps its zero.
    EXPECT_EQ(GetObjectA(bitmap, 12, &partial), 12);
    EXPECT_EQ(partial.bmWidth, 3);
    EXPECT_EQ(partial.bmHeight, 2);
    EXPECT_EQ(partial.bmWidthBytes, 0);

    const HDC memory = CreateCompatibleDC(nullptr);
    const HDC other = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    // The bitmap is already selected into memory, so selecting it into a second context fails.
    EXPECT_EQ(SelectObject(other, bitmap), nullptr) << "a bitmap is selected into one context";
    // Deleting a selected bitmap succeeds, but the bitmap stays usable through memory until that
    // context goes.
    EXPECT_TRUE(DeleteObject(bitmap));
    Canvas canvas(3, 2, 32);
    EXPECT_TRUE(StretchBlt(canvas.dc, 0, 0, 3, 2, memory, 0, 0, 3, 2, SRCCOPY));
    EXPECT_EQ(canvas.At(2, 1), Pattern(2, 1));
    // Deleting the context releases the bitmap for good, so its handle is stale afterwards.
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(GetObjectA(bitmap, sizeof partial, &partial), 0);
    // Deleting the same bitmap or context a second time is refused.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteDC(memory));
    // The other context never held the bitmap and deletes normally.
    EXPECT_TRUE(DeleteDC(other));
    // Asking for a 24-bit surface gives no context, although a 16-byte pitch would hold 3 pixels
    // of 3 bytes.
    EXPECT_EQ(CreateSurfaceDC(canvas.bytes.data(), canvas.pitch, 3, 2, 24), nullptr);
}

} // namespace
