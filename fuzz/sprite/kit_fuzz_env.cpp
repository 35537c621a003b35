// Temporary folder, sheet bitmap, display and target shared by the sprite and font fuzz targets.
#include "fuzz/sprite/kit_fuzz_env.h"

#include "fuzz/scratch_folder.h"
#include "kit/sprite.h"
#include "platform/host/paths.h"
#include "platform/win32/ddraw.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Appends the low bytes of value, least significant first, as BMP headers store numbers: Put(out,
// 0x0102, 2) appends 0x02 then 0x01.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A 64 x 32, 24-bit bitmap with a different colour in every pixel and a magenta corner.
void WriteBitmap(const char* path) {
    constexpr std::uint32_t width = 64;
    constexpr std::uint32_t height = 32;
    // 64 pixels × 3 bytes = 192 per row, already a multiple of 4, so rows need no padding: 6144
    // bytes after the 54 bytes of headers (14 file, 40 info).
    constexpr std::uint32_t imageBytes = width * 3 * height;
    std::vector<std::uint8_t> out{'B', 'M'};
    Put(out, 54 + imageBytes, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, width, 4);
    Put(out, height, 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, imageBytes, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Written low byte first, so blue is 0x40, green y and red x; x < 64 and y < 32 keep
            // every colour apart. With a positive height the first rows stored are the bottom of
            // the image, so the magenta square is its bottom-left corner.
            Put(out, x < 4 && y < 4 ? 0xFF00FFu : (x << 16) | (y << 8) | 0x40u, 3);
        }
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size()) {
        std::abort();
    }
    std::fclose(file);
}

} // namespace

KitFuzzEnv& KitFuzzEnv::Get() {
    static KitFuzzEnv env;
    return env;
}

// The working folder changes before anything is written, so the bitmap and every later description
// land in the scratch folder under their plain names.
KitFuzzEnv::KitFuzzEnv() {
    folder_ = MakeScratchFolder("plonka_fuzz_kit_").string();
    std::error_code error;
    std::filesystem::current_path(folder_, error);
    if (error) {
        std::abort();
    }
    WriteBitmap(kBitmapName);
    if (display.Create(1024, 768, 32, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) != DD_OK ||
        target.Create(&display, 48, 32, nullptr, DDSCAPS_OFFSCREENPLAIN) != DD_OK) {
        std::abort();
    }
    // Taken only after the display and target exist, so each input's check compares against a
    // count that includes them.
    baselineSurfaces = LiveSurfaceCount();
}

KitFuzzEnv::~KitFuzzEnv() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void KitFuzzEnv::WriteDescription(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);
}

// Reads the key from the description and rejects any value that holds '/' once HostPath has
// converted it, such as "sub/sheet.bmp".
bool KitFuzzEnv::BitmapStaysInFolder(const char* name, const char* section, const char* key) {
    char value[kDescriptionValueSize];
    ReadDescriptionValue(name, section, key, value);
    return HostPath(value).find('/') == std::string::npos;
}
