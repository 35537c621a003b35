// The records of surfaces and drawing that the software pixels work with: pixel formats, colour
// keys, transformed vertices and the blend and texture-stage values.
#pragma once

#include "platform/pixels/basic_types.h"

// A colour-key range [low, high], both ends inclusive, in the surface's pixel format.
struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

// RGB formats only: 16 bits (5-6-5: 0xF800, 0x7E0, 0x1F) or 32 bits (0xFF0000, 0xFF00, 0xFF).
struct DDPIXELFORMAT {
    DWORD dwSize; // 32
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

static_assert(sizeof(DDPIXELFORMAT) == 32);
inline constexpr DWORD DDPIXELFORMAT_SIZE = 32;

// DDPIXELFORMAT::dwFlags.
inline constexpr DWORD DDPF_RGB = 0x40;

using D3DVALUE = float;
using D3DCOLOR = DWORD; // 0xAARRGGBB

// A transformed and lit vertex: screen position, 1/w, colours and one texture coordinate.
struct D3DTLVERTEX {
    D3DVALUE sx;
    D3DVALUE sy;
    D3DVALUE sz;
    D3DVALUE rhw;
    D3DCOLOR color;
    D3DCOLOR specular;
    D3DVALUE tu;
    D3DVALUE tv;
};

enum D3DBLEND : DWORD {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};

enum D3DTEXTUREOP : DWORD {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};

// Texture-stage arguments.
inline constexpr DWORD D3DTA_DIFFUSE = 0x0;
inline constexpr DWORD D3DTA_CURRENT = 0x1;
inline constexpr DWORD D3DTA_TEXTURE = 0x2;
