// Builds small .bmp files byte by byte, well formed or with damaged headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace bmp_writer {

// A bottom-up .bmp with a 40-byte info header. For 1, 4 and 8 bits pixel() gives palette
// indices into palette (0x00RRGGBB entries); for 24 and 32 bits it gives 0x00RRGGBB colours.
std::vector<std::uint8_t> Make(int width, int height, int bitCount,
                               const std::function<std::uint32_t(int x, int y)>& pixel,
                               const std::vector<std::uint32_t>& palette = {});

// The same picture at 8 bits, run-length encoded as painting programs write it: runs of up to
// 255 equal pixels, an end-of-row escape after each row and end-of-picture after the last.
std::vector<std::uint8_t> MakeRle8(int width, int height,
                                   const std::function<std::uint32_t(int x, int y)>& pixel,
                                   const std::vector<std::uint32_t>& palette);

// Stores a little-endian value at offset (for damaging headers).
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

} // namespace bmp_writer
