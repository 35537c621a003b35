// XSprite: loading the description and sheet, sharing sheets, and drawing frames.
#include "kit/sprite.h"

#include "platform/win32/profile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr const char* kSection = "XSprite";

// Separators of description lists: comma, space and tab, in any mix and number.
bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t';
}

// Calls visit(index, token) for each token of value, in order, while visit returns true.
template <typename Visit>
void ForEachToken(const char* value, Visit visit) {
    // Runs of separators yield no empty tokens, so "1,,2" gives indexes 0 and 1, and a value made
    // only of separators never calls visit.
    std::int32_t index = 0;
    const char* p = value;
    while (*p != '\0') {
        while (*p != '\0' && IsSeparator(*p)) {
            ++p;
        }
        const char* start = p;
        while (*p != '\0' && !IsSeparator(*p)) {
            ++p;
        }
        // index advances only for real tokens, and visit returning false stops the scan at once.
        if (p != start &&
            !visit(index++, std::string_view(start, static_cast<std::size_t>(p - start)))) {
            return;
        }
    }
}

} // namespace

// Copies the text with its terminator. On allocation failure it returns null instead of throwing,
// and callers turn that into E_OUTOFMEMORY.
char* CopyDescriptionText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (copy != nullptr) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

bool ReadDescriptionValue(const char* fileName, const char* section, const char* key,
                          char (&value)[kDescriptionValueSize]) {
    // The empty default makes a missing key and a key with an empty value alike: both return
    // false.
    GetPrivateProfileStringA(section, key, "", value, kDescriptionValueSize, fileName);
    return value[0] != '\0';
}

std::int32_t ParseDescriptionNumber(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    // One optional sign is taken, and any character after the digits ends the number, so "12px"
    // gives 12 and "abc" gives 0.
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude; stops growing once past the 32-bit range.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        // Capping at 2^31 stops long digit runs from overflowing while still letting "-2147483648"
        // reach the int32 minimum; "99999999999" clamps to 2147483647.
        magnitude = std::min(magnitude * 10 + (token[i] - '0'), limit);
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(number, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

void ParseDescriptionList(const char* value, std::int32_t* entries, std::int32_t count) {
    ForEachToken(value, [&](std::int32_t index, std::string_view token) {
        // Tokens beyond count are ignored, and entries without a token keep their earlier value,
        // which callers set to 0 first.
        if (index >= count) {
            return false;
        }
        entries[index] = ParseDescriptionNumber(token);
        return true;
    });
}

// Three numbers for red, green and blue, each cut to its low 16 bits before packing. Low and high
// key are the same single colour, and PackColor gives 0 while no display is open.
DDCOLORKEY ParseColorKey(const char* value) {
    std::int32_t rgb[3] = {0, 0, 0};
    ParseDescriptionList(value, rgb, 3);
    const DWORD packed =
        PackColor(static_cast<std::uint16_t>(rgb[0]), static_cast<std::uint16_t>(rgb[1]),
                  static_cast<std::uint16_t>(rgb[2]));
    return DDCOLORKEY{packed, packed};
}

XSprite::XSprite() {
    XSprite::Reset();
}

XSprite::~XSprite() {
    if (loaded) {
        XSprite::Release();
    }
}

HRESULT XSprite::Load(XDisplay* display, const char* name) {
    if (loaded) {
        return DDERR_INVALIDOBJECT;
    }
    if (OpenFile(name, nullptr, OF_EXIST) == HFILE_ERROR) {
        return DDERR_NOTFOUND;
    }
    char value[kDescriptionValueSize];
    if (!ReadDescriptionValue(name, kSection, "ColorKey", value)) {
        return DDERR_NOTFOUND;
    }
    const DDCOLORKEY colorKey = ParseColorKey(value);
    if (!ReadDescriptionValue(name, kSection, "SpriteBitmap", value)) {
        return DDERR_NOTFOUND;
    }
    // The sheet lives on the heap, unlike XFont's member strip, so CopyFrom can share it between
    // sprites by reference count.
    surface = new (std::nothrow) XSurface;
    if (surface == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = surface->LoadBitmap(display, value, &colorKey, DDSCAPS_OFFSCREENPLAIN);
    // Unlike XFont, a sheet that fails to load fails the whole load, and the sprite stays
    // unloaded.
    if (FAILED(result)) {
        delete surface;
        surface = nullptr;
        return result;
    }

    // From here on failures go through Release, which drops the sheet reference and frees
    // fileName.
    loaded = true;
    fileName = CopyDescriptionText(name);
    if (fileName == nullptr) {
        Release();
        return E_OUTOFMEMORY;
    }
    // A missing key releases the sprite. Afterwards framesPerRow is the sheet width divided by the
    // frame width: a 256-pixel sheet with 32-pixel frames holds 8 per row, and a frame width of 0
    // or less gives 0, which makes Draw fail.
    std::int32_t* const fields[] = {&frameCount, &frameWidth, &frameHeight};
    const char* const keys[] = {"Frames", "FrameWidth", "FrameHeight"};
    for (int i = 0; i < 3; ++i) {
        if (!ReadDescriptionValue(name, kSection, keys[i], value)) {
            Release();
            return DDERR_NOTFOUND;
        }
        *fields[i] = ParseDescriptionNumber(value);
    }
    // Sheets are at most a few thousand pixels wide, so the width fits a signed 32-bit value.
    framesPerRow =
        frameWidth > 0
            ? static_cast<std::int32_t>(surface->GetWidth() / static_cast<DWORD>(frameWidth))
            : 0;
    return result;
}

HRESULT XSprite::CopyFrom(XSprite* other) {
    // Fills only an unloaded sprite from a loaded one. The file name is copied first, so a failed
    // allocation changes nothing.
    if (loaded || other == nullptr || !other->loaded) {
        return DDERR_INVALIDOBJECT;
    }
    char* const copy = CopyDescriptionText(other->fileName);
    if (copy == nullptr) {
        return E_OUTOFMEMORY;
    }
    fileName = copy;
    frameHeight = other->frameHeight;
    framesPerRow = other->framesPerRow;
    frameWidth = other->frameWidth;
    frameCount = other->frameCount;
    // The sheet is shared, not duplicated. AddRef pairs with the Release in XSprite::Release,
    // which deletes the sheet only once the count reaches 0.
    surface = other->surface;
    surface->AddRef();
    // Position, frame and visibility are not copied; they keep this sprite's own values.
    loaded = true;
    return DD_OK;
}

HRESULT XSprite::Release() {
    if (!loaded) {
        return DDERR_INVALIDOBJECT;
    }
    // Each holder drops one reference and only the one that brings the count to 0 deletes the
    // sheet, so sprites made by CopyFrom stay drawable after the original is released.
    if (surface != nullptr) {
        surface->Release();
        if (surface->GetRefCount() == 0) {
            delete surface;
            surface = nullptr;
        }
    }
    delete[] fileName;
    Reset();
    return DD_OK;
}

HRESULT XSprite::Restore() {
    if (!loaded) {
        return DDERR_INVALIDOBJECT;
    }
    // A shared sheet is restored through whichever sprite calls this, and every holder sees the
    // same surface.
    return surface->Restore();
}

// Nulls surface without releasing it; Release calls this only after dropping its reference.
void XSprite::Reset() {
    frame = 0;
    x = 0;
    y = 0;
    visible = false;
    surface = nullptr;
    loaded = false;
    frameCount = 0;
    frameWidth = 0;
    frameHeight = 0;
    framesPerRow = 0;
    fileName = nullptr;
}

bool XSprite::GetFrameRect(std::int32_t f, RECT* rect) const {
    // Frames lie row by row, framesPerRow to a row. Example: 8 per row and 32x32 frames put frame
    // 10 at left 64, top 32, right 96, bottom 64.
    if (framesPerRow < 1 || frameWidth < 1 || frameHeight < 1) {
        return false;
    }
    // The products are taken in 64 bits, so large frame numbers or sizes are tested against the
    // LONG range instead of overflowing.
    const std::int64_t left = std::int64_t{f % framesPerRow} * frameWidth;
    const std::int64_t top = std::int64_t{f / framesPerRow} * frameHeight;
    const std::int64_t right = left + frameWidth;
    const std::int64_t bottom = top + frameHeight;
    constexpr std::int64_t low = std::numeric_limits<LONG>::min();
    constexpr std::int64_t high = std::numeric_limits<LONG>::max();
    if (left < low || top < low || right > high || bottom > high) {
        return false;
    }
    *rect = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                 static_cast<LONG>(bottom)};
    return true;
}

HRESULT XSprite::Draw(XSurface* target, DWORD flags) {
    // A hidden sprite succeeds without drawing, even when nothing is loaded.
    if (!visible) {
        return DD_OK;
    }
    RECT source;
    // A visible sprite without a sheet, or with unusable frame sizes, fails here instead of
    // blitting.
    if (target == nullptr || surface == nullptr || !GetFrameRect(frame, &source)) {
        return DDERR_INVALIDOBJECT;
    }
    return surface->Blit(target, x, y, &source, flags);
}
