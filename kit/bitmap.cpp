// Bitmap loading: a file's size, its pixels copied onto a surface, and surfaces made from files.
#include "kit/bitmap.h"

#include "kit/display.h"
#include "kit/surface.h"
#include "platform/gdi.h"

#include <cstdlib>
#include <cstring>

namespace {

HBITMAP LoadBitmapFile(const char* path) {
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

} // namespace

HRESULT GetBitmapSize(const char* path, DWORD* width, DWORD* height) {
    const HBITMAP bitmap = LoadBitmapFile(path);
    if (bitmap == nullptr) {
        return DDERR_NOTFOUND;
    }
    BITMAP info{};
    HRESULT result = DDERR_INVALIDOBJECT;
    if (GetObjectA(bitmap, sizeof info, &info) != 0) {
        *width = static_cast<DWORD>(info.bmWidth);
        *height = static_cast<DWORD>(info.bmHeight);
        result = DD_OK;
    }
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
    const HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr) {
        DeleteObject(bitmap);
        return DDERR_INVALIDOBJECT;
    }
    SelectObject(memory, bitmap);
    HDC target = nullptr;
    if (FAILED(surface->GetDC(&target))) {
        DeleteDC(memory);
        DeleteObject(bitmap);
        return DDERR_INVALIDOBJECT;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const BOOL copied = StretchBlt(target, 0, 0, w, h, memory, 0, 0, w, h, SRCCOPY);
    surface->ReleaseDC(target);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return copied ? DD_OK : DDERR_INVALIDOBJECT;
}

HRESULT XSurface::LoadBitmap(XDisplay* display, const char* path, const DDCOLORKEY* colorKey,
                             DWORD caps) {
    DWORD bitmapWidth = 0;
    DWORD bitmapHeight = 0;
    if (path == nullptr || FAILED(GetBitmapSize(path, &bitmapWidth, &bitmapHeight))) {
        return DDERR_INVALIDOBJECT;
    }
    if (FAILED(Create(display, bitmapWidth, bitmapHeight, colorKey, caps))) {
        return DDERR_INVALIDOBJECT;
    }
    const std::size_t length = std::strlen(path) + 1;
    fileName = static_cast<char*>(std::malloc(length));
    if (fileName == nullptr) {
        Release();
        return E_OUTOFMEMORY;
    }
    std::memcpy(fileName, path, length);
    if (FAILED(LoadPixels(fileName))) {
        Release();
        return DDERR_INVALIDOBJECT;
    }
    return DD_OK;
}
