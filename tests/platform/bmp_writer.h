// Test helper: builds small .bmp files byte by byte and works in a fresh temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bmp_writer {

// A bottom-up .bmp with a 40-byte info header. For 1, 4 and 8 bits pixel() gives palette
// indices into palette (0x00RRGGBB entries); for 24 and 32 bits it gives 0x00RRGGBB colours.
std::vector<std::uint8_t> Make(int width, int height, int bitCount,
                               const std::function<std::uint32_t(int x, int y)>& pixel,
                               const std::vector<std::uint32_t>& palette = {});

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Stores a little-endian value at offset (for damaging headers).
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

// Makes and enters a fresh temporary folder; goes back and removes it on destruction.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace bmp_writer
