// XSprite: an animated picture drawn frame by frame from a shared, reference-counted sheet.
#pragma once

#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/win_types.h"

#include <cstdint>
#include <string_view>

// Description-file values (.spr and .fnt), shared with XFont. ------------------------------------

// Values are read into a buffer of this many characters: at most 1023 characters are seen.
inline constexpr int kDescriptionValueSize = 1024;

// Reads key from section of the description fileName into value; false when the key is missing
// or its value is empty (which counts as missing).
bool ReadDescriptionValue(const char* fileName, const char* section, const char* key,
                          char (&value)[kDescriptionValueSize]);

// The longest leading run of an optional sign and decimal digits; anything after it is ignored
// and no digits give 0. Values beyond the 32-bit range saturate at INT32_MIN / INT32_MAX.
std::int32_t ParseDescriptionNumber(std::string_view token);

// Splits value into tokens (maximal runs of characters other than comma, space and tab) and
// stores the number of token i in entries[i] for i below count; entries without a token are left
// as they are and tokens beyond count are ignored.
void ParseDescriptionList(const char* value, std::int32_t* entries, std::int32_t count);

// "ColorKey": red, green and blue from the first three tokens (missing ones 0), each cut to an
// unsigned 16-bit value, packed with PackColor into both ends of the key range.
DDCOLORKEY ParseColorKey(const char* value);

// A heap copy of text made with new[] (free it with delete[]), or null when it cannot be
// allocated.
char* CopyDescriptionText(const char* text);

// The sprite. ------------------------------------------------------------------------------------

// Frames are frameWidth x frameHeight pixels, packed from the sheet's top-left corner left to
// right, then top to bottom, framesPerRow to a row: frame f lies in column f mod framesPerRow and
// row f div framesPerRow. Source rectangles are right and bottom exclusive. Frames is only
// recorded: neither it nor the sheet's height limits the frame drawn.
//
// Description file (.spr), section "XSprite", all keys required: "ColorKey", "SpriteBitmap"
// (path relative to the working folder), "Frames", "FrameWidth", "FrameHeight".
class XSprite {
  public:
    // Set by the user; no kit operation but Reset changes them.
    std::int32_t frame;
    std::int32_t x;
    std::int32_t y;
    bool visible;

    XSprite();
    // Releases a loaded sprite.
    virtual ~XSprite();

    XSprite(const XSprite&) = delete;
    XSprite& operator=(const XSprite&) = delete;

    // Loads the description fileName and its sheet onto display. DD_OK; DDERR_NOTFOUND for a
    // missing file or key (before the sheet loaded: sprite unchanged; after: released);
    // E_OUTOFMEMORY; the code of XSurface::LoadBitmap (not loaded). DDERR_INVALIDOBJECT when the
    // sprite is already loaded (release it first; nothing changes). A FrameWidth of 0, a negative
    // one or one wider than the sheet is accepted and gives a sprite that draws nothing.
    virtual HRESULT Load(XDisplay* display, const char* fileName);
    // Shares other's sheet and frame geometry (one more reference on the sheet); keeps this
    // sprite's frame, position and visible flag. DDERR_INVALIDOBJECT when this sprite is loaded
    // or other is null or not loaded; E_OUTOFMEMORY with nothing changed.
    virtual HRESULT CopyFrom(XSprite* other);
    // Drops the sheet reference (the last owner destroys the sheet) and resets every field.
    // DDERR_INVALIDOBJECT when not loaded.
    virtual HRESULT Release();
    // Restores the sheet's memory and pixels; DDERR_INVALIDOBJECT when not loaded.
    virtual HRESULT Restore();
    // Every field zero, false or null; frees nothing.
    virtual void Reset();

    // Draws frame at (x, y) on target with flags (DDBLT_WAIT, DDBLT_KEYSRC), clipped by the
    // target. DD_OK without drawing when not visible. Draws nothing and returns
    // DDERR_INVALIDOBJECT when there is no target or sheet, no frame per row, a frame size or
    // frame count of 0 or less, or a frame whose rectangle lies beyond 32-bit coordinates.
    HRESULT Draw(XSurface* target, DWORD flags);

    std::int32_t GetFrameWidth() const { return frameWidth; }
    std::int32_t GetFrameHeight() const { return frameHeight; }

    // Read access for the kit and for tests.
    bool IsLoaded() const { return loaded; }
    XSurface* GetSurface() const { return surface; }
    std::int32_t GetFrameCount() const { return frameCount; }
    std::int32_t GetFramesPerRow() const { return framesPerRow; }
    const char* GetFileName() const { return fileName; }
    // The source rectangle of frame f on the sheet; false when there is none (see Draw).
    bool GetFrameRect(std::int32_t f, RECT* rect) const;

  private:
    XSurface* surface;
    bool loaded;
    std::int32_t frameCount;
    std::int32_t frameWidth;
    std::int32_t frameHeight;
    std::int32_t framesPerRow;
    char* fileName;
};
