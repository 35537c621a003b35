// Writes the fixture art and levels, and reads labels back from presented frames.
#include "tests/shell/fixture_art.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "tests/support/bmp_writer.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;

// A fixture that cannot be written leaves nothing to test against.
[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "fixture: %s\n", why.c_str());
    std::abort();
}

// One byte per channel. Save packs it as 0xRRGGBB, and LabelAt unpacks read-back pixels into it.
struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// Magenta, matching the ColorKey lines written into each .spr and .fnt. Palette channels are
// always level * 16 + 8, so no label colour can equal it, and LabelAt reads a key pixel as "?".
constexpr Rgb kKeyColour = {255, 0, 255};

// Per-frame sizes. Test and Realistic pick their pair. Tiny ignores both and uses 4 x 4 frames, as
// chosen in WriteSheet.
struct SheetLayout {
    const char* folder;
    const char* stem;
    int frames;
    int testWidth;
    int testHeight;
    int realWidth;
    int realHeight;
};

// The order here fixes the palette numbering. Backgrounds come first, then every frame of each
// sheet in this order, then the glyphs: 3 + 113 + 42 = 158 labels.
constexpr SheetLayout kSheets[] = {
    {"logo", "qzb", 1, 40, 20, 792, 200},     {"logo", "soft", 1, 40, 20, 700, 160},
    {"logo", "stars", 8, 10, 10, 64, 64},     {"gfx", "cursor", 1, 6, 6, 32, 32},
    {"gfx", "gamecursor", 1, 6, 6, 32, 32},   {"gfx", "wait", 1, 6, 6, 32, 32},
    {"gfx", "mbuttons", 6, 20, 10, 510, 100}, {"gfx", "levelbuttons", 6, 20, 10, 100, 40},
    {"gfx", "ready", 2, 20, 10, 120, 60},     {"gfx", "igbutton1", 4, 20, 10, 120, 45},
    {"gfx", "igbutton2", 2, 20, 10, 160, 45}, {"gfx", "kasten", 9, 32, 32, 32, 32},
    {"gfx", "steine", 21, 60, 60, 60, 60},    {"gfx", "hollowgreen", 3, 10, 10, 60, 60},
    {"gfx", "delete", 15, 10, 10, 60, 60},    {"gfx", "beamin", 15, 10, 10, 60, 60},
    {"gfx", "beamout", 15, 10, 10, 60, 60},   {"gfx", "speed", 1, 30, 10, 500, 60},
    {"gfx", "speed2", 1, 8, 8, 32, 60},
};

struct BackgroundFile {
    const char* folder;
    const char* stem;
};

constexpr BackgroundFile kBackgrounds[] = {
    {"logo", "backgr"},
    {"gfx", "menuback"},
    {"gfx", "gameback"},
};

// The glyph order sets each glyph's slot in the font bitmap and the SubstitutionString. The last
// glyph is a space.
constexpr std::string_view kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!'-.: ";

// Every label gets a colour from a grid of 16 levels per channel (level * 16 + 8), coarse
// enough that the 5-6-5 conversion of a 16-bit display cannot move it into another cell.
class Palette {
  public:
    // Each label takes the next number n, starting at 1. The 158 numbers stay far below 4096, so
    // every label gets its own cell.
    Palette() {
        for (const BackgroundFile& bg : kBackgrounds) {
            Add(bg.stem);
        }
        for (const SheetLayout& sheet : kSheets) {
            for (int f = 0; f < sheet.frames; ++f) {
                Add(std::string(sheet.stem) + "#" + std::to_string(f));
            }
        }
        for (char c : kGlyphs) {
            Add(GlyphLabel(c));
        }
    }

    // at() throws for a label that was never added, such as a stem missing from kSheets.
    Rgb ColourOf(const std::string& label) const { return colours_.at(label); }

    // A colour in no assigned cell gives "?". For example, the key colour falls in cell 15 | 0 <<
    // 4 | 15 << 8 = 3855, which no n up to 158 reaches.
    std::string LabelOf(Rgb colour) const {
        const auto it = labels_.find(Cell(colour));
        return it == labels_.end() ? "?" : it->second;
    }

  private:
    // Four bits per channel make a 12-bit index. For example, (24, 8, 8) has levels 1, 0, 0 and
    // gives cell 1.
    static int Cell(Rgb c) { return (c.r / 16) | (c.g / 16) << 4 | (c.b / 16) << 8; }

    // n is split into three 4-bit levels, red lowest. For example, n = 20 gives levels 4, 1, 0, so
    // the colour is (72, 24, 8).
    void Add(const std::string& label) {
        const int n = static_cast<int>(colours_.size()) + 1;
        const Rgb colour = {static_cast<std::uint8_t>((n & 15) * 16 + 8),
                            static_cast<std::uint8_t>(((n >> 4) & 15) * 16 + 8),
                            static_cast<std::uint8_t>(((n >> 8) & 15) * 16 + 8)};
        colours_[label] = colour;
        labels_[Cell(colour)] = label;
    }

    std::map<std::string, Rgb> colours_;
    std::map<int, std::string> labels_;
};

// Built once, on first use, and shared by the writers and LabelAt, so written colours and
// read-back labels agree.
const Palette& ThePalette() {
    static const Palette palette;
    return palette;
}

// A picture in memory, written as a 24-bit bottom-up BMP.
class Picture {
  public:
    // The pixels start value-initialised, so they are black.
    Picture(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

    // Fill does no bounds checking, so the rectangle must lie inside the picture.
    void Fill(int x, int y, int w, int h, Rgb colour) {
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) {
                pixels_[row * width_ + column] = colour;
            }
        }
    }

    void Set(int x, int y, Rgb colour) { pixels_[y * width_ + x] = colour; }

    void Save(const fs::path& path) const {
        const std::vector<std::uint8_t> file =
            bmp_writer::Make(width_, height_, 24, [this](int x, int y) {
                const Rgb& c = pixels_[y * width_ + x];
                return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
            });
        if (!WriteFileBytes(path, file)) {
            Die("cannot write " + path.string());
        }
    }

  private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

void WriteText(const fs::path& path, const std::string& text) {
    if (!WriteFileBytes(path, text)) {
        Die("cannot write " + path.string());
    }
}

// Frame f of a sheet is one colour, except its bottom-right pixel, which is the colour key.
void WriteSheet(const fs::path& root, const SheetLayout& sheet, ArtSize size) {
    int w = 4;
    int h = 4;
    if (size == ArtSize::Test) {
        w = sheet.testWidth;
        h = sheet.testHeight;
    } else if (size == ArtSize::Realistic) {
        w = sheet.realWidth;
        h = sheet.realHeight;
    }
    // Frames sit side by side in one row, so the bitmap is w * frames wide. Frame f starts at x =
    // f * w.
    Picture picture(w * sheet.frames, h);
    for (int f = 0; f < sheet.frames; ++f) {
        picture.Fill(f * w, 0, w, h,
                     ThePalette().ColourOf(std::string(sheet.stem) + "#" + std::to_string(f)));
        picture.Set(f * w + w - 1, h - 1, kKeyColour);
    }
    const std::string base = std::string(sheet.folder) + "/" + sheet.stem;
    picture.Save(root / (base + ".bmp"));
    // The sheet path inside the description uses a backslash, while the file itself is written
    // through std::filesystem.
    WriteText(root / (base + ".spr"),
              "[XSprite]\nColorKey = 255, 0, 255\nSpriteBitmap = " + std::string(sheet.folder) +
                  "\\" + sheet.stem + ".bmp\nFrames = " + std::to_string(sheet.frames) +
                  "\nFrameWidth = " + std::to_string(w) + "\nFrameHeight = " + std::to_string(h) +
                  "\n");
}

// Tiny glyphs are 2 x 2 with a step of 2. Test glyphs are 6 wide with a step of kTestGlyphAdvance
// (7), which leaves a one-pixel gap between glyphs for TextAt-style reading.
void WriteFont(const fs::path& root, ArtSize size) {
    int w = 2;
    int h = 2;
    int advance = 2;
    if (size == ArtSize::Test) {
        w = 6;
        h = 8;
        advance = kTestGlyphAdvance;
    } else if (size == ArtSize::Realistic) {
        w = 24;
        h = 32;
        advance = 24;
    }
    const int count = static_cast<int>(kGlyphs.size());
    Picture picture(w * count, h);
    std::string widths;
    std::string kernings;
    for (int i = 0; i < count; ++i) {
        picture.Fill(i * w, 0, w, h, ThePalette().ColourOf(GlyphLabel(kGlyphs[i])));
        picture.Set(i * w + w - 1, h - 1, kKeyColour);
        // Widths are separated by spaces and kernings by commas. Each list keeps its trailing
        // separator.
        widths += std::to_string(w) + " ";
        kernings += std::to_string(advance) + ",";
    }
    picture.Save(root / "gfx/font.bmp");
    WriteText(root / "gfx/font.fnt",
              "[XFont]\nColorKey = 255 0 255\nFontBitmap = gfx\\font.bmp\nHeight = " +
                  std::to_string(h) + "\nSubstitutionString = \"" + std::string(kGlyphs) +
                  "\"\nWidths = " + widths + "\nKernings = " + kernings + "\n");
}

// Each character becomes a cell byte. Letters 'a'..'p' map to 5..20, so 'c' gives 7. Any other
// character aborts through Die.
std::uint8_t CellValue(char c) {
    switch (c) {
    case '#':
        return 0;
    case '.':
        return 1;
    case '_':
        return 2;
    case '=':
        return 3;
    case 'X':
        return 4;
    default:
        if (c >= 'a' && c <= 'p') {
            return static_cast<std::uint8_t>(5 + (c - 'a'));
        }
        Die(std::string("unknown cell character ") + c);
    }
}

} // namespace

std::string GlyphLabel(char c) {
    return std::string("font#") + c;
}

// The sheet is matched by stem alone. A stem that matches nothing writes nothing. The given size
// replaces the Test size, so only that sheet is rewritten.
void WriteSheetWithFrameSize(const fs::path& root, std::string_view stem, int width, int height) {
    for (const SheetLayout& sheet : kSheets) {
        if (stem == sheet.stem) {
            SheetLayout resized = sheet;
            resized.testWidth = width;
            resized.testHeight = height;
            WriteSheet(root, resized, ArtSize::Test);
        }
    }
}

void WriteFixtureArt(const fs::path& root, ArtSize size) {
    fs::create_directories(root / "gfx");
    fs::create_directories(root / "logo");
    // Only Tiny shrinks the backgrounds, to 8 x 8. Test and Realistic both write 1024 x 768.
    const int width = size == ArtSize::Tiny ? 8 : 1024;
    const int height = size == ArtSize::Tiny ? 8 : 768;
    for (const BackgroundFile& bg : kBackgrounds) {
        Picture picture(width, height);
        picture.Fill(0, 0, width, height, ThePalette().ColourOf(bg.stem));
        picture.Save(root / bg.folder / (std::string(bg.stem) + ".bmp"));
    }
    for (const SheetLayout& sheet : kSheets) {
        WriteSheet(root, sheet, size);
    }
    WriteFont(root, size);
}

// The file holds 144 cell bytes, row 1 first, then 28 zero bytes, then the moves byte: 173 bytes
// in all.
void WriteLevel(const fs::path& root, int level, const std::string_view (&rows)[12],
                std::uint8_t moves) {
    fs::create_directories(root / "levels");
    std::string bytes;
    for (const std::string_view row : rows) {
        if (row.size() != 12) {
            Die("a level row needs 12 cells");
        }
        for (char c : row) {
            bytes.push_back(static_cast<char>(CellValue(c)));
        }
    }
    bytes.append(28, '\0');
    bytes.push_back(static_cast<char>(moves));
    char name[32];
    // Level 1 becomes "01.lvl". Numbers of three digits or more are written in full.
    std::snprintf(name, sizeof name, "%02d.lvl", level);
    WriteText(root / "levels" / name, bytes);
}

std::string LabelAt(const HeadlessPresenter& presenter, std::int32_t x, std::int32_t y) {
    const HeadlessPresenter::Frame& frame = presenter.LastFrame();
    // Negative coordinates are rejected before the unsigned casts, so they cannot wrap into large
    // valid-looking values.
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= frame.width ||
        static_cast<std::uint32_t>(y) >= frame.height) {
        return "?";
    }
    const std::uint32_t pixel =
        presenter.PixelAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    Rgb colour{};
    // A 5-6-5 pixel is widened by repeating its high bits. For example, a 5-bit 3 becomes 24 | 0 =
    // 24 and stays in level 1, and 31 becomes 248 | 7 = 255. Palette colours keep their cell
    // through this round trip.
    if (frame.bitsPerPixel == 16) {
        const std::uint32_t r = (pixel >> 11) & 31;
        const std::uint32_t g = (pixel >> 5) & 63;
        const std::uint32_t b = pixel & 31;
        colour = {static_cast<std::uint8_t>(r << 3 | r >> 2),
                  static_cast<std::uint8_t>(g << 2 | g >> 4),
                  static_cast<std::uint8_t>(b << 3 | b >> 2)};
    } else {
        // Other depths are read as 0x..RRGGBB, and the top byte is ignored.
        colour = {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                  static_cast<std::uint8_t>(pixel)};
    }
    return ThePalette().LabelOf(colour);
}
