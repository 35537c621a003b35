// Tests everything the art generator writes for the game: the files every screen loads, sheet
// geometry, the font's coverage and metrics, colour-key safety and the direction of animations.
#include "game/puzzle/rules/board_geometry.h"
#include "game/shell/sprite_sheets.h"
#include "tests/artgen/bmp_picture.h"
#include "tests/support/temp_folder.h"
#include "tools/artgen/art_set.h"
#include "tools/artgen/side_panel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Section = std::map<std::string, std::string>;

// Strips spaces, tabs and carriage returns at both ends; a line of blanks only gives an empty
// string.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The keys of one section (lower-cased) with their values, blanks around them removed and one
// pair of enclosing quotation marks dropped.
Section ReadSection(const std::filesystem::path& file, const std::string& name) {
    Section values;
    std::ifstream in(file);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        // Any line that opens with '[' starts a section. Reading stays inside only while that
        // header is exactly the named one, so the next header ends it.
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + name + "]";
            continue;
        }
        const auto equals = line.find('=');
        // Lines outside the section, and lines without '=', are skipped.
        if (!inside || equals == std::string::npos) {
            continue;
        }
        std::string key = Trim(line.substr(0, equals));
        for (char& c : key) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::string value = Trim(line.substr(equals + 1));
        // The quotes are dropped only when the same mark opens and closes the value: 'abc' becomes
        // abc, but a value opening with ' and closing with " is kept whole.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        // A key that appears again keeps its last value.
        values[key] = value;
    }
    return values;
}

// Collects every integer strtol can read and steps over any other character one at a time, so
// "255, 0, 255" gives {255, 0, 255}.
std::vector<int> Numbers(const std::string& list) {
    std::vector<int> out;
    const char* p = list.c_str();
    while (*p != '\0') {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        out.push_back(static_cast<int>(v));
        p = end;
    }
    return out;
}

// The first number in the value, or 0 when it holds none, as for a missing key.
int Number(const std::string& value) {
    const std::vector<int> n = Numbers(value);
    return n.empty() ? 0 : n.front();
}

bool IsGamePath(const std::string& path) {
    return path.find('/') == std::string::npos &&
           (path.rfind("gfx\\", 0) == 0 || path.rfind("logo\\", 0) == 0) && path.size() > 4 &&
           path.substr(path.size() - 4) == ".bmp";
}

// The values read from a sheet description's XSprite section.
struct Sheet {
    std::string bitmap;
    int frames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

// A pixel equal to the colour key counts as transparent.
bool IsKey(Pixel p) {
    return p == kKey;
}

class ArtOutput : public testing::Test {
  protected:
    // With PLONKA_ART_DIR set, generated_ only says the folder exists; the tests themselves then
    // check what is inside it.
    static void SetUpTestSuite() {
        // A folder the test run has already generated into, or else one of our own.
        const char* shared = std::getenv("PLONKA_ART_DIR");
        if (shared != nullptr && *shared != '\0') {
            run_ = shared;
            generated_ = std::filesystem::is_directory(run_);
            return;
        }
        owned_.emplace("plonka-art-", TempFolder::Mode::Stay);
        run_ = owned_->Path();
        generated_ = GenerateArt(run_, ARTGEN_FONT_FILE);
    }

    // Releases the suite's own folder, if it made one.
    static void TearDownTestSuite() { owned_.reset(); }

    // Every test stops at once when the art is missing.
    void SetUp() override { ASSERT_TRUE(generated_) << "the generator failed in " << run_; }

    // Game paths use backslashes; they become '/' before being joined to the run's folder.
    static std::filesystem::path File(std::string gamePath) {
        for (char& c : gamePath) {
            if (c == '\\') {
                c = '/';
            }
        }
        return run_ / gamePath;
    }

    // A wrong colour key is reported without stopping. Missing keys read as empty, so their
    // numbers come out 0.
    static Sheet ReadSheet(const std::string& description) {
        const Section s = ReadSection(File(description), "XSprite");
        const auto value = [&s](const char* key) {
            const auto it = s.find(key);
            return it == s.end() ? std::string() : it->second;
        };
        EXPECT_EQ(Numbers(value("colorkey")), (std::vector<int>{255, 0, 255})) << description;
        return {value("spritebitmap"), Number(value("frames")), Number(value("framewidth")),
                Number(value("frameheight"))};
    }

    // Visible pixels of frame f of a loaded sheet.
    static int VisiblePixels(const BmpPicture& picture, const Sheet& sheet, int f) {
        // Frames run left to right and then on to the next row: with 4 per row, frame 5 lies in
        // column 1 of row 1.
        const int perRow = picture.Width() / sheet.frameWidth;
        const int left = f % perRow * sheet.frameWidth;
        const int top = f / perRow * sheet.frameHeight;
        int visible = 0;
        for (int y = top; y < top + sheet.frameHeight; ++y) {
            for (int x = left; x < left + sheet.frameWidth; ++x) {
                visible += IsKey(picture.At(x, y)) ? 0 : 1;
            }
        }
        return visible;
    }

    static inline std::filesystem::path run_;
    static inline bool generated_ = false;
    static inline std::optional<TempFolder> owned_;
};

// The three full-screen pictures, named as the game opens them.
constexpr const char* kBackdrops[] = {"logo\\backgr.bmp", "gfx\\menuback.bmp", "gfx\\gameback.bmp"};

// Every backdrop, every sheet description, and the font description.
TEST_F(ArtOutput, WritesEveryFileTheScreensLoad) {
    std::vector<std::string> files(std::begin(kBackdrops), std::end(kBackdrops));
    for (const SheetSpec& c : kSheets) {
        files.push_back(c.description);
    }
    files.push_back("gfx\\font.fnt");
    for (const std::string& file : files) {
        EXPECT_TRUE(std::filesystem::is_regular_file(File(file))) << file;
    }
}

TEST_F(ArtOutput, SpriteSheetsHoldTheFramesTheScreensDraw) {
    for (const SheetSpec& c : kSheets) {
        SCOPED_TRACE(c.description);
        const Sheet sheet = ReadSheet(c.description);
        EXPECT_TRUE(IsGamePath(sheet.bitmap)) << sheet.bitmap;
        // A sheet may hold more frames than the screens draw, but never fewer.
        EXPECT_GE(sheet.frames, c.frames);
        EXPECT_EQ(sheet.frameWidth, c.frameWidth);
        EXPECT_EQ(sheet.frameHeight, c.frameHeight);
        const BmpPicture picture(File(sheet.bitmap));
        ASSERT_TRUE(picture.Loaded());
        // Asserted before the width is used as a divisor.
        ASSERT_GT(sheet.frameWidth, 0);
        ASSERT_GT(sheet.frameHeight, 0);
        EXPECT_EQ(picture.Width() % sheet.frameWidth, 0);
        const int perRow = picture.Width() / sheet.frameWidth;
        ASSERT_GE(perRow, 1);
        // Rows rounded up: 10 frames at 4 per row need 3 rows.
        const int rows = (sheet.frames + perRow - 1) / perRow;
        EXPECT_GE(picture.Height(), rows * sheet.frameHeight);
        // Only the frames the screens draw have to show pixels.
        for (int f = 0; f < c.frames; ++f) {
            EXPECT_GT(VisiblePixels(picture, sheet, f), 0) << "frame " << f << " is empty";
        }
    }
}

// Each backdrop must match the game's 1024 x 768 screen exactly.
TEST_F(ArtOutput, BackdropsFillTheScreen) {
    for (const char* backdrop : kBackdrops) {
        const BmpPicture picture(File(backdrop));
        ASSERT_TRUE(picture.Loaded()) << backdrop;
        EXPECT_EQ(picture.Width(), 1024) << backdrop;
        EXPECT_EQ(picture.Height(), 768) << backdrop;
    }
}

TEST_F(ArtOutput, LogosComeToRestOnScreen) {
    struct Rest {
        const char* description;
        int x;
        int y;
    };
    // The logos' resting positions on screen; the whole frame must fit inside the screen from
    // there.
    for (const Rest& r : {Rest{"logo\\qzb.spr", 116, 100}, Rest{"logo\\soft.spr", 162, 300}}) {
        const Sheet sheet = ReadSheet(r.description);
        EXPECT_LE(r.x + sheet.frameWidth, 1024) << r.description;
        EXPECT_LE(r.y + sheet.frameHeight, 768) << r.description;
    }
}

// A visible pixel whose Packed565 value equals the key's would turn transparent in a 16-bit mode,
// so no such pixel may exist in any sheet.
TEST_F(ArtOutput, SheetsAreKeySafeAtSixteenAndThirtyTwoBits) {
    std::vector<std::string> bitmaps;
    for (const SheetSpec& c : kSheets) {
        bitmaps.push_back(ReadSheet(c.description).bitmap);
    }
    // The font strip is checked as well.
    bitmaps.push_back(ReadSection(File("gfx\\font.fnt"), "XFont")["fontbitmap"]);
    for (const std::string& bitmap : bitmaps) {
        const BmpPicture picture(File(bitmap));
        ASSERT_TRUE(picture.Loaded()) << bitmap;
        int collisions = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const Pixel p = picture.At(x, y);
                collisions += !IsKey(p) && Packed565(p) == Packed565(kKey) ? 1 : 0;
            }
        }
        EXPECT_EQ(collisions, 0) << bitmap << ": visible pixels that turn transparent at 16 bits";
    }
}

// Wall frames 0 and 1 are drawn without the colour key, so every pixel of them must be visible.
TEST_F(ArtOutput, WallTilesDrawnWithoutKeyHaveNoKeyPixels) {
    const Sheet stones = ReadSheet("gfx\\steine.spr");
    const BmpPicture picture(File(stones.bitmap));
    ASSERT_TRUE(picture.Loaded());
    for (const int frame : {0, 1}) {
        EXPECT_EQ(VisiblePixels(picture, stones, frame), stones.frameWidth * stones.frameHeight)
            << "wall frame " << frame;
    }
}

// The pointer's hot spot is its top-left pixel, so that pixel must be visible.
TEST_F(ArtOutput, PointersHaveTheirTipAtTheTopLeftPixel) {
    for (const char* pointer : {"gfx\\cursor.spr", "gfx\\gamecursor.spr", "gfx\\wait.spr"}) {
        const BmpPicture picture(File(ReadSheet(pointer).bitmap));
        ASSERT_TRUE(picture.Loaded()) << pointer;
        EXPECT_FALSE(IsKey(picture.At(0, 0))) << pointer;
    }
}

// Buttons come in pairs, normal then highlighted (frames 0 and 1, 2 and 3 and so on).
TEST_F(ArtOutput, HighlightedButtonsKeepTheirOutlineButLookDifferent) {
    for (const char* buttons : {"gfx\\mbuttons.spr", "gfx\\levelbuttons.spr", "gfx\\igbutton1.spr",
                                "gfx\\igbutton2.spr", "gfx\\ready.spr"}) {
        const Sheet sheet = ReadSheet(buttons);
        const BmpPicture picture(File(sheet.bitmap));
        ASSERT_TRUE(picture.Loaded()) << buttons;
        const int perRow = picture.Width() / sheet.frameWidth;
        // A last frame without a partner is not checked.
        for (int normal = 0; normal + 1 < sheet.frames; normal += 2) {
            const auto origin = [&](int f) {
                return std::pair{f % perRow * sheet.frameWidth, f / perRow * sheet.frameHeight};
            };
            const auto [nx, ny] = origin(normal);
            const auto [hx, hy] = origin(normal + 1);
            int silhouetteChanges = 0;
            int colourChanges = 0;
            for (int y = 0; y < sheet.frameHeight; ++y) {
                for (int x = 0; x < sheet.frameWidth; ++x) {
                    const Pixel a = picture.At(nx + x, ny + y);
                    const Pixel b = picture.At(hx + x, hy + y);
                    silhouetteChanges += IsKey(a) != IsKey(b) ? 1 : 0;
                    colourChanges += a != b ? 1 : 0;
                }
            }
            // The same pixels must be transparent in both frames of a pair.
            EXPECT_EQ(silhouetteChanges, 0) << buttons << " button " << normal / 2;
            // More than a quarter of the frame must change colour; a 100 x 40 frame needs over
            // 1000 differing pixels.
            EXPECT_GT(colourChanges, sheet.frameWidth * sheet.frameHeight / 4)
                << buttons << " button " << normal / 2;
        }
    }
}

TEST_F(ArtOutput, InGameButtonsLieInsideTheSidePanelsBorder) {
    // The panel's gold border is 10 pixels wide (DrawPanelFrame).
    const Rect inside = Expanded(kSidePanel, -10);
    struct Placed {
        const char* description;
        int frame;
        HitBox hit; // the button is drawn one pixel up and left of its mouse area
    };
    const Placed buttons[] = {
        {"gfx\\igbutton2.spr", 0, kRestartHit}, {"gfx\\igbutton2.spr", 1, kRestartHit},
        {"gfx\\igbutton1.spr", 0, kUndoHit},    {"gfx\\igbutton1.spr", 1, kUndoHit},
        {"gfx\\igbutton1.spr", 2, kMenuHit},    {"gfx\\igbutton1.spr", 3, kMenuHit},
    };
    for (const Placed& button : buttons) {
        SCOPED_TRACE(testing::Message() << button.description << " frame " << button.frame);
        const Sheet sheet = ReadSheet(button.description);
        const BmpPicture picture(File(sheet.bitmap));
        ASSERT_TRUE(picture.Loaded());
        const int perRow = picture.Width() / sheet.frameWidth;
        const int left = button.frame % perRow * sheet.frameWidth;
        const int top = button.frame / perRow * sheet.frameHeight;
        int outside = 0;
        for (int y = 0; y < sheet.frameHeight; ++y) {
            for (int x = 0; x < sheet.frameWidth; ++x) {
                // A frame pixel at x lies on screen at hit.left - 1 + x, because the button is
                // drawn one pixel up and left of its mouse area.
                const float screenX = static_cast<float>(button.hit.left - 1 + x);
                const float screenY = static_cast<float>(button.hit.top - 1 + y);
                // Half-open bounds, as for the panel rectangle: the right and bottom edges lie
                // outside.
                const bool in = screenX >= inside.left && screenX < inside.right &&
                                screenY >= inside.top && screenY < inside.bottom;
                // Transparent pixels may lie outside the border; visible ones may not.
                outside += !IsKey(picture.At(left + x, top + y)) && !in ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0);
        // At least 30 rows' worth of visible pixels, so a nearly empty frame cannot pass.
        EXPECT_GT(VisiblePixels(picture, sheet, button.frame), sheet.frameWidth * 30);
    }
}

// For a bitmap that fails to load the list stays empty, so the size assertions below fail.
TEST_F(ArtOutput, AnimationsRunTheRightWay) {
    const auto visible = [this](const char* description) {
        const Sheet sheet = ReadSheet(description);
        const BmpPicture picture(File(sheet.bitmap));
        std::vector<int> counts;
        if (picture.Loaded()) {
            for (int f = 0; f < sheet.frames; ++f) {
                counts.push_back(VisiblePixels(picture, sheet, f));
            }
        }
        return counts;
    };
    // The star grows from a speck (frame 0) to its full glint at the window's centre (frame 7).
    const std::vector<int> star = visible("logo\\stars.spr");
    ASSERT_GE(star.size(), 8u);
    // The visible pixel count must grow strictly from each frame to the next.
    for (std::size_t f = 1; f < 8; ++f) {
        EXPECT_GT(star[f], star[f - 1]) << "star frame " << f;
    }
    // Light covers the leaving piece more and more, and the arriving one less and less.
    const std::vector<int> out = visible("gfx\\beamout.spr");
    const std::vector<int> in = visible("gfx\\beamin.spr");
    ASSERT_EQ(out.size(), 15u);
    ASSERT_EQ(in.size(), 15u);
    // The last frame must show more than twice the pixels of the first, and the arriving beam the
    // reverse.
    EXPECT_GT(out[14], 2 * out[0]);
    EXPECT_GT(in[0], 2 * in[14]);
    // The vanishing burst swells until it hides the stone.
    const std::vector<int> vanish = visible("gfx\\delete.spr");
    ASSERT_EQ(vanish.size(), 15u);
    EXPECT_GT(vanish[14], 4 * vanish[0]);
}

// Reads the font description before each of its tests.
class FontOutput : public ArtOutput {
  protected:
    void SetUp() override {
        ArtOutput::SetUp();
        const Section font = ReadSection(File("gfx\\font.fnt"), "XFont");
        const auto value = [&font](const char* key) {
            const auto it = font.find(key);
            return it == font.end() ? std::string() : it->second;
        };
        EXPECT_EQ(Numbers(value("colorkey")), (std::vector<int>{255, 0, 255}));
        bitmap_ = value("fontbitmap");
        height_ = Number(value("height"));
        glyphs_ = value("substitutionstring");
        widths_ = Numbers(value("widths"));
        kernings_ = Numbers(value("kernings"));
        // One width and one kerning for each character of the substitution string, in the same
        // order.
        ASSERT_EQ(widths_.size(), glyphs_.size());
        ASSERT_EQ(kernings_.size(), glyphs_.size());
    }

    // Width of a line of text as drawn: the advances of all characters but the last, plus the
    // last one's glyph width.
    int TextWidth(const std::string& text) const {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto j = glyphs_.find(text[i]);
            if (j == std::string::npos) {
                ADD_FAILURE() << "no glyph for '" << text[i] << "'";
                continue;
            }
            // For "AB" this is the kerning of A plus the width of B. A character without a glyph
            // is reported and adds nothing.
            width += i + 1 == text.size() ? widths_[j] : kernings_[j];
        }
        return width;
    }

    std::string bitmap_;
    int height_ = 0;
    std::string glyphs_;
    std::vector<int> widths_;
    std::vector<int> kernings_;
};

TEST_F(FontOutput, CoversEveryCharacterTheGameDraws) {
    // The capitals, the digits, the blank and the punctuation the screens print.
    for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !'-:.")) {
        EXPECT_NE(glyphs_.find(c), std::string::npos) << "missing '" << c << "'";
    }
    EXPECT_TRUE(IsGamePath(bitmap_)) << bitmap_;
    EXPECT_GT(height_, 0);
    EXPECT_LE(height_, 40);
    int letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        letters += kernings_[glyphs_.find(c)];
    }
    // The 26 kernings must average between 21 and 27 pixels.
    EXPECT_NEAR(letters / 26.0, 24.0, 3.0) << "average advance of the capitals";
}

// Glyphs are packed in the strip in string order, wrapping into rows height_ tall: with a
// 512-pixel strip, a glyph at offset 530 starts 18 pixels into the second row.
TEST_F(FontOutput, GlyphsLieWithinTheStripRows) {
    const BmpPicture strip(File(bitmap_));
    ASSERT_TRUE(strip.Loaded());
    ASSERT_GT(height_, 0);
    EXPECT_EQ(strip.Height() % height_, 0);
    const int w = strip.Width();
    int offset = 0;
    for (std::size_t j = 0; j < glyphs_.size(); ++j) {
        const int left = offset % w;
        const int top = offset / w * height_;
        offset += widths_[j];
        // A glyph must not straddle the end of a row.
        ASSERT_LE(left + widths_[j], w) << "glyph '" << glyphs_[j] << "' runs past its row";
        ASSERT_LE(top + height_, strip.Height()) << "glyph '" << glyphs_[j] << "'";
        int visible = 0;
        for (int y = top; y < top + height_; ++y) {
            for (int x = left; x < left + widths_[j]; ++x) {
                visible += IsKey(strip.At(x, y)) ? 0 : 1;
            }
        }
        // The blank must be wholly transparent, and every other glyph must show pixels.
        if (glyphs_[j] == ' ') {
            EXPECT_EQ(visible, 0) << "the blank shows pixels";
        } else {
            EXPECT_GT(visible, 0) << "glyph '" << glyphs_[j] << "' is empty";
        }
    }
}

// Each limit is the panel's left x plus its width in steps of 32 pixels, less the 10-pixel border.
// For example, 288 + 14 · 32 - 10 = 726, so "CHOOSE A LEVEL" drawn from x 344 may be at most 382
// pixels wide.
TEST_F(FontOutput, TextsFitTheirPanels) {
    struct Placed {
        const char* text;
        int x;
        // The text must end before this x: the inner edge of its panel, or the screen edge.
        int limit;
    };
    const Placed texts[] = {
        {"CHOOSE A LEVEL", 344, 288 + 14 * 32 - 10},
        {"LEVEL SOLVED!", 360, 288 + 14 * 32 - 10},
        {"EXCELLENT !!!", 370, 192 + 20 * 32 - 10},
        {"YOU SOLVED ALL LEVELS.", 260, 192 + 20 * 32 - 10},
        {"NO WAY LEFT.", 368, 192 + 20 * 32 - 10},
        {"NO MOVES LEFT.", 350, 192 + 20 * 32 - 10},
        {"PRESS UNDO OR RESTART.", 260, 192 + 20 * 32 - 10},
        {"GAME SPEED", 397, 128 + 24 * 32 - 10},
        {"SLOW", 653, 128 + 24 * 32 - 10},
        {"LEVEL", 818, 1010},
        {"MOVES", 813, 1010},
        {"STONES", 807, 1010},
        {"255", 866, 1010},
        {"A GAME BY QZB-SOFT", 294, 1024},
        {"DIRECTX-WRAPPER   GLIMMA", 96, 1024},
        {"DON'T FORGET:", 357, 1024},
    };
    for (const Placed& t : texts) {
        EXPECT_LE(t.x + TextWidth(t.text), t.limit) << t.text;
    }
}

// A folder under /proc cannot be written, and a font file that does not exist cannot be read; both
// must make GenerateArt return false.
TEST(ArtGeneration, ReportsFilesItCannotWriteOrReadAsFailure) {
    EXPECT_FALSE(GenerateArt("/proc/plonka-art", ARTGEN_FONT_FILE));
    const TempFolder folder("plonka-art-", TempFolder::Mode::Stay);
    EXPECT_FALSE(GenerateArt(folder.Path(), folder.Path() / "no-such-font.ttf"));
}

} // namespace
