// Opaque and colour-keyed rectangle copies: reference, portable scalar and SSE2 versions.
#include "platform/pixels/soft_blit.h"

#include "platform/pixels/pixel_format.h"

#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The mask drops the unused top byte of a 32-bit pixel before the range test; at 16 bits it keeps
// every bit. A key with low above high makes every pixel opaque.
bool Transparent(std::uint32_t pixel, std::uint32_t colorBits, KeyRange key) {
    const std::uint32_t value = pixel & colorBits;
    return value >= key.low && value <= key.high;
}

// Copies pixels from to to-1 of a 16-bit row and leaves the destination pixel as it was wherever
// the source is keyed. The from argument lets the vector copy hand over the leftover tail. All 16
// bits are colour bits, so no mask is needed.
void ScalarRow16(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t from, std::uint32_t to,
                 KeyRange key) {
    for (std::uint32_t x = from; x < to; ++x) {
        std::uint16_t pixel;
        std::memcpy(&pixel, src + std::size_t{x} * 2, 2);
        if (pixel < key.low || pixel > key.high) {
            std::memcpy(dst + std::size_t{x} * 2, &pixel, 2);
        }
    }
}

void ScalarRow32(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t from, std::uint32_t to,
                 KeyRange key) {
    for (std::uint32_t x = from; x < to; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, src + std::size_t{x} * 4, 4);
        // Only the colour bits are tested, but all four bytes, the top byte included, are written.
        const std::uint32_t value = pixel & 0xFFFFFFu;
        if (value < key.low || value > key.high) {
            std::memcpy(dst + std::size_t{x} * 4, &pixel, 4);
        }
    }
}

#if defined(__SSE2__)

// Eight 16-bit pixels a step. In range: neither low - p nor p - high (saturating) is above 0.
std::uint32_t VectorRow16(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                          KeyRange key) {
    const __m128i low = _mm_set1_epi16(static_cast<short>(key.low));
    const __m128i high = _mm_set1_epi16(static_cast<short>(key.high));
    const __m128i zero = _mm_setzero_si128();
    std::uint32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const auto* s = reinterpret_cast<const __m128i*>(src + std::size_t{x} * 2);
        auto* d = reinterpret_cast<__m128i*>(dst + std::size_t{x} * 2);
        const __m128i pixels = _mm_loadu_si128(s);
        // Per lane, both saturating differences are zero only when low <= p <= high. For example,
        // with low 0x10 and high 0x20, p 0x18 gives 0 and 0, while p 0x30 gives 0 and 0x10.
        const __m128i outside =
            _mm_or_si128(_mm_subs_epu16(low, pixels), _mm_subs_epu16(pixels, high));
        const __m128i keyed = _mm_cmpeq_epi16(outside, zero);
        const int mask = _mm_movemask_epi8(keyed);
        // movemask gives two bits per lane. A mask of 0 means no lane is keyed, so all eight
        // pixels are stored. A mask of 0xFFFF means all are keyed and nothing is written. Any
        // other mask blends the old destination in lane by lane.
        if (mask == 0) {
            _mm_storeu_si128(d, pixels);
        } else if (mask != 0xFFFF) {
            const __m128i old = _mm_loadu_si128(d);
            _mm_storeu_si128(
                d, _mm_or_si128(_mm_andnot_si128(keyed, pixels), _mm_and_si128(keyed, old)));
        }
    }
    // The return value is the count of pixels handled, a multiple of 8. For a width of 13 it
    // returns 8, and the scalar copy finishes pixels 8 to 12.
    return x;
}

// Four 32-bit pixels a step; unsigned order through signed compares with the sign bit flipped.
std::uint32_t VectorRow32(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t width,
                          KeyRange key) {
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i bits = _mm_set1_epi32(0xFFFFFF);
    const __m128i low = _mm_set1_epi32(static_cast<int>(key.low ^ 0x80000000u));
    const __m128i high = _mm_set1_epi32(static_cast<int>(key.high ^ 0x80000000u));
    std::uint32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const auto* s = reinterpret_cast<const __m128i*>(src + std::size_t{x} * 4);
        auto* d = reinterpret_cast<__m128i*>(dst + std::size_t{x} * 4);
        const __m128i pixels = _mm_loadu_si128(s);
        // SSE2 has only signed 32-bit compares. Flipping the sign bit of both sides maps unsigned
        // order onto signed order: 0x10 and 0x20 become 0x80000010 and 0x80000020 and still
        // compare as 0x10 < 0x20.
        const __m128i value = _mm_xor_si128(_mm_and_si128(pixels, bits), flip);
        const __m128i opaque =
            _mm_or_si128(_mm_cmplt_epi32(value, low), _mm_cmpgt_epi32(value, high));
        const int mask = _mm_movemask_epi8(opaque);
        // Here the mask marks opaque lanes, four bytes each. A mask of 0xFFFF stores all four
        // pixels, and a mask of 0 skips the store.
        if (mask == 0xFFFF) {
            _mm_storeu_si128(d, pixels);
        } else if (mask != 0) {
            const __m128i old = _mm_loadu_si128(d);
            _mm_storeu_si128(
                d, _mm_or_si128(_mm_and_si128(opaque, pixels), _mm_andnot_si128(opaque, old)));
        }
    }
    // The return value is a multiple of 4; the caller continues from it with the scalar copy.
    return x;
}

#endif

} // namespace

// Both ends are masked to the colour bits, so a 32-bit key of 0xFF00FF00 becomes 0x00FF00,
// matching the masked pixels it is compared with.
KeyRange MakeKeyRange(const DDCOLORKEY& key, DWORD bitsPerPixel) {
    const std::uint32_t bits = ColorBits(bitsPerPixel);
    return {key.dwColorSpaceLowValue & bits, key.dwColorSpaceHighValue & bits};
}

void CopyOpaque(const BlitRows& rows) {
    // Row length in bytes: 10 pixels at 16 bits is 20 bytes. Rows may be padded beyond this, so
    // each row is copied on its own at its pitch.
    const std::size_t bytes = std::size_t{rows.width} * (rows.bitsPerPixel / 8);
    for (std::uint32_t y = 0; y < rows.height; ++y) {
        std::memcpy(rows.dst + y * rows.dstPitch, rows.src + y * rows.srcPitch, bytes);
    }
}

void CopyKeyedReference(const BlitRows& rows, KeyRange key) {
    const std::uint32_t colorBits = ColorBits(rows.bitsPerPixel);
    for (std::uint32_t y = 0; y < rows.height; ++y) {
        const std::uint8_t* src = rows.src + y * rows.srcPitch;
        std::uint8_t* dst = rows.dst + y * rows.dstPitch;
        for (std::uint32_t x = 0; x < rows.width; ++x) {
            const std::uint32_t pixel = ReadPixel(src, x, rows.bitsPerPixel);
            if (!Transparent(pixel, colorBits, key)) {
                WritePixel(dst, x, rows.bitsPerPixel, pixel);
            }
        }
    }
}

void CopyKeyedScalar(const BlitRows& rows, KeyRange key) {
    for (std::uint32_t y = 0; y < rows.height; ++y) {
        const std::uint8_t* src = rows.src + y * rows.srcPitch;
        std::uint8_t* dst = rows.dst + y * rows.dstPitch;
        if (rows.bitsPerPixel == 16) {
            ScalarRow16(src, dst, 0, rows.width, key);
        } else {
            ScalarRow32(src, dst, 0, rows.width, key);
        }
    }
}

void CopyKeyedVector(const BlitRows& rows, KeyRange key) {
#if defined(__SSE2__)
    for (std::uint32_t y = 0; y < rows.height; ++y) {
        const std::uint8_t* src = rows.src + y * rows.srcPitch;
        std::uint8_t* dst = rows.dst + y * rows.dstPitch;
        if (rows.bitsPerPixel == 16) {
            // The vector pass returns where it stopped and the scalar pass starts there, so every
            // pixel of the row is handled once.
            ScalarRow16(src, dst, VectorRow16(src, dst, rows.width, key), rows.width, key);
        } else {
            ScalarRow32(src, dst, VectorRow32(src, dst, rows.width, key), rows.width, key);
        }
    }
#else
    // When SSE2 is not available at build time, the scalar copy gives the same result.
    CopyKeyedScalar(rows, key);
#endif
}

void CopyOverlapping(const BlitRows& rows, std::optional<KeyRange> key) {
    // With the destination after the source in memory, the copy runs from the last pixel back
    // (rows bottom up, each right to left); otherwise from the first forward. Either way every
    // write lands on a pixel whose source value was already read or is never read.
    const bool backwards = std::less<const std::uint8_t*>{}(rows.src, rows.dst);
    const std::size_t bytes = std::size_t{rows.width} * (rows.bitsPerPixel / 8);
    const std::uint32_t colorBits = ColorBits(rows.bitsPerPixel);
    for (std::uint32_t row = 0; row < rows.height; ++row) {
        // Example: with the destination one row below the source, a forward copy would overwrite
        // source row 1 while writing destination row 0. Going bottom up reads row 1 before it is
        // overwritten.
        const std::uint32_t y = backwards ? rows.height - 1 - row : row;
        const std::uint8_t* src = rows.src + y * rows.srcPitch;
        std::uint8_t* dst = rows.dst + y * rows.dstPitch;
        if (!key) {
            // memmove copes with overlap inside a row, so only the row order matters here.
            std::memmove(dst, src, bytes);
            continue;
        }
        for (std::uint32_t i = 0; i < rows.width; ++i) {
            // Keyed pixels go in the same direction as the rows. Otherwise a destination a few
            // pixels to the right would overwrite source pixels of the same row before they are
            // read.
            const std::uint32_t x = backwards ? rows.width - 1 - i : i;
            const std::uint32_t pixel = ReadPixel(src, x, rows.bitsPerPixel);
            if (!Transparent(pixel, colorBits, *key)) {
                WritePixel(dst, x, rows.bitsPerPixel, pixel);
            }
        }
    }
}
