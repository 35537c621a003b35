// Shared set-up for the sprite and font fuzz targets: a temporary working folder holding a small
// sheet bitmap, an open display, a target surface, and the check that keeps loads inside it.
#pragma once

#include "kit/display.h"
#include "kit/surface.h"

#include <cstddef>
#include <cstdint>
#include <string>

class KitFuzzEnv {
  public:
    // The bitmap written into the folder once: 64 x 32 pixels, 24 bits.
    static constexpr const char* kBitmapName = "sheet.bmp";

    // Made once per process: changes into a fresh temporary folder, writes the bitmap, opens a
    // 32-bit display and creates a 48 x 32 target. Aborts when any of it fails.
    static KitFuzzEnv& Get();

    ~KitFuzzEnv();
    KitFuzzEnv(const KitFuzzEnv&) = delete;
    KitFuzzEnv& operator=(const KitFuzzEnv&) = delete;

    // Writes data as the description file name in the folder.
    static void WriteDescription(const char* name, const std::uint8_t* data, std::size_t size);
    // True when the description names a bitmap inside the folder (a plain file name); other
    // paths could reach devices or pipes, which are the loader's business, not the description's.
    static bool BitmapStaysInFolder(const char* name, const char* section, const char* key);

    XDisplay display;
    XSurface target;
    // Live DirectDraw surfaces with the display and target open; every input must end here.
    int baselineSurfaces = 0;

  private:
    KitFuzzEnv();
    std::string folder_;
};
