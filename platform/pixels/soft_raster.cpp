// Edge-function rasterisation of one triangle with stage-0 shading and alpha blending.
#include "platform/pixels/soft_raster.h"

#include "platform/pixels/pixel_format.h"

#include <algorithm>
#include <cmath>

namespace {

// Channels hold 0 to 255, so the products in Mul, at most 255*255, fit in 32 bits.
struct Rgba {
    std::uint32_t r;
    std::uint32_t g;
    std::uint32_t b;
    std::uint32_t a;
};

// Twice the signed area of the triangle a, b, p. It is positive on one side of the line from a to
// b, negative on the other and 0 on it.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// With y pointing down and the edge functions positive inside, a top edge runs exactly
// horizontally to the right and a left edge runs upwards.
bool TopLeft(float ax, float ay, float bx, float by) {
    // Used only to break ties for pixel centres lying exactly on an edge, so a pixel on an edge
    // shared by two triangles is drawn by just one of them.
    return (ay == by && bx > ax) || by < ay;
}

// Clamps a coordinate to [0, size - 1]; not-a-number gives 0.
std::uint32_t Texel(float coordinate, std::uint32_t size) {
    // The coordinate is scaled and truncated: u 0.5 on a 64-texel row gives 32, and u 1.0 gives
    // 64, clamped to 63. Negative values and NaN fail the positive test and give 0.
    const float scaled = coordinate * static_cast<float>(size);
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= static_cast<float>(size - 1)) {
        return size - 1;
    }
    return static_cast<std::uint32_t>(scaled);
}

std::uint32_t Channel(float value) {
    if (!(value > 0.0f)) {
        return 0;
    }
    // Rounds to nearest, so 127.6 gives 128; negative values and NaN give 0.
    return value >= 255.0f ? 255u : static_cast<std::uint32_t>(value + 0.5f);
}

std::uint32_t Mul(std::uint32_t a, std::uint32_t b) {
    // Computes a*b/255 rounded, which keeps 255 at 255: (255*255+127)/255 is 255, and 128 times
    // 255 gives 128.
    return (a * b + 127) / 255;
}

Rgba Argument(DWORD arg, const Rgba& texel, const Rgba& diffuse) {
    // Only D3DTA_TEXTURE picks the texel; D3DTA_DIFFUSE, D3DTA_CURRENT and any other value give
    // the diffuse colour.
    return arg == D3DTA_TEXTURE ? texel : diffuse; // stage 0: current is the diffuse colour
}

Rgba Combine(DWORD op, const Rgba& arg1, const Rgba& arg2) {
    switch (op) {
    case D3DTOP_SELECTARG2:
        return arg2;
    case D3DTOP_MODULATE:
        return {Mul(arg1.r, arg2.r), Mul(arg1.g, arg2.g), Mul(arg1.b, arg2.b), Mul(arg1.a, arg2.a)};
    // SELECTARG1, DISABLE and any op not listed give arg1.
    default:
        return arg1;
    }
}

std::uint32_t Factor(DWORD blend, std::uint32_t alpha) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_SRCALPHA:
        return alpha;
    case D3DBLEND_INVSRCALPHA:
        return 255 - alpha;
    // D3DBLEND_ONE and any unlisted value give full weight.
    default:
        return 255;
    }
}

std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, std::uint32_t srcFactor,
                    std::uint32_t dstFactor) {
    // Example: source 200 at SRCALPHA with alpha 128 gives Mul(200,128) = 100, and destination 100
    // at INVSRCALPHA (127) gives 50, for 150. The sum is clamped at 255 for factor pairs such as
    // ONE and ONE.
    return std::min<std::uint32_t>(255, Mul(src, srcFactor) + Mul(dst, dstFactor));
}

void ShadePixel(const RasterImage& target, const RasterImage* texture, const RasterState& state,
                std::uint32_t x, std::uint32_t y, float u, float v, const Rgba& diffuse) {
    // Without a texture the texel is opaque white, so MODULATE leaves the diffuse colour
    // unchanged.
    Rgba texel{255, 255, 255, 255};
    if (texture != nullptr) {
        const std::uint8_t* row = texture->pixels + Texel(v, texture->height) * texture->pitch;
        const std::uint32_t pixel = ReadPixel(row, Texel(u, texture->width), texture->bitsPerPixel);
        const std::uint32_t color = pixel & ColorBits(texture->bitsPerPixel);
        // A keyed texel leaves the target pixel untouched, with or without blending. The key is
        // compared with the colour bits only.
        if (state.colorKey && state.textureKeyed && color >= state.textureKey.low &&
            color <= state.textureKey.high) {
            return;
        }
        const std::uint32_t rgb = RgbFromPixel(pixel, texture->bitsPerPixel);
        // Texel alpha is always 255, since neither format stores an alpha.
        texel = {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255};
    }
    const Rgba color = Combine(state.colorOp, Argument(state.colorArg1, texel, diffuse),
                               Argument(state.colorArg2, texel, diffuse));
    const Rgba alpha = Combine(state.alphaOp, Argument(state.alphaArg1, texel, diffuse),
                               Argument(state.alphaArg2, texel, diffuse));
    std::uint8_t* row = target.pixels + y * target.pitch;
    std::uint32_t r = color.r;
    std::uint32_t g = color.g;
    std::uint32_t b = color.b;
    if (state.blend) {
        // Blending reads the target pixel back. At 16 bits it is widened from 5-6-5 and narrowed
        // again on writing, so the low bits of the blend result are dropped.
        const std::uint32_t old =
            RgbFromPixel(ReadPixel(row, x, target.bitsPerPixel), target.bitsPerPixel);
        const std::uint32_t fs = Factor(state.srcBlend, alpha.a);
        const std::uint32_t fd = Factor(state.destBlend, alpha.a);
        r = Blend(r, old >> 16 & 0xFF, fs, fd);
        g = Blend(g, old >> 8 & 0xFF, fs, fd);
        b = Blend(b, old & 0xFF, fs, fd);
    }
    WritePixel(row, x, target.bitsPerPixel,
               PixelFromRgb(r << 16 | g << 8 | b, target.bitsPerPixel));
}

bool Finite(const D3DTLVERTEX& v) {
    // Colours are integers, so only positions and texture coordinates are tested; sz and rhw are
    // not used here.
    return std::isfinite(v.sx) && std::isfinite(v.sy) && std::isfinite(v.tu) && std::isfinite(v.tv);
}

float ColorChannel(D3DCOLOR color, int shift) {
    return static_cast<float>(color >> shift & 0xFF);
}

} // namespace

void DrawTriangle(const RasterImage& target, const RasterImage* texture, const RasterState& state,
                  const D3DTLVERTEX& a, const D3DTLVERTEX& b0, const D3DTLVERTEX& c0) {
    if (!Finite(a) || !Finite(b0) || !Finite(c0)) {
        return;
    }
    // Example: a (0,0), b (0,4), c (4,0) gives -16. Swapping b and c makes it 16, so for either
    // winding all three edge functions are positive inside.
    float area = Edge(a.sx, a.sy, b0.sx, b0.sy, c0.sx, c0.sy);
    const bool swap = area < 0.0f;
    const D3DTLVERTEX& b = swap ? c0 : b0;
    const D3DTLVERTEX& c = swap ? b0 : c0;
    area = std::fabs(area);
    // Zero area, from collinear vertices, or an area that overflowed to infinity draws nothing.
    if (!(area > 0.0f) || !std::isfinite(area)) {
        return;
    }
    // Builds the bounding box in whole pixels, cut to the clip area. For x from 1.2 to 4.7 it
    // gives columns 1 to 4, whose centres 1.5 to 4.5 are tested. The clip bounds are unsigned, so
    // the casts below never see a negative value.
    const float minX =
        std::max(std::floor(std::min({a.sx, b.sx, c.sx})), static_cast<float>(state.clipLeft));
    const float maxX =
        std::min(std::ceil(std::max({a.sx, b.sx, c.sx})), static_cast<float>(state.clipRight));
    const float minY =
        std::max(std::floor(std::min({a.sy, b.sy, c.sy})), static_cast<float>(state.clipTop));
    const float maxY =
        std::min(std::ceil(std::max({a.sy, b.sy, c.sy})), static_cast<float>(state.clipBottom));
    if (!(minX < maxX) || !(minY < maxY)) {
        return;
    }
    // Each edge function belongs to the vertex opposite it: w0 uses edge b to c and weighs vertex
    // a.
    const bool topLeft0 = TopLeft(b.sx, b.sy, c.sx, c.sy);
    const bool topLeft1 = TopLeft(c.sx, c.sy, a.sx, a.sy);
    const bool topLeft2 = TopLeft(a.sx, a.sy, b.sx, b.sy);
    const auto x0 = static_cast<std::uint32_t>(minX);
    const auto x1 = static_cast<std::uint32_t>(maxX);
    const auto y0 = static_cast<std::uint32_t>(minY);
    const auto y1 = static_cast<std::uint32_t>(maxY);
    for (std::uint32_t y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (std::uint32_t x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = Edge(b.sx, b.sy, c.sx, c.sy, px, py);
            const float w1 = Edge(c.sx, c.sy, a.sx, a.sy, px, py);
            const float w2 = Edge(a.sx, a.sy, b.sx, b.sy, px, py);
            // Centres strictly inside pass; centres exactly on an edge pass only when it is a top
            // or left edge.
            const bool inside = (w0 > 0.0f || (w0 == 0.0f && topLeft0)) &&
                                (w1 > 0.0f || (w1 == 0.0f && topLeft1)) &&
                                (w2 > 0.0f || (w2 == 0.0f && topLeft2));
            if (!inside) {
                continue;
            }
            // The three weights sum to 1 and interpolate linearly in screen space; rhw is not
            // used.
            const float l0 = w0 / area;
            const float l1 = w1 / area;
            const float l2 = w2 / area;
            auto mix = [&](float va, float vb, float vc) { return l0 * va + l1 * vb + l2 * vc; };
            auto channel = [&](int shift) {
                return Channel(mix(ColorChannel(a.color, shift), ColorChannel(b.color, shift),
                                   ColorChannel(c.color, shift)));
            };
            // D3DCOLOR is 0xAARRGGBB, so shifts 16, 8, 0 and 24 pick red, green, blue and alpha.
            const Rgba diffuse{channel(16), channel(8), channel(0), channel(24)};
            ShadePixel(target, texture, state, x, y, mix(a.tu, b.tu, c.tu), mix(a.tv, b.tv, c.tv),
                       diffuse);
        }
    }
}
