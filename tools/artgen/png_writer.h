// Writes straight-alpha RGBA pictures as PNG files (stored, uncompressed deflate blocks).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// width x height pixels, four bytes each (red, green, blue, alpha), rows top to bottom. Returns
// false when the file cannot be written completely.
bool WritePng(const std::vector<std::uint8_t>& rgba, int width, int height,
              const std::filesystem::path& path);
