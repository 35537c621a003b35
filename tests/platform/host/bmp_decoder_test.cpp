// The .bmp decoder against SDL's loader: the same pixels or the same refusal for every depth,
// header and compression, the fuzz seeds and the game's pictures; and where it decodes soundly
// what SDL gets wrong.
#include "platform/host/picture_decoder.h"
#include "tests/support/bmp_writer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using bmp_writer::Format;
using bmp_writer::MakeFile;
using bmp_writer::PackRows;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kMaxSide = 16384;

// A decoded picture as 0x00RRGGBB values, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    bool operator==(const Pixels&) const = default;
};

void PrintTo(const Pixels& pixels, std::ostream* out) {
    *out << pixels.width << "x" << pixels.height << std::hex;
    for (const std::uint32_t rgb : pixels.rgb) {
        *out << " " << rgb;
    }
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint32_t RowPixel(const void* pixels, int pitch, int x, int y, int bytesPerPixel) {
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(pixels) + y * pitch + x * bytesPerPixel,
                static_cast<std::size_t>(bytesPerPixel));
    return value;
}

// What SDL_LoadBMP_RW and SDL_ConvertSurfaceFormat to XRGB8888 make of a file. SDL widens 5-6-5
// green with a table of its own whose top value is 254 (white would not be white); for those
// pictures the reference is SDL_GetRGB, SDL's widening for every other format.
std::optional<Pixels> SdlDecode(const Bytes& file) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    const SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) {
        return std::nullopt;
    }
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
    if (!converted) {
        return std::nullopt;
    }
    Pixels pixels{converted->w, converted->h, {}};
    for (int y = 0; y < converted->h; ++y) {
        for (int x = 0; x < converted->w; ++x) {
            std::uint32_t rgb = RowPixel(converted->pixels, converted->pitch, x, y, 4) & 0xFFFFFF;
            if (loaded->format->format == SDL_PIXELFORMAT_RGB565) {
                std::uint8_t r = 0;
                std::uint8_t g = 0;
                std::uint8_t b = 0;
                SDL_GetRGB(RowPixel(loaded->pixels, loaded->pitch, x, y, 2), loaded->format, &r, &g,
                           &b);
                rgb = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
            }
            pixels.rgb.push_back(rgb);
        }
    }
    return pixels;
}

// Our decoder's picture; every pixel's X byte must be 0.
std::optional<Pixels> OurDecode(const Bytes& file, std::int32_t maxSide = kMaxSide) {
    const std::optional<HostPicture> picture = DecodeBmpPicture(file, maxSide);
    if (!picture) {
        return std::nullopt;
    }
    Pixels pixels{picture->width, picture->height, {}};
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const std::uint32_t value = RowPixel(picture->pixels, picture->pitch, x, y, 4);
            EXPECT_EQ(value >> 24, 0u) << "X byte at " << x << "," << y;
            pixels.rgb.push_back(value);
        }
    }
    return pixels;
}

// Where two decodes differ first, for the failure message.
std::string Difference(const std::optional<Pixels>& ours, const std::optional<Pixels>& sdl) {
    if (!ours || !sdl) {
        return ours ? "SDL refuses, we decode" : (sdl ? "we refuse, SDL decodes" : "");
    }
    if (ours->width != sdl->width || ours->height != sdl->height) {
        return "size " + std::to_string(ours->width) + "x" + std::to_string(ours->height) +
               " against SDL's " + std::to_string(sdl->width) + "x" + std::to_string(sdl->height);
    }
    for (std::size_t i = 0; i < ours->rgb.size(); ++i) {
        if (ours->rgb[i] != sdl->rgb[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %zu,%zu: %06X against SDL's %06X",
                          i % static_cast<std::size_t>(ours->width),
                          i / static_cast<std::size_t>(ours->width), ours->rgb[i], sdl->rgb[i]);
            return text;
        }
    }
    return "";
}

void ExpectSameAsSdl(const std::string& name, const Bytes& file) {
    const std::optional<Pixels> ours = OurDecode(file);
    const std::optional<Pixels> sdl = SdlDecode(file);
    EXPECT_TRUE(ours == sdl) << name << ": " << Difference(ours, sdl);
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sixteen distinct colours; palettes take as many as they need.
const std::vector<std::uint32_t> kColors = {
    0xFF00FF, 0x123456, 0xFFFFFF, 0x000000, 0x80FF40, 0x0000FF, 0x00FF00, 0xFF0000,
    0x010203, 0xFEFDFC, 0x7F8081, 0x204060, 0xC0A080, 0x0F1E2D, 0xE1D2C3, 0x55AA55};

std::vector<std::uint32_t> Palette(std::size_t count) {
    std::vector<std::uint32_t> palette;
    for (std::size_t i = 0; i < count; ++i) {
        palette.push_back(kColors[i % kColors.size()] ^
                          static_cast<std::uint32_t>(i / 16 * 0x10101));
    }
    return palette;
}

// Indices that visit every colour of a palette across the picture.
std::function<std::uint32_t(int, int)> Indices(std::uint32_t colors) {
    return [colors](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y * 3) % colors; };
}

// Every stored value of a 16-bit pixel, spread over the picture.
std::uint32_t Sweep16(int x, int y) {
    return static_cast<std::uint32_t>(y * 256 + x) * 0x0101u & 0xFFFF;
}

std::uint32_t Colors24(int x, int y) {
    return static_cast<std::uint32_t>(x * 0x1F3D5B + y * 0x0A0B0C) & 0xFFFFFF;
}

// Junk in the byte above the colour, which must never reach the X byte.
std::uint32_t Colors32(int x, int y) {
    return Colors24(x, y) | static_cast<std::uint32_t>(x * 37 + y) << 24;
}

Format Bitfields(std::vector<std::uint32_t> masks, std::uint32_t infoSize = 40) {
    Format format;
    format.infoSize = infoSize;
    format.compression = 3;
    format.masks = std::move(masks);
    return format;
}

Format Compressed(std::uint32_t compression, bool topDown = false, std::uint32_t colorsUsed = 0) {
    Format format;
    format.compression = compression;
    format.topDown = topDown;
    format.colorsUsed = colorsUsed;
    return format;
}

Bytes Uncompressed(int width, int height, int bitCount, const Format& format,
                   const std::vector<std::uint32_t>& palette,
                   const std::function<std::uint32_t(int, int)>& pixel) {
    return MakeFile(width, height, bitCount, format, palette,
                    PackRows(width, height, bitCount, format.topDown, pixel));
}

struct Case {
    std::string name;
    Bytes file;
};

std::vector<Case> UncompressedCases() {
    std::vector<Case> cases;
    for (const bool topDown : {false, true}) {
        const std::string way = topDown ? " top-down" : "";
        Format plain;
        plain.topDown = topDown;
        cases.push_back({"1 bit" + way, Uncompressed(13, 5, 1, plain, Palette(2), Indices(2))});
        cases.push_back({"2 bits" + way, Uncompressed(7, 3, 2, plain, Palette(4), Indices(4))});
        cases.push_back({"4 bits" + way, Uncompressed(9, 4, 4, plain, Palette(16), Indices(16))});
        cases.push_back({"8 bits full palette" + way,
                         Uncompressed(37, 9, 8, plain, Palette(256), Indices(256))});
        cases.push_back({"16 bits 5-5-5" + way, Uncompressed(256, 4, 16, plain, {}, Sweep16)});
        cases.push_back({"24 bits" + way, Uncompressed(5, 4, 24, plain, {}, Colors24)});
        cases.push_back({"32 bits" + way, Uncompressed(3, 4, 32, plain, {}, Colors32)});
    }
    Format shortPalette;
    shortPalette.colorsUsed = 5;
    cases.push_back(
        {"8 bits short palette", Uncompressed(6, 3, 8, shortPalette, Palette(5), Indices(5))});
    cases.push_back({"8 bits index past a short palette",
                     Uncompressed(6, 3, 8, shortPalette, Palette(5), Indices(6))});
    Format fourColors;
    fourColors.colorsUsed = 4;
    cases.push_back({"4 bits index past a short palette",
                     Uncompressed(9, 2, 4, fourColors, Palette(4), Indices(9))});
    cases.push_back(
        {"4 bits four colours", Uncompressed(9, 2, 4, fourColors, Palette(4), Indices(4))});
    Format tooMany;
    tooMany.colorsUsed = 100000;
    cases.push_back({"8 bits colours used past 256",
                     Uncompressed(6, 3, 8, tooMany, Palette(256), Indices(256))});
    Format core;
    core.infoSize = 12;
    cases.push_back({"core header 1 bit", Uncompressed(10, 3, 1, core, Palette(2), Indices(2))});
    cases.push_back(
        {"core header 8 bits", Uncompressed(7, 3, 8, core, Palette(256), Indices(256))});
    cases.push_back({"core header 24 bits", Uncompressed(4, 2, 24, core, {}, Colors24)});
    Format v5;
    v5.infoSize = 124;
    cases.push_back({"V5 header 24 bits", Uncompressed(4, 3, 24, v5, {}, Colors24)});
    cases.push_back({"V5 header 4 bits", Uncompressed(5, 3, 4, v5, Palette(16), Indices(16))});
    // The palette stops short of the indices: missing entries are white.
    Bytes cutPalette = MakeFile(3, 1, 8, {}, {}, {});
    cutPalette.insert(cutPalette.end(), {0x10, 0x20, 0x30, 0x00, 0x40});
    cases.push_back({"palette past the end of the file", cutPalette});
    // Pixels after a gap behind the palette.
    Bytes gap = Uncompressed(5, 2, 8, {}, Palette(3), Indices(3));
    gap.insert(gap.begin() + 14 + 40 + 12, 20, 0xAB);
    bmp_writer::Put32(gap, 10, 14 + 40 + 12 + 20);
    cases.push_back({"gap before the pixels", gap});
    Bytes truncated = Uncompressed(5, 4, 24, {}, {}, Colors24);
    truncated.resize(truncated.size() - 16);
    cases.push_back({"rows missing", truncated});
    return cases;
}

std::vector<Case> BitfieldCases() {
    return {
        {"16 bits 5-6-5",
         Uncompressed(256, 3, 16, Bitfields({0xF800, 0x07E0, 0x001F}), {}, Sweep16)},
        {"16 bits 5-5-5 masks",
         Uncompressed(256, 3, 16, Bitfields({0x7C00, 0x03E0, 0x001F}), {}, Sweep16)},
        {"16 bits 5-6-5 blue first",
         Uncompressed(256, 3, 16, Bitfields({0x001F, 0x07E0, 0xF800}), {}, Sweep16)},
        {"16 bits 5-6-5 in a V3 header",
         Uncompressed(64, 3, 16, Bitfields({0xF800, 0x07E0, 0x001F, 0}, 56), {}, Sweep16)},
        {"32 bits 8-8-8",
         Uncompressed(4, 3, 32, Bitfields({0xFF0000, 0xFF00, 0xFF}), {}, Colors32)},
        {"32 bits blue first",
         Uncompressed(4, 3, 32, Bitfields({0xFF, 0xFF00, 0xFF0000}), {}, Colors32)},
        {"32 bits colour in the top bytes",
         Uncompressed(4, 3, 32, Bitfields({0xFF000000, 0xFF0000, 0xFF00}), {}, Colors32)},
        {"V4 header with alpha",
         Uncompressed(4, 3, 32, Bitfields({0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 108), {},
                      Colors32)},
        {"V5 header blue first",
         Uncompressed(4, 3, 32, Bitfields({0xFF, 0xFF00, 0xFF0000, 0}, 124), {}, Colors32)},
        {"overlapping masks",
         Uncompressed(4, 2, 16, Bitfields({0xF800, 0xFFE0, 0x001F}), {}, Sweep16)},
        {"mask with a hole",
         Uncompressed(4, 2, 16, Bitfields({0xF800, 0x07E0, 0x0015}), {}, Sweep16)},
        {"mask past the pixel",
         Uncompressed(4, 2, 16, Bitfields({0x1F800, 0x07E0, 0x001F}), {}, Sweep16)},
        {"zero mask", Uncompressed(4, 2, 32, Bitfields({0xFF0000, 0, 0xFF}), {}, Colors32)},
    };
}

// Run-length codes, two bytes each: a count and an index (or two nibbles), or an escape.
std::vector<Case> RunLengthCases() {
    const std::vector<std::uint32_t> palette = Palette(16);
    const auto rle8 = [&](int width, int height, const Format& format, Bytes codes) {
        return MakeFile(width, height, 8, format, palette, codes);
    };
    const auto rle4 = [&](int width, int height, const Format& format, Bytes codes) {
        return MakeFile(width, height, 4, format, palette, codes);
    };
    const Format eight = Compressed(1);
    const Format four = Compressed(2);
    return {
        {"RLE8 from the writer", bmp_writer::MakeRle8(40, 7, Indices(16), palette)},
        {"RLE8 runs, literals, delta",
         rle8(6, 4, eight,
              {2, 1, 0, 3, 4, 5, 6, 0, 1, 9, 0, 0,    // run, odd literal with pad, run, end of line
               0, 2, 2, 1, 3, 7, 0, 0,                // delta two right and one up, run
               0, 4, 1, 2, 3, 4, 2, 8, 0, 0, 0, 1})}, // even literal, run, end of line, end
        {"RLE8 ends early", rle8(5, 4, eight, {5, 3, 0, 0, 2, 4, 0, 1})},
        {"RLE8 without an end", rle8(5, 2, eight, {5, 3, 0, 0, 5, 4, 0, 0})},
        {"RLE8 cut in a run", rle8(5, 2, eight, {5, 3, 0, 0, 5})},
        {"RLE8 cut in a delta", rle8(5, 2, eight, {5, 3, 0, 2, 1})},
        {"RLE8 cut in a literal", rle8(5, 2, eight, {0, 5, 1, 2, 3})},
        {"RLE8 literal without its pad", rle8(5, 2, eight, {0, 3, 1, 2, 3})},
        {"RLE8 delta above the top", rle8(4, 3, eight, {2, 5, 0, 2, 1, 9, 4, 6, 0, 0, 2, 7, 0, 1})},
        {"RLE8 index past the palette",
         rle8(4, 2, Compressed(1, false, 6), {2, 5, 2, 6, 0, 0, 4, 200, 0, 1})},
        {"RLE8 top-down", rle8(4, 3, Compressed(1, true), {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1})},
        {"RLE8 pixels far right", rle8(4, 2, eight, {0, 2, 200, 0, 3, 5, 0, 0, 4, 6, 0, 1})},
        {"RLE4 runs of two nibbles",
         rle4(9, 3, four, {5, 0x12, 4, 0x34, 0, 0, 9, 0xAB, 0, 0, 3, 0xF0, 0, 1})},
        {"RLE4 literals and delta",
         rle4(8, 3, four,
              {0, 3, 0x12, 0x30, 0, 5, 0x45, 0x67, 0x80, 0, 0, 0, // odd literals, pads
               0, 2, 1,    1,    0, 4, 0x9A, 0xBC, 0,    1})},    // delta, even literal, end
        {"RLE4 ends early", rle4(7, 3, four, {7, 0x56, 0, 1})},
        {"RLE4 cut in a literal", rle4(7, 3, four, {0, 7, 0x12, 0x34})},
        {"RLE8 in a 4-bit file", rle4(5, 2, eight, {3, 14, 0, 0, 5, 7, 0, 1})},
    };
}

TEST(BmpDecoderTest, UncompressedPicturesMatchSdl) {
    for (const Case& c : UncompressedCases()) {
        ExpectSameAsSdl(c.name, c.file);
    }
}

TEST(BmpDecoderTest, BitfieldPicturesMatchSdl) {
    for (const Case& c : BitfieldCases()) {
        ExpectSameAsSdl(c.name, c.file);
    }
}

TEST(BmpDecoderTest, RunLengthPicturesMatchSdl) {
    for (const Case& c : RunLengthCases()) {
        ExpectSameAsSdl(c.name, c.file);
    }
}

// Every prefix of a file fails cleanly or decodes as SDL does: headers, masks, palettes and
// codes cut anywhere.
TEST(BmpDecoderTest, CutFilesMatchSdl) {
    const std::vector<Bytes> files = {
        Uncompressed(2, 2, 16, Bitfields({0xF800, 0x07E0, 0x001F}, 108), {}, Sweep16),
        Uncompressed(3, 2, 4, {}, Palette(16), Indices(16)),
        MakeFile(4, 2, 8, Compressed(1), Palette(4),
                 {0, 3, 1, 2, 3, 0, 4, 1, 0, 0, 0, 2, 1, 0, 0, 1}),
    };
    for (const Bytes& file : files) {
        for (std::size_t size = 0; size <= file.size(); ++size) {
            ExpectSameAsSdl("first " + std::to_string(size) + " bytes",
                            Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size)));
        }
    }
}

// Seeds on which SDL goes wrong in a way SoundWhereSdlIsNot covers; they only must decode.
const std::vector<std::pair<std::string, std::string>> kSeedsSdlGetsWrong = {
    {"rle4.bmp", "a run above the top row"},
    {"2d3ec57d8fc124ace5b592a4a0790832ee91ead3", "runs past the right edge"},
    {"5abcc78ad37fd16ffd67b15aeaa5ae418a71ced0", "runs past the right edge"},
    {"ad17e6d9b581f4f591d9d3685cb4e15a51ebc9dd", "runs past the right edge"},
    {"aeb938a0d77a27469a2f7a9e92d96f0f3d4a9527", "runs past the right edge"},
    {"b988bdaf5c1f618f3259283ff746f50d43ae8c80", "runs past the right edge"},
    {"e0ba3c2f59ea17acf5548208e9443a728974c595", "the last row without its padding"},
    {"bitfields16_444.bmp", "masks SDL has no pixel format for"},
    {"bitfields32_10bits.bmp", "masks SDL has no pixel format for"},
};

// Seeds whose run-length data claims far more pixels than it can describe (PictureCostAcceptable):
// SDL decodes them, the decoder refuses them before allocating anything.
const std::vector<std::pair<std::string, std::string>> kSeedsClaimingTooMuch = {
    {"rle8_sparse.bmp", "300 x 200 pixels from 12 bytes of runs"},
    {"keyed_wide_runs.bmp", "300 x 200 pixels from 6 bytes of runs"},
    {"rle8_past_the_bound.bmp", "64 x 65 pixels from 16 bytes of runs"},
};

TEST(BmpDecoderTest, FuzzSeedsMatchSdl) {
    int files = 0;
    const auto listed = [](const auto& seeds, const std::string& name) {
        return std::any_of(seeds.begin(), seeds.end(),
                           [&](const auto& seed) { return seed.first == name; });
    };
    for (const auto& entry : std::filesystem::directory_iterator(PLONKA_BMP_CORPUS)) {
        const std::string name = entry.path().filename().string();
        const Bytes file = ReadFile(entry.path());
        if (listed(kSeedsSdlGetsWrong, name)) {
            EXPECT_TRUE(OurDecode(file).has_value()) << name;
        } else if (listed(kSeedsClaimingTooMuch, name)) {
            EXPECT_EQ(OurDecode(file), std::nullopt) << name;
        } else {
            ExpectSameAsSdl(name, file);
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(BmpDecoderTest, GamePicturesMatchSdl) {
    int files = 0;
    for (const char* folder : {"gfx", "logo"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(PLONKA_RUN_DIR) / folder)) {
            if (entry.path().extension() == ".bmp") {
                ExpectSameAsSdl(entry.path().string(), ReadFile(entry.path()));
                ++files;
            }
        }
    }
    EXPECT_GT(files, 0);
}

Pixels Picture(int width, int height, std::vector<std::uint32_t> rgb) {
    return {width, height, std::move(rgb)};
}

// Where SDL's output is a fault, the decoder does the sound thing.
TEST(BmpDecoderTest, SoundWhereSdlIsNot) {
    const std::vector<std::uint32_t> palette = Palette(4);
    const std::uint32_t c0 = palette[0];
    const std::uint32_t c1 = palette[1];
    const std::uint32_t c2 = palette[2];
    // Run-length pixels past the right edge are dropped; SDL carries them over the row's padding
    // into the row below, and pixels above the top row into the picture.
    EXPECT_EQ(OurDecode(MakeFile(3, 2, 8, Compressed(1), palette, {3, 1, 0, 0, 8, 2, 0, 1})),
              Picture(3, 2, {c2, c2, c2, c1, c1, c1}));
    EXPECT_EQ(OurDecode(MakeFile(3, 2, 4, Compressed(2), palette, {0, 2, 0, 2, 200, 0x12, 0, 1})),
              Picture(3, 2, {c0, c0, c0, c0, c0, c0}));
    // Uncompressed rows need their pixels, not the last row's padding (SDL wants it from 8 bits
    // up, not below).
    Bytes padded = Uncompressed(3, 2, 24, {}, {}, Colors24);
    const std::optional<Pixels> full = OurDecode(padded);
    ASSERT_TRUE(full.has_value());
    padded.resize(padded.size() - 3);
    EXPECT_EQ(OurDecode(padded), full);
    padded.pop_back();
    EXPECT_EQ(OurDecode(padded), std::nullopt);
    // 5-6-5 white is white: SDL's blitter makes full green 254.
    EXPECT_EQ(OurDecode(Uncompressed(1, 1, 16, Bitfields({0xF800, 0x07E0, 0x001F}), {},
                                     [](int, int) { return 0xFFFFu; })),
              Picture(1, 1, {0xFFFFFF}));
}

// Masks that SDL has no pixel format for decode all the same: each component, however many
// bits, widened as v * 255 / max. Masks that are not runs of bits, or overlap, are refused.
TEST(BmpDecoderTest, AnyContiguousMasksDecode) {
    const auto one = [](std::uint32_t value) { return [value](int, int) { return value; }; };
    EXPECT_EQ(
        OurDecode(Uncompressed(1, 1, 16, Bitfields({0x0F00, 0x00F0, 0x000F}), {}, one(0x1A5F))),
        Picture(1, 1, {0xAA55FF}));
    EXPECT_EQ(OurDecode(Uncompressed(1, 1, 32, Bitfields({0x3FF00000, 0x000FFC00, 0x000003FF}), {},
                                     one(0x3FF00000 | 512 << 10 | 1))),
              Picture(1, 1, {0xFF7F00}));
    EXPECT_EQ(
        OurDecode(Uncompressed(1, 1, 16, Bitfields({0x8000, 0x0001, 0x7FFE}), {}, one(0x8001))),
        Picture(1, 1, {0xFFFF00}));
    EXPECT_EQ(OurDecode(Uncompressed(1, 1, 32, Bitfields({0xFF0000, 0xFF00, 0x0F0F}), {}, one(0))),
              std::nullopt);
    EXPECT_EQ(OurDecode(Uncompressed(1, 1, 32, Bitfields({0xFF0000, 0xFFFF00, 0xFF}), {}, one(0))),
              std::nullopt);
}

// Headers the decoder refuses although SDL reads something out of them: bit fields at 24 bits,
// and compression 3 of an OS/2 2.x header, which there means Huffman coding, not bit fields.
TEST(BmpDecoderTest, HeadersWithoutAMeaningAreRefused) {
    EXPECT_EQ(OurDecode(Uncompressed(2, 2, 24, Bitfields({0xFF0000, 0xFF00, 0xFF}), {}, Colors24)),
              std::nullopt);
    EXPECT_EQ(OurDecode(Uncompressed(2, 2, 16, Bitfields({}, 64), {}, Sweep16)), std::nullopt);
}

// The side limit is checked before anything is allocated: a header of a few bytes cannot ask
// for gigabytes, and pictures up to the limit decode.
TEST(BmpDecoderTest, SidesBeyondTheLimitAreRefused) {
    const Bytes runs = MakeFile(64, 3, 8, Compressed(1), Palette(2), {0, 1});
    EXPECT_TRUE(OurDecode(runs, 64).has_value());
    EXPECT_EQ(OurDecode(runs, 63), std::nullopt);
    const Bytes tall = MakeFile(3, 64, 8, Compressed(1, true), Palette(2), {0, 1});
    EXPECT_TRUE(OurDecode(tall, 64).has_value());
    EXPECT_EQ(OurDecode(tall, 63), std::nullopt);
    EXPECT_EQ(OurDecode(MakeFile(30000, 30000, 8, Compressed(1), Palette(2), {0, 1})),
              std::nullopt);
    EXPECT_EQ(OurDecode(MakeFile(16384, 16384, 24, {}, {}, {1, 2, 3})), std::nullopt);
}

} // namespace
