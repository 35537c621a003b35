// A flipped frame as the browser's canvas holds it (RGBA, 8 bits a channel, opaque), and the hash
// that the native and the browser replays compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The frame's pixels as R, G, B, A bytes, row after row, as the desktop presenter shows them.
std::vector<std::uint8_t> RgbaFromFrame(const void* pixels, std::int32_t pitch, std::uint32_t width,
                                        std::uint32_t height, std::uint32_t bitsPerPixel);

// 16 hex digits over the bytes taken as little-endian 32-bit words (the size a multiple of 4):
// two lanes, FNV-1a and a multiply-rotate mix, the same as frameHash in replay_page.js.
std::string HashRgba(const std::vector<std::uint8_t>& rgba);
