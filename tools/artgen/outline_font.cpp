// FreeType-backed glyph outlines, flattened into polygons.
#include "tools/artgen/outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <utility>

#include "tools/artgen/primitives.h"

// Owns the FreeType library and the face opened from it. The destructor releases the face before
// the library it belongs to.
struct OutlineFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    Handles() = default;
    // Copying is deleted so that two holders can never release the same handles.
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// Each curve segment becomes this many straight lines.
constexpr int kCurveSteps = 8;

// Collects a glyph's contours in pixel space (y down), with curves flattened into lines.
struct Flattener {
    Vec2 origin;
    std::vector<Contour> contours;
    Vec2 pen;

    // FreeType coordinates are 26.6 fixed point with y pointing up, so they are divided by 64 and
    // y is flipped about the origin.
    Vec2 ToPixels(const FT_Vector* v) const {
        return {origin.x + static_cast<float>(v->x) / 64, origin.y - static_cast<float>(v->y) / 64};
    }

    // Each move starts a new contour, so a glyph with holes, such as 'O', yields several contours.
    static int MoveTo(const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        self->pen = self->ToPixels(to);
        self->contours.push_back({self->pen});
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        self->pen = self->ToPixels(to);
        self->contours.back().push_back(self->pen);
        return 0;
    }

    // A quadratic Bézier sampled at t = 1/8 to 1. The start point is skipped because it is already
    // the last point of the contour.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        const Vec2 p0 = self->pen;
        const Vec2 p1 = self->ToPixels(control);
        const Vec2 p2 = self->ToPixels(to);
        for (int i = 1; i <= kCurveSteps; ++i) {
            const float t = static_cast<float>(i) / kCurveSteps;
            const float u = 1 - t;
            self->contours.back().push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
        }
        self->pen = p2;
        return 0;
    }

    // The cubic counterpart of ConicTo, sampled the same way.
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* self = static_cast<Flattener*>(user);
        const Vec2 p0 = self->pen;
        const Vec2 p1 = self->ToPixels(c1);
        const Vec2 p2 = self->ToPixels(c2);
        const Vec2 p3 = self->ToPixels(to);
        for (int i = 1; i <= kCurveSteps; ++i) {
            const float t = static_cast<float>(i) / kCurveSteps;
            const float u = 1 - t;
            self->contours.back().push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) +
                                            p2 * (3 * u * t * t) + p3 * (t * t * t));
        }
        self->pen = p3;
        return 0;
    }
};

} // namespace

OutlineFont::OutlineFont() : handles_(std::make_unique<Handles>()) {}

OutlineFont::~OutlineFont() = default;

bool OutlineFont::Open(const std::filesystem::path& file) {
    // The library is created only on the first call and reused after that. On failure the handle
    // is reset so a later call can try again.
    if (handles_->library == nullptr && FT_Init_FreeType(&handles_->library) != 0) {
        handles_->library = nullptr;
        return false;
    }
    // A face opened earlier is released before the next file is opened.
    if (handles_->face != nullptr) {
        FT_Done_Face(handles_->face);
        handles_->face = nullptr;
    }
    if (FT_New_Face(handles_->library, file.c_str(), 0, &handles_->face) != 0) {
        handles_->face = nullptr;
        return false;
    }
    // When the face is not scalable the call returns false, but the face stays open.
    return FT_IS_SCALABLE(handles_->face);
}

bool OutlineFont::Outline(char c, float size, Vec2 origin, Glyph& out) const {
    FT_Face face = handles_->face;
    if (face == nullptr ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) {
        return false;
    }
    // The cast to unsigned char keeps characters above 127 from becoming negative codes. Index 0
    // means the font has no glyph for the character.
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
    // Hinting is turned off so the outline keeps its exact shape at any size. Only outline glyphs
    // can be decomposed.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    Flattener flattener{origin, {}, {}};
    const FT_Outline_Funcs funcs{
        &Flattener::MoveTo, &Flattener::LineTo, &Flattener::ConicTo, &Flattener::CubicTo, 0, 0};
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener) != 0) {
        return false;
    }
    out.shape = Polygon(std::move(flattener.contours));
    // linearHoriAdvance is 16.16 fixed point, hence the division by 65536.
    out.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
    return true;
}

// Measures the top of an 'H' drawn with its baseline at y = 0. Since y points down, that top is
// negative and is negated. When the glyph is missing, 0.73 of the size is used instead.
float OutlineFont::CapHeight(float size) const {
    Glyph h;
    if (!Outline('H', size, {0, 0}, h)) {
        return size * 0.73f;
    }
    return -h.shape.bounds.top;
}
