// Text layout along a baseline.
#include "tools/artgen/text.h"

#include <utility>
#include <vector>

// Tracking is added before every glyph but the first, both where it is placed and on the pen.
// Skipped characters leave first unchanged, so the first glyph actually drawn gets none. An empty
// result has width 0.
TextShape LayoutText(const OutlineFont& font, std::string_view text, float size, Vec2 origin,
                     float tracking) {
    std::vector<Shape> glyphs;
    float pen = origin.x;
    bool first = true;
    for (const char c : text) {
        OutlineFont::Glyph glyph;
        if (!font.Outline(c, size, {pen + (first ? 0 : tracking), origin.y}, glyph)) {
            continue;
        }
        pen += glyph.advance + (first ? 0 : tracking);
        first = false;
        glyphs.push_back(std::move(glyph.shape));
    }
    return {UniteAll(std::move(glyphs)), pen - origin.x};
}

TextShape CentredText(const OutlineFont& font, std::string_view text, float size, Vec2 centre,
                      float tracking) {
    // The text is laid out once at the origin only to measure it. The baseline then goes half a
    // cap height below centre.y, so capitals are centred on it with y growing downwards.
    const float width = LayoutText(font, text, size, {0, 0}, tracking).width;
    const float capHeight = font.CapHeight(size);
    return LayoutText(font, text, size, {centre.x - width / 2, centre.y + capHeight / 2}, tracking);
}
