// Pixel format records of the two surface formats.
#include "platform/pixels/pixel_format.h"

#include <initializer_list>

// Any depth other than 16 gets the 32-bit X8R8G8B8 masks. The record is zeroed first, so FourCC
// and the alpha mask stay 0.
void DescribePixelFormat(DWORD bitsPerPixel, DDPIXELFORMAT* format) {
    *format = {};
    format->dwSize = DDPIXELFORMAT_SIZE;
    format->dwFlags = DDPF_RGB;
    format->dwRGBBitCount = bitsPerPixel;
    if (bitsPerPixel == 16) {
        format->dwRBitMask = 0xF800;
        format->dwGBitMask = 0x07E0;
        format->dwBBitMask = 0x001F;
    } else {
        format->dwRBitMask = 0xFF0000;
        format->dwGBitMask = 0x00FF00;
        format->dwBBitMask = 0x0000FF;
    }
}

DWORD DepthOfPixelFormat(const DDPIXELFORMAT& format) {
    if ((format.dwFlags & DDPF_RGB) == 0) {
        return 0;
    }
    DDPIXELFORMAT expected;
    // Each candidate depth is compared with the record DescribePixelFormat builds, so the two
    // functions accept exactly the same masks. Only the RGB flag, the bit count and the three
    // colour masks decide; size, FourCC and alpha mask are not looked at.
    for (const DWORD depth : {DWORD{16}, DWORD{32}}) {
        DescribePixelFormat(depth, &expected);
        if (format.dwRGBBitCount == depth && format.dwRBitMask == expected.dwRBitMask &&
            format.dwGBitMask == expected.dwGBitMask && format.dwBBitMask == expected.dwBBitMask) {
            return depth;
        }
    }
    return 0;
}
