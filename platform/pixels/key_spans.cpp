// Finding the opaque runs of a keyed picture and copying sub-rectangles run by run.
#include "platform/pixels/key_spans.h"

#include "platform/pixels/pixel_format.h"

#include <algorithm>
#include <cstring>
#include <new>

// Forced inlining compiles the moves into Copy32 and Copy64 under those functions' targets, so
// Moves<32> and Moves<64> become single vector moves there.
#define PLONKA_ALWAYS_INLINE __attribute__((always_inline)) inline

namespace {

// Moves of N bytes: through memcpy, since rows are not aligned, which compiles to one vector move
// where the target has N-byte vectors.
template <std::size_t N>
struct Moves {
    static constexpr std::size_t kBytes = N;
    PLONKA_ALWAYS_INLINE static void Move(std::uint8_t* dst, const std::uint8_t* src) {
        typedef unsigned char Chunk __attribute__((vector_size(N)));
        Chunk chunk;
        std::memcpy(&chunk, src, sizeof chunk);
        std::memcpy(dst, &chunk, sizeof chunk);
    }
};

// Copies one run of n bytes (n even, as runs are whole pixels) with moves of up to Wide bytes.
// Runs are short, so this beats a call to memcpy: overlapping moves cover both ends without a
// byte loop.
template <std::size_t Wide>
PLONKA_ALWAYS_INLINE void CopyRun(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
    // Trace n = 100 with Wide 64: moves at 0 and at 36 only, since the loop runs while at < 36;
    // the two overlap by 28 bytes.
    if (n >= Wide) {
        Moves<Wide>::Move(dst, src);
        for (std::size_t at = Wide; at < n - Wide; at += Wide) {
            Moves<Wide>::Move(dst + at, src + at);
        }
        Moves<Wide>::Move(dst + n - Wide, src + n - Wide);
        return;
    }
    // if constexpr keeps CopyRun<16> from instantiating Moves<8>; below 16 bytes the memcpy pairs
    // take over.
    if constexpr (Wide > 16) {
        if (n >= Wide / 2) {
            Moves<Wide / 2>::Move(dst, src);
            Moves<Wide / 2>::Move(dst + n - Wide / 2, src + n - Wide / 2);
            return;
        }
        // Halving repeats: n = 20 at Wide 64 falls past 64 and 32 into CopyRun<32>, which copies
        // bytes 0 to 16 and 4 to 20.
        CopyRun<Wide / 2>(dst, src, n);
    } else if (n >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 8, src + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(dst, src, 2);
    }
}

// Calls visit(start, end) for every maximal run of opaque pixels of one row.
template <typename Visit>
void ForEachRun(const std::uint8_t* row, std::uint32_t width, DWORD bitsPerPixel,
                std::uint32_t colorBits, KeyRange key, Visit visit) {
    std::uint32_t x = 0;
    // Each pass skips keyed pixels, then collects the opaque ones after them, so runs are
    // half-open and ordered: keyed, opaque, opaque, keyed gives visit(1, 3).
    while (x < width) {
        auto opaque = [&](std::uint32_t at) {
            const std::uint32_t value = ReadPixel(row, at, bitsPerPixel) & colorBits;
            return value < key.low || value > key.high;
        };
        while (x < width && !opaque(x)) {
            ++x;
        }
        const std::uint32_t start = x;
        while (x < width && opaque(x)) {
            ++x;
        }
        if (x > start) {
            visit(start, x);
        }
    }
}

} // namespace

bool KeySpans::Build(const std::uint8_t* pixels, std::ptrdiff_t pitch, std::uint32_t width,
                     std::uint32_t height, DWORD bitsPerPixel, KeyRange key) {
    valid_ = false;
    // Run ends are stored in 16 bits and may equal width, so wider pictures are refused and valid_
    // stays false.
    if (width > 0xFFFF) {
        return false;
    }
    const std::uint32_t colorBits = ColorBits(bitsPerPixel);
    std::size_t count = 0;
    // Counting first lets each array be allocated once at its exact size.
    for (std::uint32_t y = 0; y < height; ++y) {
        ForEachRun(pixels + y * pitch, width, bitsPerPixel, colorBits, key,
                   [&](std::uint32_t, std::uint32_t) { ++count; });
    }
    // One block beyond the whole ones, so x >> kBlockShift stays in range for every x up to width.
    const std::uint32_t blocks = (width >> kBlockShift) + 1;
    // rowFirst_[height] is a sentinel: rowFirst_[y + 1] always ends row y's runs.
    rowFirst_.reset(new (std::nothrow) std::uint32_t[std::size_t{height} + 1]);
    blockFirst_.reset(new (std::nothrow) std::uint32_t[std::size_t{height} * blocks]);
    runs_.reset(new (std::nothrow) Run[std::max<std::size_t>(count, 1)]);
    // Indices into runs_ are 32-bit; on any failure all three arrays are dropped and valid_ stays
    // false.
    if (!rowFirst_ || !blockFirst_ || !runs_ || count > 0xFFFFFFFFu) {
        rowFirst_.reset();
        blockFirst_.reset();
        runs_.reset();
        return false;
    }
    std::uint32_t next = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        rowFirst_[y] = next;
        ForEachRun(pixels + y * pitch, width, bitsPerPixel, colorBits, key,
                   [&](std::uint32_t start, std::uint32_t end) {
                       runs_[next++] = {static_cast<std::uint16_t>(start),
                                        static_cast<std::uint16_t>(end)};
                   });
        std::uint32_t run = rowFirst_[y];
        // For each block, the first run of this row ending right of the block's left edge, or the
        // row's end; run never goes back, so this costs runs plus blocks per row.
        for (std::uint32_t block = 0; block < blocks; ++block) {
            while (run < next && runs_[run].end <= block << kBlockShift) {
                ++run;
            }
            blockFirst_[std::size_t{y} * blocks + block] = run;
        }
    }
    rowFirst_[height] = next;
    height_ = height;
    blocks_ = blocks;
    valid_ = true;
    return true;
}

// rows.src must point at the sheet's pixel (x, y), since both offsets are counted from x.
template <std::size_t Wide, std::size_t bytesPerPixel>
PLONKA_ALWAYS_INLINE void KeySpans::CopyWith(const BlitRows& rows, std::uint32_t x,
                                             std::uint32_t y) const {
    const std::uint32_t right = x + rows.width;
    // Copy rows below the sheet's last row are skipped.
    for (std::uint32_t row = 0; row < rows.height && y + row < height_; ++row) {
        const std::uint32_t sheetRow = y + row;
        const Run* last = runs_.get() + rowFirst_[sheetRow + 1];
        // The first run that ends right of x: from its block, at most a few steps on.
        const Run* run =
            runs_.get() + blockFirst_[std::size_t{sheetRow} * blocks_ + (x >> kBlockShift)];
        while (run != last && run->end <= x) {
            ++run;
        }
        const std::uint8_t* src = rows.src + row * rows.srcPitch;
        std::uint8_t* dst = rows.dst + row * rows.dstPitch;
        for (; run != last && run->start < right; ++run) {
            // Clips to [x, right) relative to x: x = 10, width 20, run [5, 40) gives pixels 0 to
            // 20; run [12, 18) gives 2 to 8.
            const std::uint32_t from = std::max<std::uint32_t>(run->start, x) - x;
            const std::uint32_t to = std::min<std::uint32_t>(run->end, right) - x;
            CopyRun<Wide>(dst + from * bytesPerPixel, src + from * bytesPerPixel,
                          (to - from) * bytesPerPixel);
        }
    }
}

template <std::size_t Wide>
PLONKA_ALWAYS_INLINE void KeySpans::CopyAnyDepth(const BlitRows& rows, std::uint32_t x,
                                                 std::uint32_t y) const {
    // Every depth but 16 is copied as 4-byte pixels.
    if (rows.bitsPerPixel == 16) {
        CopyWith<Wide, 2>(rows, x, y);
    } else {
        CopyWith<Wide, 4>(rows, x, y);
    }
}

#if defined(__x86_64__)
// Built for AVX2 so the inlined Moves<32> compile to 32-byte vector moves; called only when the
// CPU reports AVX2.
__attribute__((target("avx2"))) void KeySpans::Copy32(const BlitRows& rows, std::uint32_t x,
                                                      std::uint32_t y) const {
    CopyAnyDepth<32>(rows, x, y);
}

// Built for AVX-512F, for 64-byte moves; called only when the CPU reports it.
__attribute__((target("avx512f"))) void KeySpans::Copy64(const BlitRows& rows, std::uint32_t x,
                                                         std::uint32_t y) const {
    CopyAnyDepth<64>(rows, x, y);
}
#endif

void KeySpans::Copy(const BlitRows& rows, std::uint32_t x, std::uint32_t y, MoveWidth width) const {
#if defined(__x86_64__)
    // Both checks run once, at the first call.
    static const bool have32 = __builtin_cpu_supports("avx2");
    static const bool have64 = __builtin_cpu_supports("avx512f");
    const bool any = width == MoveWidth::Best;
    // Best takes the widest moves the CPU has; Bytes64 falls back to 32-byte moves without
    // AVX-512F, and Bytes32 never takes 64.
    if (have64 && (any || width == MoveWidth::Bytes64)) {
        Copy64(rows, x, y);
        return;
    }
    if (have32 && (any || width == MoveWidth::Bytes64 || width == MoveWidth::Bytes32)) {
        Copy32(rows, x, y);
        return;
    }
#else
    // Marks width used on other targets, where every call takes 16-byte moves.
    static_cast<void>(width);
#endif
    // Any other width, or a CPU without the wider moves, takes 16-byte moves.
    CopyAnyDepth<16>(rows, x, y);
}
