// Finding the opaque runs of a keyed picture and copying sub-rectangles run by run.
#include "platform/key_spans.h"

#include "platform/pixel_format.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__GNUC__)
// Forced inlining puts each helper into the body of its caller, so inside CopyWide the moves are
// compiled under that function's AVX2 target instead of being called as baseline code.
#define PLONKA_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define PLONKA_ALWAYS_INLINE inline
#endif

namespace {

// Run copies move 16 bytes at a time everywhere, and 32 where AVX2 is available.
struct NarrowMoves {
    static constexpr std::size_t kBytes = 16;
    PLONKA_ALWAYS_INLINE static void Move(std::uint8_t* dst, const std::uint8_t* src) {
        std::memcpy(dst, src, kBytes);
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
// Defined only for x86-64 GNU builds; it switches on both CopyWide and the run-time AVX2 check in
// Copy.
#define PLONKA_WIDE_MOVES 1
struct WideMoves {
    // Moved through memcpy: the rows are not 32-byte aligned, and it compiles to one move.
    typedef unsigned char Chunk __attribute__((vector_size(32)));
    static constexpr std::size_t kBytes = 32;
    PLONKA_ALWAYS_INLINE static void Move(std::uint8_t* dst, const std::uint8_t* src) {
        Chunk chunk;
        std::memcpy(&chunk, src, sizeof chunk);
        std::memcpy(dst, &chunk, sizeof chunk);
    }
};
#endif

// Copies one run of n bytes (n even, as runs are whole pixels). Runs are short, so this beats a
// call to memcpy: overlapping moves cover both ends without a byte loop.
template <typename Moves>
PLONKA_ALWAYS_INLINE void CopyRun(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
    constexpr std::size_t wide = Moves::kBytes;
    // Trace for n = 40 with 16-byte moves: bytes 0 to 16, the loop's single move at 16, then the
    // last move at 24, overlapping the one before; n equal to the move width moves the same bytes
    // twice.
    if (n >= wide) {
        Moves::Move(dst, src);
        for (std::size_t at = wide; at < n - wide; at += wide) {
            Moves::Move(dst + at, src + at);
        }
        Moves::Move(dst + n - wide, src + n - wide);
    } else if (n >= 16) {
        std::memcpy(dst, src, 16);
        std::memcpy(dst + n - 16, src + n - 16, 16);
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
    // Each pass skips keyed pixels, then takes the opaque ones after them, so runs are half-open
    // and come left to right: keyed, opaque, opaque, keyed gives visit(1, 3).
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
    // Runs keep start and end as 16-bit values and end can equal width, so wider pictures are
    // refused with valid_ left false.
    if (width > 0xFFFF) {
        return false;
    }
    const std::uint32_t colorBits = ColorBits(bitsPerPixel);
    std::size_t count = 0;
    // The first pass only counts runs, so each of the three arrays below is allocated once at its
    // exact size.
    for (std::uint32_t y = 0; y < height; ++y) {
        ForEachRun(pixels + y * pitch, width, bitsPerPixel, colorBits, key,
                   [&](std::uint32_t, std::uint32_t) { ++count; });
    }
    // One block more than whole blocks fit, so x >> kBlockShift names a block for every x up to
    // and including width.
    const std::uint32_t blocks = (width >> kBlockShift) + 1;
    // One entry more than rows: rowFirst_[y + 1] ends row y's runs, the last row included.
    rowFirst_.reset(new (std::nothrow) std::uint32_t[std::size_t{height} + 1]);
    blockFirst_.reset(new (std::nothrow) std::uint32_t[std::size_t{height} * blocks]);
    runs_.reset(new (std::nothrow) Run[std::max<std::size_t>(count, 1)]);
    // Run indices are 32-bit; on any failure all three arrays are freed and the spans stay
    // invalid.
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
        // Each block gets the first run of the row that ends right of the block's left edge, or
        // the row's end when none does; run only moves forward, so this pass is linear in runs
        // plus blocks.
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

// rows.src must point at the sheet's pixel (x, y): source and destination offsets are both taken
// relative to x.
template <typename Moves, std::size_t bytesPerPixel>
PLONKA_ALWAYS_INLINE void KeySpans::CopyWith(const BlitRows& rows, std::uint32_t x,
                                             std::uint32_t y) const {
    const std::uint32_t right = x + rows.width;
    // Rows past the sheet's height copy nothing.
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
        // The first run starting at or right of the copy's right edge ends the row.
        for (; run != last && run->start < right; ++run) {
            // Clips each run to [x, right) relative to x: with x = 10 and width 20, run [5, 40)
            // copies pixels 0 to 20 and run [12, 18) pixels 2 to 8.
            const std::uint32_t from = std::max<std::uint32_t>(run->start, x) - x;
            const std::uint32_t to = std::min<std::uint32_t>(run->end, right) - x;
            CopyRun<Moves>(dst + from * bytesPerPixel, src + from * bytesPerPixel,
                           (to - from) * bytesPerPixel);
        }
    }
}

#if defined(PLONKA_WIDE_MOVES)
__attribute__((target("avx2"))) void KeySpans::CopyWide(const BlitRows& rows, std::uint32_t x,
                                                        std::uint32_t y) const {
    // Any depth other than 16 is copied as 4-byte pixels.
    if (rows.bitsPerPixel == 16) {
        CopyWith<WideMoves, 2>(rows, x, y);
    } else {
        CopyWith<WideMoves, 4>(rows, x, y);
    }
}
#endif

void KeySpans::Copy(const BlitRows& rows, std::uint32_t x, std::uint32_t y,
                    [[maybe_unused]] MoveWidth width) const {
#if defined(PLONKA_WIDE_MOVES)
    // Asked once, at the first call.
    static const bool haveAvx2 = __builtin_cpu_supports("avx2");
    // Any other MoveWidth keeps the 16-byte moves even where AVX2 is present.
    if (width == MoveWidth::Best && haveAvx2) {
        CopyWide(rows, x, y);
        return;
    }
#endif
    if (rows.bitsPerPixel == 16) {
        CopyWith<NarrowMoves, 2>(rows, x, y);
    } else {
        CopyWith<NarrowMoves, 4>(rows, x, y);
    }
}
