// The text font: every character the game draws, rendered from the outline font into one strip
// of glyphs, with widths and advances in its description.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/art_families.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/color_key.h"
#include "tools/artgen/description_writer.h"
#include "tools/artgen/game_path.h"
#include "tools/artgen/lettering.h"

namespace {

// The blank sits inside the string so that no reader can trim it away.
constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789!'-:.";
// Pixels per em; capitals then advance about 24 pixels on average.
constexpr float kSize = 31;
// Extra pixels between glyphs, room for the outlines.
constexpr float kTracking = 1.5f;

struct PlacedGlyph {
    char c;
    Shape shape;
    float advance;
};

} // namespace

bool WriteGameFont(const ArtContext& art) {
    LetterStyle style;
    style.outline = 2;
    style.bevel = 1.5f;
    const float margin = style.outline + 1;

    std::vector<PlacedGlyph> glyphs;
    Rect ink;
    for (const char* c = kCharacters; *c != '\0'; ++c) {
        OutlineFont::Glyph glyph;
        if (!art.font.Outline(*c, kSize, {0, 0}, glyph)) {
            return false;
        }
        ink = Union(ink, glyph.shape.bounds);
        glyphs.push_back({*c, glyph.shape, glyph.advance});
    }
    // Every glyph shares one baseline and one pen offset, so spacing stays even.
    const Vec2 origin{margin - std::min(ink.left, 0.0f), margin - ink.top};
    const int height = static_cast<int>(std::ceil(origin.y + ink.bottom + margin));
    // The fade runs over the capitals' height for every glyph alike.
    style.fadeTop = origin.y - art.font.CapHeight(kSize);
    style.fadeBottom = origin.y;

    FontDescription description{"gfx\\font.bmp", height, {}, {}, {}};
    std::vector<Image> strips;
    int stripWidth = 0;
    for (const PlacedGlyph& g : glyphs) {
        const int kerning = static_cast<int>(std::lround(g.advance + kTracking));
        const float inkRight =
            g.shape.bounds.Empty() ? 0 : origin.x + g.shape.bounds.right + margin;
        const int width = std::max(kerning, static_cast<int>(std::ceil(inkRight)));
        Canvas cell(width, height);
        if (!g.shape.bounds.Empty()) {
            DrawLettering(cell, Move(g.shape, origin), style);
        }
        strips.push_back(cell.FlattenKeyed(kInk));
        description.substitution += g.c;
        description.widths.push_back(width);
        description.kernings.push_back(kerning);
        stripWidth += width;
    }

    Image strip(stripWidth, height, kColorKey);
    int x = 0;
    for (const Image& glyph : strips) {
        strip.Paste(glyph, x, 0);
        x += glyph.Width();
    }
    return WriteBmp(strip, HostPath(art.runDir, description.bitmap)) &&
           WriteFontDescription(HostPath(art.runDir, "gfx\\font.fnt"), description);
}
