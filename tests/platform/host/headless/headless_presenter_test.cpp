// The headless presenter's copy of the last frame.
#include "platform/host/headless/headless_presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(HeadlessPresenter, KeepsACopyOfTheLastFrameWithItsPitch) {
    HeadlessPresenter presenter;
    EXPECT_EQ(presenter.PixelAt(0, 0), 0u);
    // There are two rows of three 16-bit pixels at a pitch of 8 bytes, so each row's fourth value,
    // 0xEEEE, is padding past the width.
    std::vector<std::uint16_t> rows{1, 2, 3, 0xEEEE, 4, 5, 6, 0xEEEE};
    presenter.Present(rows.data(), 8, 3, 2, 16, FrameDamage::Whole());
    // The source is zeroed after Present, so the reads below can only pass if the presenter kept
    // its own copy.
    rows.assign(rows.size(), 0);
    EXPECT_EQ(presenter.FrameCount(), 1u);
    EXPECT_EQ(presenter.LastFrame().pitch, 8);
    EXPECT_EQ(presenter.PixelAt(2, 0), 3u);
    EXPECT_EQ(presenter.PixelAt(0, 1), 4u);
    // Reads past the width or the height give 0, and never the padding.
    EXPECT_EQ(presenter.PixelAt(3, 0), 0u);
    EXPECT_EQ(presenter.PixelAt(0, 2), 0u);
    const std::uint32_t wide[] = {0x00ABCDEFu};
    // A 32-bit frame with a pitch of 4 replaces the 16-bit one.
    presenter.Present(wide, 4, 1, 1, 32, FrameDamage::Whole());
    EXPECT_EQ(presenter.PixelAt(0, 0), 0x00ABCDEFu);
    EXPECT_EQ(presenter.FrameCount(), 2u);
}

} // namespace
