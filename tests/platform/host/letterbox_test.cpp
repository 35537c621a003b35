// Letterbox fitting and the mapping of window positions back into game pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/letterbox.h"

namespace {

struct FitCase {
    std::int32_t areaWidth;
    std::int32_t areaHeight;
    RECT expected;
};

TEST(FitLetterbox, CentresTheLargestPictureOfTheGameAspect) {
    const FitCase cases[] = {
        {1024, 768, {0, 0, 1024, 768}},     // exact
        {1920, 1080, {240, 0, 1680, 1080}}, // wide: bars left and right
        {1280, 1024, {0, 32, 1280, 992}},   // tall: bars above and below
        {2048, 1536, {0, 0, 2048, 1536}},   // twice the size
        {801, 600, {0, 0, 800, 600}},       // odd extra pixel goes right
        {0, 768, {0, 0, 0, 0}},             // no area at all
        {-5, -5, {0, 0, 0, 0}},
        {INT32_MAX, INT32_MAX, {0, 268435456, INT32_MAX, 1879048191}}, // no overflow
    };
    for (const FitCase& c : cases) {
        const RECT box = FitLetterbox(c.areaWidth, c.areaHeight, kGameWidth, kGameHeight);
        EXPECT_EQ(box.left, c.expected.left) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(box.top, c.expected.top) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(box.right, c.expected.right) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.areaWidth << "x" << c.areaHeight;
    }
}

// Every window column of the picture maps to a game column, in order, and together they reach
// every one of the 1024 columns; the columns of the bars map outside.
TEST(AreaToPicture, CoversEveryGameColumnExactlyAndBarsFallOutside) {
    for (const std::int32_t areaWidth : {1024, 1366, 1440, 1920, 2560, 3840}) {
        const RECT box = FitLetterbox(areaWidth, 1080, kGameWidth, kGameHeight);
        std::int32_t previous = -1;
        int distinct = 0;
        for (std::int32_t x = box.left; x < box.right; ++x) {
            const std::int32_t game = AreaToPicture(box, kGameWidth, kGameHeight, x, 0).x;
            ASSERT_GE(game, previous) << areaWidth << " at " << x;
            ASSERT_LE(game, previous + 1) << areaWidth << " at " << x;
            distinct += game != previous ? 1 : 0;
            previous = game;
        }
        EXPECT_EQ(distinct, kGameWidth) << areaWidth;
        EXPECT_LT(AreaToPicture(box, kGameWidth, kGameHeight, box.left - 1, 0).x, 0);
        EXPECT_GE(AreaToPicture(box, kGameWidth, kGameHeight, box.right, 0).x, kGameWidth);
    }
}

TEST(AreaToPicture, EmptyOrHugeBoxesAreSafe) {
    const PicturePoint unchanged = AreaToPicture(RECT{0, 0, 0, 0}, kGameWidth, kGameHeight, 7, 9);
    EXPECT_EQ(unchanged.x, 7);
    EXPECT_EQ(unchanged.y, 9);

    const RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const PicturePoint far = AreaToPicture(huge, kGameWidth, kGameHeight, INT32_MAX, INT32_MIN);
    EXPECT_EQ(far.x, kGameWidth) << "right edge is exclusive";
    EXPECT_EQ(far.y, 0);

    const RECT tiny{0, 0, 1, 1};
    const PicturePoint scaledUp = AreaToPicture(tiny, kGameWidth, kGameHeight, INT32_MAX, -5);
    EXPECT_EQ(scaledUp.x, INT32_MAX);
    EXPECT_EQ(scaledUp.y, -5 * kGameHeight);
}

} // namespace
