// The last shown frame: which new frames count as changed (pixels, size, depth, forgetting) and
// which do not (the same bytes, different row padding).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/shown_frame.h"

namespace {

// 8 x 4 pixels at 32 bits is 32 bytes a row and 128 bytes for a tightly packed frame.
constexpr std::uint32_t kWidth = 8;
constexpr std::uint32_t kHeight = 4;

// A 32-bit frame of kWidth x kHeight whose rows are `pitch` bytes apart; padding bytes hold
// `padding`.
std::vector<std::uint8_t> Frame(std::int32_t pitch, std::uint8_t padding) {
    // The whole buffer starts as padding. The loop then overwrites the first kWidth * 4 bytes of
    // each row, so only the bytes from there up to pitch keep the padding value.
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch) * kHeight, padding);
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        for (std::uint32_t x = 0; x < kWidth * 4; ++x) {
            // Byte x of row y is y * 40 + x. For example, row 0 holds 0..31 and row 1 holds
            // 40..71, so no two rows are equal.
            frame[y * static_cast<std::size_t>(pitch) + x] = static_cast<std::uint8_t>(y * 40 + x);
        }
    }
    return frame;
}

// This is 32 bytes, one row with no padding.
constexpr std::int32_t kPitch = kWidth * 4;

TEST(ShownFrameTest, TheFirstFrameIsNewAndTheSameBytesAgainAreNot) {
    ShownFrame shown;
    const std::vector<std::uint8_t> frame = Frame(kPitch, 0);
    EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32));
    EXPECT_FALSE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32));
    // The copy holds the same bytes at another address.
    const std::vector<std::uint8_t> copy = frame;
    EXPECT_FALSE(shown.Update(copy.data(), kPitch, kWidth, kHeight, 32))
        << "the bytes count, not where they are";
}

TEST(ShownFrameTest, AnyChangedByteMakesTheFrameNewAndIsKept) {
    // The offsets 0, 69 (row 2, byte 5) and 127 test the first byte, a byte in the middle and the
    // last byte of the frame.
    for (std::size_t changed :
         {std::size_t{0}, std::size_t{kPitch * 2 + 5}, std::size_t{kPitch * kHeight - 1}}) {
        SCOPED_TRACE(changed);
        ShownFrame shown;
        std::vector<std::uint8_t> frame = Frame(kPitch, 0);
        shown.Update(frame.data(), kPitch, kWidth, kHeight, 32);
        // Flipping the low bit changes the byte, and the second flip at the end restores it
        // exactly.
        frame[changed] ^= 0x01;
        EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32));
        EXPECT_FALSE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32))
            << "the changed frame is the one kept now";
        frame[changed] ^= 0x01;
        EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32))
            << "and the first one is new again";
    }
}

TEST(ShownFrameTest, RowPaddingIsNotPartOfThePicture) {
    ShownFrame shown;
    // The pitch is 44: 12 padding bytes per row, filled with 0xAA here and 0x55 below, while the
    // picture bytes are the same.
    const std::vector<std::uint8_t> padded = Frame(kPitch + 12, 0xAA);
    const std::vector<std::uint8_t> otherPadding = Frame(kPitch + 12, 0x55);
    const std::vector<std::uint8_t> tight = Frame(kPitch, 0);
    EXPECT_TRUE(shown.Update(padded.data(), kPitch + 12, kWidth, kHeight, 32));
    EXPECT_FALSE(shown.Update(otherPadding.data(), kPitch + 12, kWidth, kHeight, 32));
    // The packed 32-byte rows match the padded frame's picture, so the change of pitch alone is
    // not counted as new.
    EXPECT_FALSE(shown.Update(tight.data(), kPitch, kWidth, kHeight, 32));
}

TEST(ShownFrameTest, AnotherSizeOrDepthOverTheSameBytesIsNew) {
    ShownFrame shown;
    const std::vector<std::uint8_t> frame = Frame(kPitch, 0);
    EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32));
    // 16 pixels at 2 bytes still covers the same 32 row bytes, so only the width and depth differ.
    EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth * 2, kHeight, 16))
        << "the same row bytes read as 16 bits";
    EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth * 2, kHeight - 1, 16)) << "fewer rows";
    EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth, kHeight - 1, 32)) << "back to 32 bits";
    // The parameters and bytes match the previous call, so nothing is new.
    EXPECT_FALSE(shown.Update(frame.data(), kPitch, kWidth, kHeight - 1, 32));
}

TEST(ShownFrameTest, AForgottenFrameIsNewOnce) {
    ShownFrame shown;
    const std::vector<std::uint8_t> frame = Frame(kPitch, 0);
    shown.Update(frame.data(), kPitch, kWidth, kHeight, 32);
    // After Forget the same bytes count as new once, then as seen again.
    shown.Forget();
    EXPECT_TRUE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32));
    EXPECT_FALSE(shown.Update(frame.data(), kPitch, kWidth, kHeight, 32));
}

} // namespace
