// Bitmap loading: a file's size, its pixels copied onto a surface, and surfaces made from files.
#include "kit/bitmap.h"

#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/gdi.h"

#include <cstdlib>
#include <cstring>

namespace {

HBITMAP LoadBitmapFile(const char* path) {
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

// The size of a loaded bitmap; false (outputs untouched) when it cannot be read.
bool ReadBitmapSize(HBITMAP bitmap, DWORD* width, DWORD* height) {
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0) {
        return false;
    }
    *width = static_cast<DWORD>(info.bmWidth);
    *height = static_cast<DWORD>(info.bmHeight);
    return true;
}

// Copies the top-left width x height pixels of a loaded bitmap onto a surface through a memory
// device context; the bitmap stays the caller's. DD_OK or DDERR_INVALIDOBJECT.
HRESULT CopyPixels(HBITMAP bitmap, IDirectDrawSurface7* surface, DWORD width, DWORD height) {
    const HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    SelectObject(memory, bitmap);
    HDC target = nullptr;
    if (FAILED(surface->GetDC(&target))) {
        DeleteDC(memory);
        return DDERR_INVALIDOBJECT;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const BOOL copied = StretchBlt(target, 0, 0, w, h, memory, 0, 0, w, h, SRCCOPY);
    surface->ReleaseDC(target);
    DeleteDC(memory);
    return copied ? DD_OK : DDERR_INVALIDOBJECT;
}

} // namespace

HRESULT GetBitmapSize(const char* path, DWORD* width, DWORD* height) {
    const HBITMAP bitmap = LoadBitmapFile(path);
    if (bitmap == nullptr) {
        return DDERR_NOTFOUND;
    }
    const HRESULT result = ReadBitmapSize(bitmap, width, height) ? DD_OK : DDERR_INVALIDOBJECT;
    DeleteObject(bitmap);
    return result;
}

HRESULT XSurface::LoadPixels(const char* path) {
    if (created == 0) {
        return DDERR_INVALIDOBJECT;
    }
    const HBITMAP bitmap = LoadBitmapFile(path);
    if (bitmap == nullptr) {
        return DDERR_NOTFOUND;
    }
    const HRESULT result = CopyPixels(bitmap, surface, width, height);
    DeleteObject(bitmap);
    return result;
}

// The file is decoded once: its size and its pixels come from the same loaded bitmap. Restore
// reads the file again through LoadPixels.
HRESULT XSurface::LoadBitmap(XDisplay* display, const char* path, const DDCOLORKEY* colorKey,
                             DWORD caps) {
    if (path == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    const HBITMAP bitmap = LoadBitmapFile(path);
    DWORD bitmapWidth = 0;
    DWORD bitmapHeight = 0;
    if (bitmap == nullptr || !ReadBitmapSize(bitmap, &bitmapWidth, &bitmapHeight) ||
        FAILED(Create(display, bitmapWidth, bitmapHeight, colorKey, caps))) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        return DDERR_INVALIDOBJECT;
    }
    HRESULT result = DD_OK;
    const std::size_t length = std::strlen(path) + 1;
    fileName = static_cast<char*>(std::malloc(length));
    if (fileName == nullptr) {
        result = E_OUTOFMEMORY;
    } else {
        std::memcpy(fileName, path, length);
        result = CopyPixels(bitmap, surface, width, height);
    }
    DeleteObject(bitmap);
    if (FAILED(result)) {
        Release();
    }
    return result;
}
