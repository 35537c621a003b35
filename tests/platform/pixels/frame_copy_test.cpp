// Frame rows copied into shown pixels: what counts as a change at both depths, padding left
// alone, 5-6-5 widening that gives SDL's own converted colours for every pixel value (also in a
// canvas's byte order), and damaged rectangles joined without adding pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pixels/frame_copy.h"
#include "platform/pixels/rect.h"

namespace {

constexpr std::uint32_t kWidth = 8;
constexpr std::uint32_t kHeight = 4;
// Every byte outside the pixels is filled with this value so that any stray read or write shows
// up.
constexpr std::uint8_t kPadding = 0xA5;

struct Depth {
    std::uint32_t bitsPerPixel;
    // When set, 16-bit source pixels are widened into a 4-byte target and the kept 16-bit rows are
    // passed along.
    bool widen;
};

class FrameCopyTest : public testing::TestWithParam<Depth> {
  protected:
    std::uint32_t SourceBytes() const { return GetParam().bitsPerPixel / 8; }
    std::uint32_t TargetBytes() const { return GetParam().widen ? 4 : SourceBytes(); }
    // Rows padded by two pixels on both sides.
    std::int32_t SourcePitch() const {
        // At 16 bits this is (8 + 2) * 2 = 20 bytes per row: 16 bytes of pixels followed by 4 of
        // padding.
        return static_cast<std::int32_t>((kWidth + 2) * SourceBytes());
    }
    std::int32_t TargetPitch() const {
        return static_cast<std::int32_t>((kWidth + 2) * TargetBytes());
    }

    std::vector<std::uint8_t> Source(std::uint8_t seed) const {
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(SourcePitch()) * kHeight,
                                        kPadding);
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            for (std::uint32_t x = 0; x < kWidth * SourceBytes(); ++x) {
                // The pixel bytes get seed + y * 40 + x, wrapping at 256, so rows differ from each
                // other. Padding keeps kPadding.
                frame[y * static_cast<std::size_t>(SourcePitch()) + x] =
                    static_cast<std::uint8_t>(seed + y * 40 + x);
            }
        }
        return frame;
    }

    bool CopyInto(const std::vector<std::uint8_t>& source,
                  std::vector<std::uint8_t>& target) const {
        // The result is the change flag the tests check. Kept rows are handed over only when
        // widening; otherwise a null pointer is passed.
        return CopyFrameRows(
            FrameRows{source.data(), SourcePitch(), kWidth, kHeight, GetParam().bitsPerPixel},
            target.data(), TargetPitch(), GetParam().widen ? &narrowRows_ : nullptr);
    }

    std::vector<std::uint8_t> Target() const {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(TargetPitch()) * kHeight,
                                         kPadding);
    }

    // Mutable because CopyInto is const. It carries the kept rows from one copy to the next within
    // a test, and the rectangle test below compares it directly.
    mutable std::vector<std::uint8_t> narrowRows_;
};

TEST_P(FrameCopyTest, TheSamePixelsAgainAreNoChangeAndAnyDifferentPixelIs) {
    std::vector<std::uint8_t> target = Target();
    const std::vector<std::uint8_t> first = Source(0);
    EXPECT_TRUE(CopyInto(first, target));
    const std::vector<std::uint8_t> copied = target;
    // Copying the identical frame a second time must report no change and leave the target as it
    // was.
    EXPECT_FALSE(CopyInto(first, target));
    EXPECT_EQ(target, copied);

    for (const std::uint32_t row : {0u, kHeight - 1}) {
        std::vector<std::uint8_t> changed = first;
        // The last byte of the row's last pixel (a colour bit at both depths).
        changed[row * static_cast<std::size_t>(SourcePitch()) + kWidth * SourceBytes() - 1] ^= 1;
        EXPECT_TRUE(CopyInto(changed, target)) << "row " << row;
        EXPECT_FALSE(CopyInto(changed, target)) << "row " << row;
        // Restoring the original frame counts as a change again and must bring back exactly the
        // first copy.
        EXPECT_TRUE(CopyInto(first, target)) << "row " << row;
        EXPECT_EQ(target, copied);
    }
}

TEST_P(FrameCopyTest, RowPaddingIsNeitherReadNorWritten) {
    std::vector<std::uint8_t> target = Target();
    std::vector<std::uint8_t> source = Source(3);
    CopyInto(source, target);
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        const std::size_t rowEnd =
            y * static_cast<std::size_t>(TargetPitch()) + kWidth * TargetBytes();
        // These are the two padding pixels at the end of each target row, which must still hold
        // kPadding after the copy.
        for (std::size_t i = rowEnd; i < rowEnd + 2 * TargetBytes(); ++i) {
            EXPECT_EQ(target[i], kPadding);
        }
        source[y * static_cast<std::size_t>(SourcePitch()) + kWidth * SourceBytes()] ^= 0xFF;
    }
    // Only source padding bytes were flipped. A reported change would mean the padding was read.
    EXPECT_FALSE(CopyInto(source, target));
}

// A rectangle copied alone leaves the target, and the kept 16-bit rows, as a whole copy of the
// new frame would, where the frames differ only inside it; parts outside the frame are cut off.
TEST_P(FrameCopyTest, ARectangleCopiedAloneMatchesAWholeCopy) {
    const std::vector<std::uint8_t> first = Source(0);
    std::vector<std::uint8_t> second = first;
    const RECT inside{2, 1, 5, 3};
    for (LONG y = inside.top; y < inside.bottom; ++y) {
        // The second frame differs from the first only in columns 2..4 of rows 1..2, where each
        // byte is XORed with 0x5A.
        for (std::size_t x = inside.left * SourceBytes(); x < inside.right * SourceBytes(); ++x) {
            second[y * static_cast<std::size_t>(SourcePitch()) + x] ^= 0x5A;
        }
    }
    std::vector<std::uint8_t> whole = Target();
    CopyInto(second, whole);
    const std::vector<std::uint8_t> wholeRows = narrowRows_;
    // Cleared so that the first frame's copy starts from no kept rows, as the whole copy of the
    // second frame did.
    narrowRows_.clear();
    std::vector<std::uint8_t> target = Target();
    CopyInto(first, target);
    const FrameRows frame{second.data(), SourcePitch(), kWidth, kHeight, GetParam().bitsPerPixel};
    // RECT is {left, top, right, bottom}. The second rectangle pokes out past the top-left corner,
    // and the third starts at column kWidth and runs below the frame. True is expected even for
    // the third, so the result here does not depend on pixels being copied.
    for (const RECT& rect : {inside, RECT{-3, -3, 1, 1}, RECT{kWidth, 0, kWidth + 4, 9}}) {
        EXPECT_TRUE(CopyFrameRect(frame, rect, target.data(), TargetPitch(),
                                  GetParam().widen ? &narrowRows_ : nullptr));
    }
    EXPECT_EQ(target, whole);
    EXPECT_EQ(narrowRows_, wholeRows);
    // Kept rows of another frame size: nothing is copied.
    if (GetParam().widen) {
        // A three-byte buffer cannot be the kept rows of an 8 x 4 frame. The call must refuse it
        // and leave the target untouched.
        std::vector<std::uint8_t> otherSize(3);
        const std::vector<std::uint8_t> before = target;
        EXPECT_FALSE(CopyFrameRect(FrameRows{first.data(), SourcePitch(), kWidth, kHeight, 16},
                                   inside, target.data(), TargetPitch(), &otherSize));
        EXPECT_EQ(target, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, FrameCopyTest,
                         testing::Values(Depth{32, false}, Depth{16, false}, Depth{16, true}));

TEST(FrameCopyWidenTest, EveryColourWidensAsSdlConvertsIt) {
    constexpr std::uint32_t kColours = 65536;
    std::vector<std::uint16_t> source(kColours);
    for (std::uint32_t i = 0; i < kColours; ++i) {
        source[i] = static_cast<std::uint16_t>(i);
    }
    std::vector<std::uint32_t> ours(kColours, 0);
    std::vector<std::uint32_t> sdl(kColours, 0);
    std::vector<std::uint8_t> narrowRows;
    EXPECT_TRUE(
        CopyFrameRows(FrameRows{source.data(), 512, 256, 256, 16}, ours.data(), 1024, &narrowRows));
    ASSERT_EQ(SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB565, source.data(), 512,
                                SDL_PIXELFORMAT_RGB888, sdl.data(), 1024),
              0);
    std::vector<std::uint8_t> rgba(kColours * 4, 0);
    WidenRowToRgba(reinterpret_cast<const std::uint8_t*>(source.data()), rgba.data(), kColours);
    for (std::uint32_t i = 0; i < kColours; ++i) {
        // Only the low 24 bits are compared, so whatever either side stores in the top byte does
        // not matter.
        ASSERT_EQ(ours[i] & 0xFFFFFFu, sdl[i] & 0xFFFFFFu) << "colour " << i;
        // The same colour with red first and an opaque alpha.
        const std::uint8_t* canvas = &rgba[std::size_t{i} * 4];
        // SDL's RGB888 keeps red in bits 16..23. The canvas row must put that byte first.
        ASSERT_EQ(canvas[0], (sdl[i] >> 16) & 0xFFu) << "colour " << i;
        ASSERT_EQ(canvas[1], (sdl[i] >> 8) & 0xFFu) << "colour " << i;
        ASSERT_EQ(canvas[2], sdl[i] & 0xFFu) << "colour " << i;
        ASSERT_EQ(canvas[3], 0xFFu) << "colour " << i;
    }
}

// Damaged rectangles join only where their bounds add no pixel, however they are listed.
TEST(JoinRectsTest, JoinsOnlyWhereTheBoundsAreTheRectanglesPixels) {
    struct Case {
        const char* name;
        std::vector<RECT> rects;
        std::vector<RECT> joined;
    };
    // The expected lists are compared index by index, so the order of the joined output is checked
    // too.
    const std::vector<Case> cases = {
        {"one inside the other", {{10, 0, 24, 150}, {4, 0, 30, 150}}, {{4, 0, 30, 150}}},
        {"the same twice", {{5, 5, 9, 9}, {5, 5, 9, 9}}, {{5, 5, 9, 9}}},
        {"a slider's knob moved along its rows",
         {{218, 54, 278, 114}, {226, 54, 286, 114}},
         {{218, 54, 286, 114}}},
        {"meeting along a whole side", {{0, 0, 4, 10}, {4, 0, 9, 10}}, {{0, 0, 9, 10}}},
        {"overlapping at a corner",
         {{0, 0, 10, 10}, {5, 5, 15, 15}},
         {{0, 0, 10, 10}, {5, 5, 15, 15}}},
        {"overlapping all but a sliver",
         {{0, 0, 10, 10}, {2, 1, 12, 11}},
         {{0, 0, 10, 10}, {2, 1, 12, 11}}},
        {"meeting along part of a side",
         {{0, 0, 4, 10}, {4, 0, 9, 5}},
         {{0, 0, 4, 10}, {4, 0, 9, 5}}},
        {"apart", {{0, 0, 4, 4}, {8, 0, 12, 4}}, {{0, 0, 4, 4}, {8, 0, 12, 4}}},
        {"a join that makes room for a third",
         {{0, 0, 10, 4}, {0, 4, 10, 8}, {2, 2, 6, 6}, {20, 0, 30, 4}},
         {{0, 0, 10, 8}, {20, 0, 30, 4}}},
    };
    for (const Case& test : cases) {
        std::vector<RECT> rects = test.rects;
        // Joins in place. The vector shrinks to the rectangles that remain.
        JoinRects(rects);
        ASSERT_EQ(rects.size(), test.joined.size()) << test.name;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(SameRect(rects[i], test.joined[i])) << test.name << " " << i;
        }
    }
}

} // namespace
