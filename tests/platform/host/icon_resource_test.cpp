// Tests the program's icon resources: found by number, handles that lead back to the picture.
#include "platform/host/icon_resource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(IconResource, FoundByNumberAndHandleLeadsBackToThePicture) {
    // Two by three pixels of four bytes each; only the pointer is compared, never the contents.
    static constexpr std::array<std::uint8_t, 2 * 3 * 4> kPixels{};
    AddIconResource({7101, 2, 3, kPixels.data()});
    AddIconResource({7102, 1, 1, kPixels.data()});
    const HICON first = FindIconResource(7101);
    const HICON second = FindIconResource(7102);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each number gets its own handle.
    EXPECT_NE(first, second);
    const IconResource* picture = IconFromHandle(first);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 3);
    // The handle leads back to the very buffer that was registered, by pointer.
    EXPECT_EQ(picture->rgba, kPixels.data());
    // An unregistered number and a null handle both give null.
    EXPECT_EQ(FindIconResource(7103), nullptr);
    EXPECT_EQ(IconFromHandle(nullptr), nullptr);
}

} // namespace
