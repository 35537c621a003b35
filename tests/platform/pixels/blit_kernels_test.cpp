// The fast keyed copies (scalar, SSE2, opaque runs) against the per-pixel reference copy.
#include "platform/pixels/key_spans.h"
#include "platform/pixels/pixel_format.h"
#include "platform/pixels/soft_blit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// A picture with padded rows, filled so that about 40 % of pixels carry a key colour.
struct Picture {
    std::uint32_t width;
    std::uint32_t height;
    DWORD bitsPerPixel;
    std::ptrdiff_t pitch;
    std::vector<std::uint8_t> bytes;

    // The pitch adds 12 bytes of padding to every row. For example, 10 pixels at 16 bits give a
    // pitch of 10 * 2 + 12 = 32. The byte vector is value-initialised, so both pixels and padding
    // start at zero until FillRandom writes the pixels.
    Picture(std::uint32_t w, std::uint32_t h, DWORD bpp)
        : width(w), height(h), bitsPerPixel(bpp), pitch(w * (bpp / 8) + 12),
          bytes(static_cast<std::size_t>(pitch) * h) {}

    std::uint8_t* At(std::uint32_t x, std::uint32_t y) {
        // Gives the byte address of pixel (x, y), counting whole rows by pitch so that the padding
        // is stepped over.
        return bytes.data() + y * pitch + x * (bitsPerPixel / 8);
    }
};

void FillRandom(Picture& picture, std::mt19937& random, KeyRange key) {
    std::uniform_int_distribution<std::uint32_t> any;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            std::uint32_t value = any(random);
            // Runs of key pixels, the two key ends, and random (possibly keyed) values; the top
            // byte of 32-bit pixels is random too and must not matter. Every fourth row is
            // random throughout, for long opaque runs.
            const std::uint32_t kind = (x / 5 + y) % 5;
            if (y % 4 != 3 && (kind == 0 || kind == 1)) {
                value = (value & 0xFF000000u) | (kind == 0 ? key.low : key.high);
            }
            // Writes pixel x relative to the row start, so WritePixel does the per-depth offset
            // and store. Padding bytes are never touched.
            WritePixel(picture.At(0, y), x, picture.bitsPerPixel, value);
        }
    }
}

BlitRows RowsBetween(Picture& src, std::uint32_t sx, std::uint32_t sy, Picture& dst,
                     std::uint32_t dx, std::uint32_t dy, std::uint32_t w, std::uint32_t h) {
    // The copy depth is taken from the source alone, so both pictures passed in must have the same
    // depth.
    return {src.At(sx, sy), src.pitch, dst.At(dx, dy), dst.pitch, w, h, src.bitsPerPixel};
}

enum class Path { Scalar, Vector, Spans, Spans16, Spans32, Spans64 };

// Only the Spans16, Spans32 and Spans64 cases pin a move width. Path::Spans, and the non-span
// paths that never use the result, get Best.
KeySpans::MoveWidth WidthOf(Path path) {
    switch (path) {
    case Path::Spans16:
        return KeySpans::MoveWidth::Bytes16;
    case Path::Spans32:
        return KeySpans::MoveWidth::Bytes32;
    case Path::Spans64:
        return KeySpans::MoveWidth::Bytes64;
    default:
        return KeySpans::MoveWidth::Best;
    }
}

class KeyedCopyTest : public ::testing::TestWithParam<std::tuple<DWORD, Path>> {};

TEST_P(KeyedCopyTest, MatchesReferenceOnRandomRectanglesAndKeys) {
    const auto [bpp, path] = GetParam();
    // The seed depends only on depth, so for one depth every path replays exactly the same 200
    // rounds of sizes, keys and pixels.
    std::mt19937 random(1234 + bpp);
    const std::uint32_t bits = ColorBits(bpp);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<std::uint32_t> side(1, 150);
        Picture sheet(side(random), side(random), bpp);
        std::uniform_int_distribution<std::uint32_t> any;
        const std::uint32_t a = any(random) & bits;
        // One round in four uses a single-value key (b equals a). Otherwise b is a plus up to 63,
        // masked to the colour bits.
        const std::uint32_t b = round % 4 == 0 ? a : (a + any(random) % 64) & bits;
        // Ranges of one value, proper ranges, and reversed ones that key nothing.
        const KeyRange key = round % 7 == 3 ? KeyRange{b, a} : KeyRange{a, b};
        FillRandom(sheet, random, key);
        std::uniform_int_distribution<std::uint32_t> pickX(0, sheet.width - 1);
        std::uniform_int_distribution<std::uint32_t> pickY(0, sheet.height - 1);
        const std::uint32_t sx = pickX(random);
        const std::uint32_t sy = pickY(random);
        // w lies between 1 and width - sx, so the rectangle never leaves the sheet. The same holds
        // for h against height - sy.
        const std::uint32_t w = 1 + any(random) % (sheet.width - sx);
        const std::uint32_t h = 1 + any(random) % (sheet.height - sy);

        // The destination is larger than the rectangle, which is placed at (2, 1). The
        // whole-buffer comparison below therefore also catches writes to the border around the
        // rectangle or into row padding.
        Picture expected(w + 5, h + 3, bpp);
        FillRandom(expected, random, key);
        // actual starts as a byte-for-byte copy of expected. Any later difference can only come
        // from the two copies.
        Picture actual = expected;
        CopyKeyedReference(RowsBetween(sheet, sx, sy, expected, 2, 1, w, h), key);
        const BlitRows rows = RowsBetween(sheet, sx, sy, actual, 2, 1, w, h);
        KeySpans spans;
        switch (path) {
        case Path::Scalar:
            CopyKeyedScalar(rows, key);
            break;
        case Path::Vector:
            CopyKeyedVector(rows, key);
            break;
        default:
            ASSERT_TRUE(
                spans.Build(sheet.bytes.data(), sheet.pitch, sheet.width, sheet.height, bpp, key));
            spans.Copy(rows, sx, sy, WidthOf(path));
            break;
        }
        ASSERT_EQ(expected.bytes, actual.bytes)
            << "round " << round << " source (" << sx << ", " << sy << ") " << w << " x " << h;
    }
}

// Two depths times six paths gives twelve instantiations of the randomised test.
INSTANTIATE_TEST_SUITE_P(BothDepthsAllPaths, KeyedCopyTest,
                         ::testing::Combine(::testing::Values(DWORD{16}, DWORD{32}),
                                            ::testing::Values(Path::Scalar, Path::Vector,
                                                              Path::Spans, Path::Spans16,
                                                              Path::Spans32, Path::Spans64)));

TEST(KeyedCopy, ReferenceSkipsExactlyTheKeyRange) {
    // One row of 16-bit pixels, key [0x10, 0x12]: only the values outside are copied.
    const std::vector<std::uint16_t> source{0x0F, 0x10, 0x11, 0x12, 0x13, 0xF81F};
    std::vector<std::uint16_t> dest(source.size(), 0xAAAA);
    // The pitch of 12 bytes is exactly 6 pixels of 2 bytes, with one row. Both key ends are
    // inclusive, so 0x10, 0x11 and 0x12 keep the 0xAAAA fill.
    const BlitRows rows{reinterpret_cast<const std::uint8_t*>(source.data()),
                        12,
                        reinterpret_cast<std::uint8_t*>(dest.data()),
                        12,
                        6,
                        1,
                        16};
    CopyKeyedReference(rows, {0x10, 0x12});
    EXPECT_EQ(dest, (std::vector<std::uint16_t>{0x0F, 0xAAAA, 0xAAAA, 0xAAAA, 0x13, 0xF81F}));
}

TEST(KeyedCopy, KeyIgnoresTheUnusedTopByteAt32Bits) {
    const std::vector<std::uint32_t> source{0xFFFF00FFu, 0x00FF00FFu, 0x7F123456u};
    std::vector<std::uint32_t> dest(source.size(), 0);
    const BlitRows rows{reinterpret_cast<const std::uint8_t*>(source.data()),
                        12,
                        reinterpret_cast<std::uint8_t*>(dest.data()),
                        12,
                        3,
                        1,
                        32};
    // Both 0xFFFF00FF and 0x00FF00FF match the key because only the low 24 bits are compared. Only
    // the third pixel reaches the destination.
    CopyKeyedVector(rows, MakeKeyRange({0xFF00FF, 0xFF00FF}, 32));
    EXPECT_EQ(dest, (std::vector<std::uint32_t>{0, 0, 0x7F123456u}));
}

TEST(KeySpans, CopiesOnlyTheOpaqueRunsInsideTheArea) {
    // Row 0: opaque 1..3 and 5; row 1: all keyed; row 2: all opaque.
    const std::vector<std::uint16_t> pixels{7, 1, 1, 1, 7, 1, //
                                            7, 7, 7, 7, 7, 7, //
                                            2, 2, 2, 2, 2, 2};
    KeySpans spans;
    ASSERT_TRUE(
        spans.Build(reinterpret_cast<const std::uint8_t*>(pixels.data()), 12, 6, 3, 16, {7, 7}));
    std::vector<std::uint16_t> dest(4 * 3, 0);
    // Source columns 2..5 of every row.
    const BlitRows rows{reinterpret_cast<const std::uint8_t*>(pixels.data() + 2),
                        12,
                        reinterpret_cast<std::uint8_t*>(dest.data()),
                        8,
                        4,
                        3,
                        16};
    // The source pointer already points at column 2, and Copy also receives (2, 0) so it can look
    // up the runs for that offset. Row 0's columns 2..5 are 1, 1, 7, 1, so the keyed pixel leaves
    // the destination at 0.
    spans.Copy(rows, 2, 0);
    EXPECT_EQ(dest, (std::vector<std::uint16_t>{1, 1, 0, 1, //
                                                0, 0, 0, 0, //
                                                2, 2, 2, 2}));
}

TEST(OpaqueCopy, CopiesEveryPixelRowByRow) {
    std::mt19937 random(7);
    Picture src(9, 4, 16);
    FillRandom(src, random, {1, 2});
    Picture dst(12, 6, 16);
    CopyOpaque(RowsBetween(src, 1, 1, dst, 3, 2, 8, 3));
    for (std::uint32_t y = 0; y < 3; ++y) {
        // 16 bytes are the 8 copied 16-bit pixels of one row.
        EXPECT_EQ(std::memcmp(dst.At(3, 2 + y), src.At(1, 1 + y), 16), 0);
        // Columns 2 and 11 lie just left and right of the copied columns 3..10. They must keep the
        // zero the destination started with.
        EXPECT_EQ(ReadPixel(dst.At(0, 2 + y), 2, 16), 0u);
        EXPECT_EQ(ReadPixel(dst.At(0, 2 + y), 11, 16), 0u);
    }
}

} // namespace
