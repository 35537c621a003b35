// XFont: single lines of text drawn glyph by glyph from a bitmap strip.
#pragma once

#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/win_types.h"

#include <cstdint>

// Glyph j shows substitution[j], is widths[j] pixels wide and height pixels high, and moves the
// pen right by kernings[j]. The glyphs lie side by side in substitution order as one strip folded
// into rows of the bitmap's width W: glyph j starts at s = widths[0] + ... + widths[j-1], in row
// s div W (pixel rows r * height to (r + 1) * height, bottom exclusive) at x = s mod W.
//
// Description file (.fnt), section "XFont", all keys required: "ColorKey", "FontBitmap" (path
// relative to the working folder), "Height", "SubstitutionString", "Widths", "Kernings" (lists of
// whole numbers separated by commas and/or blanks; missing entries 0, extra ones ignored).
class XFont {
  public:
    XFont();
    // Releases a loaded font.
    virtual ~XFont();

    XFont(const XFont&) = delete;
    XFont& operator=(const XFont&) = delete;

    // Loads the description fileName and its strip onto display. DD_OK; DDERR_NOTFOUND for a
    // missing file, "ColorKey" or "FontBitmap" (font unchanged) or a missing later key (font
    // released); E_OUTOFMEMORY (released). When only the strip fails to load, the font is loaded
    // with an empty strip and the code of XSurface::LoadBitmap is returned. DDERR_INVALIDOBJECT
    // when the font is already loaded (release it first; nothing changes).
    virtual HRESULT Load(XDisplay* display, const char* fileName);
    // Releases the strip, frees the tables and resets; DDERR_INVALIDOBJECT when not loaded.
    virtual HRESULT Release();
    // Restores the strip's memory and pixels; DDERR_INVALIDOBJECT when not loaded.
    virtual HRESULT Restore();
    // Counts 0, pointers null, not loaded; frees nothing and leaves the strip alone.
    virtual void Reset();

    // Draws text with its first glyph's top-left corner at (x, y) on target, with flags
    // (DDBLT_WAIT, DDBLT_KEYSRC). Characters without a glyph are skipped without moving the pen;
    // a character that occurs twice in the substitution string uses its first glyph. Returns the
    // last blit's result, DD_OK when nothing was blitted. Glyphs that cannot be cut from the strip
    // are not drawn: with an empty strip (W = 0) the result is DDERR_INVALIDOBJECT; glyphs with a
    // width or height of 0 or less, or lying beyond 32-bit coordinates, are skipped (the pen still
    // moves). DDERR_INVALIDOBJECT, nothing drawn, for a null target or text.
    HRESULT DrawText(XSurface* target, LONG x, LONG y, const char* text, DWORD flags);

    // Read access for the kit and for tests.
    bool IsLoaded() const { return loaded; }
    XSurface& GetSurface() { return surface; }
    std::int32_t GetGlyphCount() const { return glyphCount; }
    std::int32_t GetHeight() const { return height; }
    const std::int32_t* GetWidths() const { return widths; }
    const std::int32_t* GetKernings() const { return kernings; }
    const char* GetSubstitution() const { return substitution; }
    const char* GetFileName() const { return fileName; }

  private:
    // Fills glyphOf and offsetOf from substitution and widths.
    void BuildGlyphTable();

    bool loaded;
    XSurface surface;
    std::int32_t glyphCount;
    std::int32_t height;
    std::int32_t* widths;
    std::int32_t* kernings;
    char* substitution;
    char* fileName;
    // Built at Load: for each character its first glyph (-1 when it has none) and that glyph's
    // strip offset s, so that DrawText finds a glyph without scanning the substitution string.
    std::int32_t glyphOf[256];
    std::int64_t offsetOf[256];
};
