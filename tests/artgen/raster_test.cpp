// Tests the generator's drawing core: .bmp output, anti-aliased coverage, filling rules,
// baked distances and flattening against the colour key.
#include "tests/artgen/bmp_picture.h"
#include "tests/support/temp_folder.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/fill.h"
#include "tools/artgen/primitives.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(BmpWriter, RowsOfEveryPaddingReadBackUnchanged) {
    const TempFolder folder("plonka-bmp-", TempFolder::Mode::Stay);
    struct Size {
        int width;
        int height;
    };
    // Widths 1 to 5 take every value modulo 4, so rows end on each possible byte alignment; widths
    // that differ from heights would expose swapped axes.
    for (const Size size : {Size{1, 1}, Size{2, 3}, Size{3, 2}, Size{4, 4}, Size{5, 7}}) {
        Image image(size.width, size.height, Rgb8{});
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                // Each channel follows its own formula, so a shifted or swapped pixel shows up; at
                // (2, 1) the colour is (81, 32, 28), and the largest value here, at (4, 6), still
                // fits in a byte.
                image.Set(x, y,
                          Rgb8{static_cast<std::uint8_t>(40 * x + 1),
                               static_cast<std::uint8_t>(30 * y + 2),
                               static_cast<std::uint8_t>(7 * x + 11 * y + 3)});
            }
        }
        const std::filesystem::path file = folder.Path() / "picture.bmp";
        ASSERT_TRUE(WriteBmp(image, file));
        const BmpPicture read(file);
        ASSERT_TRUE(read.Loaded()) << size.width << " x " << size.height;
        ASSERT_EQ(read.Width(), size.width);
        ASSERT_EQ(read.Height(), size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const Rgb8 want = image.At(x, y);
                EXPECT_EQ(read.At(x, y), (Pixel{want.r, want.g, want.b}))
                    << size.width << " x " << size.height << " at " << x << ", " << y;
            }
        }
    }
}

// Sums coverage over every pixel; with opaque paint this equals the painted area in square pixels.
float TotalAlpha(const Canvas& canvas) {
    float total = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            total += canvas.Alpha(x, y);
        }
    }
    return total;
}

TEST(Fill, EdgesAreWeightedByCoverage) {
    // Off-grid centres: coverage must add up to the area, not to a count of pixel centres.
    for (const float radius : {3.3f, 10.0f, 17.6f}) {
        Canvas canvas(48, 48);
        Fill(canvas, Circle({23.3f, 24.7f}, radius), Color{1, 1, 1, 1});
        // For radius 10 the area is about 314.16, so the sum must fall within 3.14 of it.
        const float area = std::numbers::pi_v<float> * radius * radius;
        EXPECT_NEAR(TotalAlpha(canvas), area, area * 0.01f) << "radius " << radius;
    }
    Canvas half(10, 10);
    Fill(half, Box({0, 0, 10, 5.5f}), Color{1, 1, 1, 1});
    // The box ends at y = 5.5, so row 4 lies fully inside, row 5 (spanning 5 to 6) is half
    // covered, and row 6 is outside.
    EXPECT_FLOAT_EQ(half.Alpha(4, 4), 1);
    EXPECT_FLOAT_EQ(half.Alpha(4, 5), 0.5f);
    EXPECT_FLOAT_EQ(half.Alpha(4, 6), 0);
}

TEST(Fill, ContourWoundAgainstTheOuterOneIsAHole) {
    // With y growing downward, the outer square runs clockwise and the inner one
    // counter-clockwise, so their windings cancel in the middle: (10, 10) is empty while (3, 3)
    // and (16, 10) in the band stay filled.
    const std::vector<Contour> ring{{{2, 2}, {18, 2}, {18, 18}, {2, 18}},
                                    {{6, 6}, {6, 14}, {14, 14}, {14, 6}}};
    Canvas canvas(20, 20);
    Fill(canvas, Polygon(ring), Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(canvas.Alpha(3, 3), 1);
    EXPECT_FLOAT_EQ(canvas.Alpha(10, 10), 0);
    EXPECT_FLOAT_EQ(canvas.Alpha(16, 10), 1);
    EXPECT_FLOAT_EQ(canvas.Alpha(19, 10), 0);
}

TEST(Bake, KeepsTheFigureItSamples) {
    const Shape star = Star({20, 20}, 15, 6, 5, 0.3f);
    const Shape baked = Bake(star, 3);
    Canvas exact(40, 40);
    Canvas sampled(40, 40);
    Fill(exact, star, Color{1, 1, 1, 1});
    Fill(sampled, baked, Color{1, 1, 1, 1});
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            EXPECT_NEAR(sampled.Alpha(x, y), exact.Alpha(x, y), 0.08f) << x << ", " << y;
        }
    }
}

TEST(FlattenKeyed, SoftEdgesBlendTowardTheEdgeColourNeverTheKey) {
    const Color edge = Rgb(20, 20, 40);
    struct Case {
        Color paint;
        float coverage;
        bool visible;
        Rgb8 expected;
    };
    // Half coverage lands midway between paint and edge colour: (200 + 20) / 2 = 110, (100 + 20) /
    // 2 = 60, (0 + 40) / 2 = 20. Green 3 in (250, 3, 252) still packs to the key's 5-6-5 value
    // (31, 0, 31). Green 8 is the smallest that differs with either 6 or 5 green bits, and green
    // 12 already differs, so it stays.
    const Case cases[] = {
        {Rgb(200, 100, 0), 1.0f, true, Rgb8{200, 100, 0}},
        {Rgb(200, 100, 0), 0.5f, true, Rgb8{110, 60, 20}},
        {Rgb(200, 100, 0), 0.45f, false, Rgb8{255, 0, 255}},
        // Colours that would turn into the key at 16 or 15 bits move off it.
        {Rgb(255, 0, 255), 1.0f, true, Rgb8{255, 8, 255}},
        {Rgb(250, 3, 252), 1.0f, true, Rgb8{250, 8, 252}},
        {Rgb(250, 12, 252), 1.0f, true, Rgb8{250, 12, 252}},
    };
    for (const Case& c : cases) {
        Canvas canvas(1, 1);
        canvas.Blend(0, 0, c.paint, c.coverage);
        const Rgb8 got = canvas.FlattenKeyed(edge).At(0, 0);
        EXPECT_EQ(got, c.expected) << int(got.r) << " " << int(got.g) << " " << int(got.b);
        const Pixel p{got.r, got.g, got.b};
        // A pixel counts as visible exactly when it is not the key colour.
        EXPECT_EQ(c.visible, !(p == kKey));
        if (c.visible) {
            EXPECT_NE(Packed565(p), Packed565(kKey));
        }
    }
}

} // namespace
