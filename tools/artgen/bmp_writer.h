// Writes pictures as uncompressed 24-bit Windows bitmaps.
#pragma once

#include <filesystem>

#include "tools/artgen/image.h"

// Bottom-up BI_RGB rows in blue-green-red order, each padded to a multiple of 4 bytes. Returns
// false when the file cannot be written completely.
bool WriteBmp(const Image& image, const std::filesystem::path& path);
