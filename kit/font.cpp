// XFont: loading the description and strip, and drawing text glyph by glyph.
#include "kit/font.h"

#include "kit/sprite.h"
#include "platform/win32/profile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

namespace {

constexpr const char* kSection = "XFont";

// Bounds of a LONG, widened to 64 bits, so that DrawText can test the pen before narrowing it to a
// blit coordinate.
constexpr std::int64_t kLongMin = std::numeric_limits<LONG>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<LONG>::max();

// Keeps the pen far from the 64-bit limits however many kernings are added; a pen beyond the
// 32-bit range draws nothing anyway.
constexpr std::int64_t kPenLimit = std::int64_t{1} << 40;

// The source rectangle of a glyph starting at strip offset s with the given width, on a strip of
// stripWidth (at least 1) pixels; false when it has no area or lies beyond 32-bit coordinates.
bool GlyphRect(std::int64_t s, std::int32_t width, std::int32_t height, std::int64_t stripWidth,
               RECT* rect) {
    // Negative widths earlier in the strip can make s negative. Such glyphs are not cut, and
    // neither are glyphs without area.
    if (s < 0 || width < 1 || height < 1) {
        return false;
    }
    // Worked example: with W = 100, height 16, s = 230 and width 12, the glyph is in row 2, which
    // gives left 30, top 32, right 42 and bottom 48.
    const std::int64_t left = s % stripWidth;
    const std::int64_t top = s / stripWidth * height;
    const std::int64_t right = left + width;
    const std::int64_t bottom = top + height;
    // Width and height are at least 1, so right and bottom exceed left and top, and checking the
    // far edges alone bounds all four.
    if (right > kLongMax || bottom > kLongMax) {
        return false;
    }
    *rect = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                 static_cast<LONG>(bottom)};
    return true;
}

} // namespace

// The qualified call puts every field in its unloaded state. It also fills glyphOf with -1, so
// DrawText on an unloaded font finds no glyph.
XFont::XFont() {
    XFont::Reset();
}

// Only a loaded font has anything to free; Release on an unloaded one would just return
// DDERR_INVALIDOBJECT.
XFont::~XFont() {
    if (loaded) {
        XFont::Release();
    }
}

HRESULT XFont::Load(XDisplay* display, const char* name) {
    if (loaded) {
        return DDERR_INVALIDOBJECT;
    }
    // OF_EXIST only tests that the file can be opened, so a missing description fails before any
    // key is read.
    if (OpenFile(name, nullptr, OF_EXIST) == HFILE_ERROR) {
        return DDERR_NOTFOUND;
    }
    char value[kDescriptionValueSize];
    // These first two keys are read before loaded is set, so if either is missing the call returns
    // with the font untouched.
    if (!ReadDescriptionValue(name, kSection, "ColorKey", value)) {
        return DDERR_NOTFOUND;
    }
    const DDCOLORKEY colorKey = ParseColorKey(value);
    if (!ReadDescriptionValue(name, kSection, "FontBitmap", value)) {
        return DDERR_NOTFOUND;
    }
    // A strip that fails to load leaves the font usable with its metrics; the code is returned
    // at the end.
    const HRESULT result = surface.LoadBitmap(display, value, &colorKey, DDSCAPS_OFFSCREENPLAIN);

    // From here on the font counts as loaded, so each later failure goes through Release. Release
    // frees whatever was allocated so far; members not yet allocated are still null from Reset.
    loaded = true;
    fileName = CopyDescriptionText(name);
    if (fileName == nullptr) {
        Release();
        return E_OUTOFMEMORY;
    }
    if (!ReadDescriptionValue(name, kSection, "Height", value)) {
        Release();
        return DDERR_NOTFOUND;
    }
    height = ParseDescriptionNumber(value);
    if (!ReadDescriptionValue(name, kSection, "SubstitutionString", value)) {
        Release();
        return DDERR_NOTFOUND;
    }
    substitution = CopyDescriptionText(value);
    if (substitution == nullptr) {
        Release();
        return E_OUTOFMEMORY;
    }
    // ReadDescriptionValue rejects an empty value, so the substitution string has at least one
    // character and glyphCount is at least 1.
    glyphCount = static_cast<std::int32_t>(std::strlen(substitution));
    // Zero-initialised arrays give 0 for list entries the description leaves out. Kernings is
    // allocated only when widths was, so one null check covers both.
    widths = new (std::nothrow) std::int32_t[glyphCount]();
    kernings = widths != nullptr ? new (std::nothrow) std::int32_t[glyphCount]() : nullptr;
    if (kernings == nullptr) {
        Release();
        return E_OUTOFMEMORY;
    }
    if (!ReadDescriptionValue(name, kSection, "Widths", value)) {
        Release();
        return DDERR_NOTFOUND;
    }
    ParseDescriptionList(value, widths, glyphCount);
    if (!ReadDescriptionValue(name, kSection, "Kernings", value)) {
        Release();
        return DDERR_NOTFOUND;
    }
    ParseDescriptionList(value, kernings, glyphCount);
    // The table is built last, after widths is filled, because glyph offsets are running sums of
    // the widths.
    BuildGlyphTable();
    return result;
}

void XFont::BuildGlyphTable() {
    std::fill(std::begin(glyphOf), std::end(glyphOf), -1);
    std::fill(std::begin(offsetOf), std::end(offsetOf), 0);
    // A 64-bit offset holds the sum of up to glyphCount 32-bit widths without overflow.
    std::int64_t s = 0;
    for (std::int32_t j = 0; j < glyphCount; ++j) {
        const auto c = static_cast<unsigned char>(substitution[j]);
        // Only the first occurrence of a character claims it, but a duplicate still adds its width
        // to s. Example: with substitution "aba" and widths 5, 6, 7, 'a' is glyph 0 at offset 0
        // and 'b' is glyph 1 at offset 5; the second 'a', at offset 11, is never drawn.
        if (glyphOf[c] < 0) {
            glyphOf[c] = j;
            offsetOf[c] = s;
        }
        s += widths[j];
    }
}

HRESULT XFont::Release() {
    if (!loaded) {
        return DDERR_INVALIDOBJECT;
    }
    // The strip is a member, so it is released but not deleted. Reset afterwards nulls the freed
    // pointers, so a second Release returns DDERR_INVALIDOBJECT.
    surface.Release();
    delete[] fileName;
    delete[] substitution;
    delete[] kernings;
    delete[] widths;
    Reset();
    return DD_OK;
}

HRESULT XFont::Restore() {
    if (!loaded) {
        return DDERR_INVALIDOBJECT;
    }
    return surface.Restore();
}

void XFont::Reset() {
    glyphCount = 0;
    height = 0;
    widths = nullptr;
    kernings = nullptr;
    substitution = nullptr;
    fileName = nullptr;
    loaded = false;
    std::fill(std::begin(glyphOf), std::end(glyphOf), -1);
}

HRESULT XFont::DrawText(XSurface* target, LONG x, LONG y, const char* text, DWORD flags) {
    if (target == nullptr || text == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    // Read once, because the strip width W folds the offset of every glyph in the text into rows.
    const std::int64_t stripWidth = surface.GetWidth();
    HRESULT result = DD_OK;
    // The pen is 64-bit so that kerning sums can leave the LONG range without overflow. Glyphs out
    // there are skipped, but the pen keeps moving.
    std::int64_t pen = x;
    for (const char* c = text; *c != '\0'; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        const std::int32_t j = glyphOf[character];
        if (j < 0) {
            continue;
        }
        const std::int64_t s = offsetOf[character];
        RECT source;
        // An empty strip, left by a failed LoadBitmap, cannot be folded, since dividing by W = 0
        // is undefined. The glyph is skipped, but the error becomes the result.
        if (stripWidth == 0) {
            result = DDERR_INVALIDOBJECT;
        } else if (pen >= kLongMin && pen <= kLongMax &&
                   GlyphRect(s, widths[j], height, stripWidth, &source)) {
            result = surface.Blit(target, static_cast<LONG>(pen), y, &source, flags);
        }
        // Clamping to plus or minus 2^40 keeps the next 32-bit kerning far from 64-bit overflow.
        // Example: x = 10 with kernings 8 and -3 puts the next pens at 18 and 15.
        pen = std::clamp(pen + kernings[j], -kPenLimit, kPenLimit);
    }
    return result;
}
