// Test fixture for sprites, fonts and the frame counter: a temporary folder, an open 32-bit
// display, a target surface to draw on, and tiny .bmp and description files.
#pragma once

#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/ddraw.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A sheet pixel at (sx, sy) carries its own coordinates: bit 23 set (so 0 is never a code),
// sx in bits 12 to 22, sy in bits 0 to 11. Reading a drawn pixel back tells where it came from.
constexpr std::uint32_t PixelCode(std::uint32_t sx, std::uint32_t sy) {
    return 0x800000u | (sx << 12) | sy;
}

struct SourcePoint {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const SourcePoint&) const = default;
};

inline void PrintTo(const SourcePoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

class KitTest : public ::testing::Test {
  protected:
    static constexpr DWORD kTargetWidth = 320;
    static constexpr DWORD kTargetHeight = 200;

    void SetUp() override;
    void TearDown() override;

    // Writes a 24-bit .bmp of width x height whose pixels are PixelCode(x, y).
    static void WriteCodedBitmap(const std::string& path, std::int32_t width, std::int32_t height);

    // What XSurface::LoadBitmap answers for path with the caps of a sheet: the code a sprite or
    // font whose picture fails to load must pass on.
    HRESULT LoadBitmapCode(const char* path);

    // The sheet pixel drawn at (x, y) of the target, or nothing when the pixel is untouched.
    std::optional<SourcePoint> SourceAt(std::int32_t x, std::int32_t y);
    // Number of target pixels that were drawn on.
    int DrawnPixelCount();
    // Makes every target pixel untouched again.
    void ClearTarget();

    XDisplay display;
    XSurface target;
    // Live DirectDraw surfaces once the display and target are made.
    int baselineSurfaces = 0;

    // The target's pixels, row by row, colour bits only; empty when it cannot be locked.
    std::vector<std::uint32_t> TargetPixels();

  private:
    TempFolder folder_{"plonka_sprite_font_"};
};
