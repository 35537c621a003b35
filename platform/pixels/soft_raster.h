// Triangle rasteriser of the software Direct3D device: textured, keyed and blended pixels.
#pragma once

#include "platform/pixels/soft_blit.h"
#include "platform/pixels/surface_records.h"

#include <cstddef>
#include <cstdint>

// Pixels of a render target or texture, 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel.
struct RasterImage {
    std::uint8_t* pixels;
    std::ptrdiff_t pitch;
    std::uint32_t width;
    std::uint32_t height;
    DWORD bitsPerPixel;
};

struct RasterState {
    // The area drawn into, right and bottom exclusive; must lie inside the target.
    std::uint32_t clipLeft;
    std::uint32_t clipTop;
    std::uint32_t clipRight;
    std::uint32_t clipBottom;
    bool blend;
    DWORD srcBlend;  // D3DBLEND_ZERO, _ONE, _SRCALPHA or _INVSRCALPHA
    DWORD destBlend; // likewise
    bool colorKey;   // drop texels inside textureKey (when the texture has a key)
    DWORD colorOp;   // D3DTOP_* of stage 0
    DWORD colorArg1; // D3DTA_*
    DWORD colorArg2;
    DWORD alphaOp;
    DWORD alphaArg1;
    DWORD alphaArg2;
    bool textureKeyed;
    KeyRange textureKey;
};

// Draws one triangle of either winding. Pixels whose centre lies inside (top-left rule) and
// inside the clip area are shaded: colours and texture coordinates are interpolated linearly,
// the texture (null: white) is point-sampled with coordinates clamped to its edges. Triangles
// with a coordinate that is not finite are skipped.
void DrawTriangle(const RasterImage& target, const RasterImage* texture, const RasterState& state,
                  const D3DTLVERTEX& a, const D3DTLVERTEX& b, const D3DTLVERTEX& c);
