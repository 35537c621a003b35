// Bitmap files: their size, read through the platform's image loader.
#pragma once

#include "platform/win32/win_types.h"

// Width and height in pixels of a .bmp file (path with backslashes, relative to the working
// folder). DD_OK; DDERR_NOTFOUND when the file is missing or not a readable bitmap;
// DDERR_INVALIDOBJECT when its size cannot be read (outputs untouched on failure).
HRESULT GetBitmapSize(const char* path, DWORD* width, DWORD* height);
