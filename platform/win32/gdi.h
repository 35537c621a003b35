// GDI stand-in: .bmp files loaded as bitmaps, memory and surface device contexts, pixel copies.
#pragma once

#include "platform/win32/win_types.h"

using HANDLE = void*;

// GetObjectA's record for a bitmap. Loaded bitmaps are 32 bits per pixel, top-down.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x10;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
inline constexpr DWORD SRCCOPY = 0xCC0020;

// Largest bitmap side LoadImageA accepts: the decoder's (kMaxPictureSide), which leaves clear
// room above the game's pictures; the header is checked before any pixel is allocated.
inline constexpr LONG kMaxBitmapSide = 4096;

// Loads a .bmp file (name with backslashes, through HostPath) with LR_LOADFROMFILE; type must be
// IMAGE_BITMAP and cx, cy 0 or the file's own size. Null when the file is missing, damaged,
// larger than kMaxBitmapSide on a side or than kMaxPicturePixels in all, run-length data
// claiming far more pixels than it can describe (PictureCostAcceptable), or not a bitmap.
// instance is not used.
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);
// Fills up to size bytes of a BITMAP for a bitmap handle; returns the bytes written, 0 on
// failure. A null buffer returns the size of BITMAP.
int GetObjectA(HGDIOBJ object, int size, void* buffer);
// A memory device context (dc is ignored); nothing is selected into it yet.
HDC CreateCompatibleDC(HDC dc);
// Selects a bitmap into a memory device context; returns the bitmap it replaces (null if none
// or on failure).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Copies the w x h source area at (sx, sy) to (x, y) with SRCCOPY, converting to the
// destination's pixel format. Sizes must be equal and positive (no scaling or mirroring); both
// areas are clipped to their pictures. TRUE on success, also when nothing remains after
// clipping; FALSE for invalid handles, a context without pixels, or unequal sizes.
BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
BOOL DeleteDC(HDC dc);
// Frees a bitmap; a bitmap still selected into a context stays until that context is deleted.
BOOL DeleteObject(HGDIOBJ object);

// Platform use: a device context drawing into pixels owned by someone else (a locked surface),
// 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel. Freed with DeleteDC.
HDC CreateSurfaceDC(void* pixels, LONG pitch, DWORD width, DWORD height, DWORD bitsPerPixel);
