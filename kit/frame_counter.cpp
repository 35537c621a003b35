// XFrameCounter: frame counting, the once-per-second text refresh and drawing.
#include "kit/frame_counter.h"

#include "kit/sprite.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/system.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Milliseconds that must pass, strictly more, between two rebuilds of the text.
constexpr DWORD kRefreshInterval = 1000;

// Appends up to count characters of part to text (capacity bytes), keeping it terminated.
void Append(char* text, std::size_t capacity, std::size_t& length, const char* part,
            std::size_t count) {
    // length is always below capacity, so room never wraps. Example: capacity 256 and length 250
    // leave room 5, and a 9-character part is cut to 5.
    const std::size_t room = capacity - 1 - length;
    const std::size_t n = count < room ? count : room;
    std::memcpy(text + length, part, n);
    length += n;
    text[length] = '\0';
}

} // namespace

// The qualified call sets format to null, so Release in the destructor frees nothing that was
// never allocated.
XFrameCounter::XFrameCounter() {
    XFrameCounter::Reset();
}

// Frees the template and resets; the font belongs to the caller and is left alone.
XFrameCounter::~XFrameCounter() {
    XFrameCounter::Release();
}

HRESULT XFrameCounter::SetFormat(const char* newFormat) {
    if (newFormat == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    // The old template is freed before copying, so a failed copy leaves format null and the next
    // rebuild gives an empty text.
    delete[] format;
    format = CopyDescriptionText(newFormat);
    return format != nullptr ? DD_OK : E_OUTOFMEMORY;
}

HRESULT XFrameCounter::SetFont(XFont* newFont) {
    if (newFont == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    font = newFont;
    return DD_OK;
}

HRESULT XFrameCounter::Draw(XSurface* target) {
    // Saturates instead of overflowing when no refresh happens for a very long run.
    if (frames < std::numeric_limits<std::int32_t>::max()) {
        ++frames;
    }
    const DWORD now = GetTickCount();
    // Unsigned subtraction covers a wrap of GetTickCount. lastTick starts at 0, so the first
    // rebuild happens once the tick count passes 1000.
    if (static_cast<DWORD>(now - lastTick) > kRefreshInterval) {
        lastTick = now;
        text[0] = '\0';
        std::size_t length = 0;
        const char* p = format != nullptr ? format : "";
        while (*p != '\0') {
            const char* marker = std::strstr(p, "$f");
            if (marker == nullptr) {
                Append(text, sizeof text, length, p, std::strlen(p));
                break;
            }
            const char digit = marker[2];
            // Example: "$fx" is copied as "$f" and scanning resumes at "x". A "$f" at the end sees
            // the terminator here and is copied the same way.
            if (digit < '0' || digit > '9') {
                Append(text, sizeof text, length, p, static_cast<std::size_t>(marker + 2 - p));
                p = marker + 2;
                continue;
            }
            Append(text, sizeof text, length, p, static_cast<std::size_t>(marker - p));
            char number[16];
            // The digit sets the minimum digit count, so "$f3" with 7 frames gives "007". Sixteen
            // bytes hold any int32 with its sign at the largest precision of 9.
            const int printed = std::snprintf(number, sizeof number, "%.*d", digit - '0', frames);
            Append(text, sizeof text, length, number, static_cast<std::size_t>(printed));
            p = marker + 3;
        }
        // The count restarts only on a rebuild, so the figure shown is the number of frames in the
        // last interval of just over a second.
        frames = 0;
    }
    // The count and text are updated even without a font, so a font set later shows a current
    // figure.
    if (font == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    return font->DrawText(target, x, y, text, DDBLT_WAIT | DDBLT_KEYSRC);
}

HRESULT XFrameCounter::Release() {
    delete[] format;
    Reset();
    return DD_OK;
}

void XFrameCounter::Reset() {
    x = 0;
    y = 0;
    frames = 0;
    lastTick = 0;
    font = nullptr;
    format = nullptr;
    text[0] = '\0';
}
