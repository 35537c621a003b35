// GDI: bitmaps decoded by the host's picture decoder, device contexts, converting pixel copies.
#include "platform/win32/gdi.h"

#include "platform/host/paths.h"
#include "platform/host/picture_decoder.h"
#include "platform/pixels/pixel_format.h"
#include "platform/win32/bmp_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Whole files are read into memory first; a valid bitmap within the picture bounds is never
// larger.
constexpr long kMaxFileSize = long{kMaxPicturePixels} * 4 + (1L << 20);
// The side limit given to the header check and the decoder must equal the host picture side limit;
// changing one without the other stops the build.
static_assert(kMaxBitmapSide == kMaxPictureSide);

// Deleter for the unique_ptr in ReadWholeFile, so every early return there closes the file.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Pixels that a device context reads or writes.
struct PixelView {
    // Rows start pitch bytes apart. The pitch is signed, and the sizes are 64-bit, so StretchBlt's
    // offset arithmetic on int coordinates cannot overflow.
    std::uint8_t* pixels;
    std::ptrdiff_t pitch;
    std::int64_t width;
    std::int64_t height;
    // 16 or 32 for a surface view (CreateSurfaceDC refuses others); always 32 for a selected
    // bitmap (see ViewOf).
    DWORD bitsPerPixel;
};

struct Bitmap;

// A context created by CreateCompatibleDC has neither member set until SelectObject sets selected.
// One from CreateSurfaceDC has only surfaceView, and SelectObject refuses it, so both are never
// set at once.
struct DeviceContext {
    Bitmap* selected = nullptr;             // memory context: the bitmap selected into it
    std::unique_ptr<PixelView> surfaceView; // surface context: the surface's pixels
};

struct Bitmap {
    HostPicture picture; // 32 bits per pixel, X8R8G8B8
    // Mirrors DeviceContext::selected: SelectObject and DeleteDC update both sides together, so a
    // bitmap sits in at most one context. deletePending is set by DeleteObject while selected; the
    // bitmap is freed when it leaves that context.
    DeviceContext* selectedInto = nullptr;
    bool deletePending = false;
};

// Every live handle and what it is, so that stale or foreign handles are refused.
enum class Kind { Bitmap, DeviceContext };
// Handles are the objects' own addresses. A lookup checks both that the address is live and its
// kind, so a context handle passed where a bitmap is expected is refused.
std::unordered_map<const void*, Kind>& LiveObjects() {
    static std::unordered_map<const void*, Kind> objects;
    return objects;
}

Bitmap* AsBitmap(HGDIOBJ handle) {
    const auto found = LiveObjects().find(handle);
    if (found == LiveObjects().end() || found->second != Kind::Bitmap) {
        return nullptr;
    }
    return reinterpret_cast<Bitmap*>(handle);
}

DeviceContext* AsDeviceContext(HDC handle) {
    const auto found = LiveObjects().find(handle);
    if (found == LiveObjects().end() || found->second != Kind::DeviceContext) {
        return nullptr;
    }
    return reinterpret_cast<DeviceContext*>(handle);
}

// Callers free a bitmap only once no context will use its pointer again: SelectObject has already
// replaced it, and DeleteDC deletes the context right after.
void DestroyBitmap(Bitmap* bitmap) {
    LiveObjects().erase(bitmap);
    delete bitmap;
}

// The handle is the context's address, and it is valid only while registered here.
HDC Register(DeviceContext* dc) {
    LiveObjects().emplace(dc, Kind::DeviceContext);
    return reinterpret_cast<HDC>(dc);
}

// A surface context copies its own view; a memory context describes its selected bitmap at 32 bits
// per pixel. False for a memory context with nothing selected, which makes StretchBlt fail.
bool ViewOf(const DeviceContext& dc, PixelView* view) {
    if (dc.surfaceView) {
        *view = *dc.surfaceView;
        return true;
    }
    if (dc.selected == nullptr) {
        return false;
    }
    const HostPicture& picture = dc.selected->picture;
    *view = {picture.pixels, picture.pitch, picture.width, picture.height, 32};
    return true;
}

// The whole file, or an empty vector when it cannot be read or is implausibly large.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    // The size is found by seeking to the end.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return {};
    }
    const long size = std::ftell(file.get());
    // ftell gives -1 on failure, which size <= 0 refuses along with empty files. kMaxFileSize
    // allows 4 bytes for each pixel of the largest picture plus 1 MiB more.
    if (size <= 0 || size > kMaxFileSize || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A short read counts as unreadable, and LoadImageA returns null for it.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return {};
    }
    return bytes;
}

std::optional<HostPicture> DecodeBmp(const std::vector<std::uint8_t>& bytes) {
    // The header is judged against the side limit before DecodeBmpPicture allocates any pixels.
    if (!BmpHeaderAcceptable(bytes.data(), bytes.size(), kMaxBitmapSide)) {
        return std::nullopt;
    }
    return DecodeBmpPicture(bytes, kMaxBitmapSide);
}

} // namespace

HANDLE LoadImageA(HINSTANCE, const char* name, UINT type, int cx, int cy, UINT flags) {
    // Only the LR_LOADFROMFILE bit of flags is tested; other bits such as LR_CREATEDIBSECTION are
    // accepted and have no effect.
    if (name == nullptr || type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) {
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes = ReadWholeFile(HostPath(name));
    if (bytes.empty()) {
        return nullptr;
    }
    std::optional<HostPicture> picture = DecodeBmp(bytes);
    // 0 takes the file's own size; any other value must match exactly, because nothing is scaled.
    // For example, cx = 640 for a 320-wide file gives null.
    if (!picture || (cx != 0 && cx != picture->width) || (cy != 0 && cy != picture->height)) {
        return nullptr;
    }
    // With nothrow new, a failed allocation returns null like every other failure instead of
    // throwing.
    auto* bitmap = new (std::nothrow) Bitmap;
    if (bitmap == nullptr) {
        return nullptr;
    }
    bitmap->picture = std::move(*picture);
    // Registered only once fully built, so no handle ever names a half-made bitmap.
    LiveObjects().emplace(bitmap, Kind::Bitmap);
    return bitmap;
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
    const Bitmap* bitmap = AsBitmap(object);
    if (bitmap == nullptr) {
        return 0;
    }
    // The size query with a null buffer is answered before size is looked at.
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(BITMAP));
    }
    if (size <= 0) {
        return 0;
    }
    const HostPicture& picture = bitmap->picture;
    // bmType 0, one plane, 32 bits. bmBits is the picture's pixel pointer itself, so it stays
    // valid only while the bitmap lives.
    const BITMAP record{0, picture.width, picture.height, picture.pitch, 1, 32, picture.pixels};
    // A smaller size gets only the first size bytes of the record, and that count is returned.
    const std::size_t bytes = std::min(static_cast<std::size_t>(size), sizeof record);
    std::memcpy(buffer, &record, bytes);
    return static_cast<int>(bytes);
}

HDC CreateCompatibleDC(HDC) {
    // Until a bitmap is selected, ViewOf fails for this context, and so does StretchBlt.
    auto* dc = new (std::nothrow) DeviceContext;
    return dc == nullptr ? nullptr : Register(dc);
}

HDC CreateSurfaceDC(void* pixels, LONG pitch, DWORD width, DWORD height, DWORD bitsPerPixel) {
    if (pixels == nullptr || (bitsPerPixel != 16 && bitsPerPixel != 32)) {
        return nullptr;
    }
    auto* dc = new (std::nothrow) DeviceContext;
    if (dc == nullptr) {
        return nullptr;
    }
    // The context owns only the view; the pixels stay the caller's, and DeleteDC never frees them.
    dc->surfaceView.reset(new (std::nothrow) PixelView{static_cast<std::uint8_t*>(pixels), pitch,
                                                       width, height, bitsPerPixel});
    if (!dc->surfaceView) {
        // This context was never registered, so it is deleted directly.
        delete dc;
        return nullptr;
    }
    return Register(dc);
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ object) {
    DeviceContext* dc = AsDeviceContext(dcHandle);
    Bitmap* bitmap = AsBitmap(object);
    // Refuses surface contexts, and a bitmap already selected into another context.
    if (dc == nullptr || bitmap == nullptr || dc->surfaceView ||
        (bitmap->selectedInto != nullptr && bitmap->selectedInto != dc)) {
        return nullptr;
    }
    Bitmap* previous = dc->selected;
    // Selecting the bitmap already there changes nothing and returns it.
    if (previous == bitmap) {
        return object;
    }
    dc->selected = bitmap;
    bitmap->selectedInto = dc;
    // A first selection returns null, which looks the same as a failure.
    if (previous == nullptr) {
        return nullptr;
    }
    previous->selectedInto = nullptr;
    // A bitmap whose deletion was deferred is freed as it leaves; null is returned so the caller
    // never receives a freed handle.
    if (previous->deletePending) {
        DestroyBitmap(previous);
        return nullptr;
    }
    return reinterpret_cast<HGDIOBJ>(previous);
}

BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop) {
    const DeviceContext* destDc = AsDeviceContext(dest);
    const DeviceContext* srcDc = AsDeviceContext(src);
    PixelView to;
    PixelView from;
    // Fails when either context lacks pixels, the rop is not SRCCOPY, the sizes differ (no
    // stretching) or a size is not positive.
    if (destDc == nullptr || srcDc == nullptr || !ViewOf(*destDc, &to) || !ViewOf(*srcDc, &from) ||
        rop != SRCCOPY || w != sw || h != sh || w <= 0 || h <= 0) {
        return FALSE;
    }
    // Skip whatever lies left of or above either picture, then cut at their right and bottom.
    const std::int64_t skipX = std::max<std::int64_t>({0, -std::int64_t{x}, -std::int64_t{sx}});
    const std::int64_t skipY = std::max<std::int64_t>({0, -std::int64_t{y}, -std::int64_t{sy}});
    const std::int64_t dx = std::int64_t{x} + skipX;
    const std::int64_t dy = std::int64_t{y} + skipY;
    const std::int64_t fx = std::int64_t{sx} + skipX;
    const std::int64_t fy = std::int64_t{sy} + skipY;
    // Continuing the example with w = 10, to.width = 100, from.width = 10: width = min(7, 100, 5)
    // = 5. A result of 0 or less runs no loop, and the call still returns TRUE.
    const std::int64_t width = std::min({w - skipX, to.width - dx, from.width - fx});
    const std::int64_t height = std::min({h - skipY, to.height - dy, from.height - fy});
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* in = from.pixels + (fy + row) * from.pitch;
        std::uint8_t* out = to.pixels + (dy + row) * to.pitch;
        for (std::int64_t col = 0; col < width; ++col) {
            // Every pixel passes through RGB, so 16- and 32-bit pictures copy into each other;
            // equal formats take the same path.
            const std::uint32_t rgb =
                RgbFromPixel(ReadPixel(in, static_cast<std::uint32_t>(fx + col), from.bitsPerPixel),
                             from.bitsPerPixel);
            WritePixel(out, static_cast<std::uint32_t>(dx + col), to.bitsPerPixel,
                       PixelFromRgb(rgb, to.bitsPerPixel));
        }
    }
    return TRUE;
}

BOOL DeleteDC(HDC dcHandle) {
    DeviceContext* dc = AsDeviceContext(dcHandle);
    if (dc == nullptr) {
        return FALSE;
    }
    // A deferred deletion completes here. Otherwise the bitmap stays live, unselected, and free to
    // be selected elsewhere.
    if (Bitmap* bitmap = dc->selected) {
        bitmap->selectedInto = nullptr;
        if (bitmap->deletePending) {
            DestroyBitmap(bitmap);
        }
    }
    LiveObjects().erase(dc);
    // The surface view goes with the context through its unique_ptr.
    delete dc;
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    Bitmap* bitmap = AsBitmap(object);
    if (bitmap == nullptr) {
        return FALSE;
    }
    // The handle stays registered until it is freed, so the context keeps drawing it and
    // GetObjectA still answers for it.
    if (bitmap->selectedInto != nullptr) {
        bitmap->deletePending = true;
        return TRUE;
    }
    DestroyBitmap(bitmap);
    return TRUE;
}
