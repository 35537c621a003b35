// The opaque runs of every row of a colour-keyed picture, found once so that keyed blits of any
// sub-rectangle copy just those runs and spend nothing on transparent pixels.
#pragma once

#include "platform/pixels/soft_blit.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class KeySpans {
  public:
    bool Valid() const { return valid_; }
    // Forgets the runs; the owner calls this whenever the pixels may have changed.
    void Invalidate() { valid_ = false; }
    // Scans a width x height picture (width at most 65535). False, and not valid, when memory
    // runs out.
    bool Build(const std::uint8_t* pixels, std::ptrdiff_t pitch, std::uint32_t width,
               std::uint32_t height, DWORD bitsPerPixel, KeyRange key);
    // The widest moves a copy may use: Best takes 64 bytes with AVX-512, 32 with AVX2, else 16;
    // the others cap the width (so every version can be checked on a machine that has them).
    enum class MoveWidth { Best, Bytes16, Bytes32, Bytes64 };
    // Copies the opaque pixels of the source area whose top-left pixel is (x, y) of the scanned
    // picture and which rows.src points at; the area must lie inside the picture.
    void Copy(const BlitRows& rows, std::uint32_t x, std::uint32_t y,
              MoveWidth width = MoveWidth::Best) const;

  private:
    // The copy, built with 16-byte moves and, on x86-64, again for AVX2 and AVX-512.
    template <std::size_t Wide, std::size_t bytesPerPixel>
    void CopyWith(const BlitRows& rows, std::uint32_t x, std::uint32_t y) const;
    template <std::size_t Wide>
    void CopyAnyDepth(const BlitRows& rows, std::uint32_t x, std::uint32_t y) const;
    void Copy32(const BlitRows& rows, std::uint32_t x, std::uint32_t y) const;
    void Copy64(const BlitRows& rows, std::uint32_t x, std::uint32_t y) const;

    struct Run {
        std::uint16_t start;
        std::uint16_t end; // exclusive
    };

    // Columns are grouped in blocks of 16 so a copy finds its first run without a search.
    static constexpr std::uint32_t kBlockShift = 4;

    std::unique_ptr<std::uint32_t[]> rowFirst_; // height + 1 indices into runs_
    // Per row and block: the first run of the row that ends right of the block's first column.
    std::unique_ptr<std::uint32_t[]> blockFirst_;
    std::unique_ptr<Run[]> runs_;
    std::uint32_t height_ = 0;
    std::uint32_t blocks_ = 0;
    bool valid_ = false;
};
