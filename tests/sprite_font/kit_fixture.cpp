// Temporary folder, display, target surface and file writers for the sprite and font tests.
#include "tests/sprite_font/kit_fixture.h"

#include "platform/win32/system.h"
#include "platform/win32/system_testing.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/file_contents.h"

#include <cstring>
#include <filesystem>
#include <vector>

void KitTest::SetUp() {
    std::filesystem::create_directory("gfx");

    // The display must be 32-bit, because TargetPixels and ClearTarget treat each target pixel as
    // 4 bytes.
    ASSERT_EQ(display.Create(1024, 768, 32, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0), DD_OK);
    ASSERT_EQ(target.Create(&display, kTargetWidth, kTargetHeight, nullptr, DDSCAPS_OFFSCREENPLAIN),
              DD_OK);
    ClearTarget();
    // The baseline is taken after the display and target exist, so the tests compare only the
    // surfaces that sprites and fonts create.
    baselineSurfaces = LiveSurfaceCount();
}

void KitTest::TearDown() {
    ClearTickCountOverride();
}

void KitTest::WriteCodedBitmap(const std::string& path, std::int32_t width, std::int32_t height) {
    // Each pixel's 24-bit colour is PixelCode(x, y), so any drawn pixel can be traced back to its
    // source position.
    WriteFileBytes(path, bmp_writer::Make(width, height, 24, [](int x, int y) {
                       return PixelCode(static_cast<std::uint32_t>(x),
                                        static_cast<std::uint32_t>(y));
                   }));
}

HRESULT KitTest::LoadBitmapCode(const char* path) {
    XSurface probe;
    const DDCOLORKEY key{};
    // An empty colour key and off-screen caps give the same code that a failing sprite or font
    // sheet must pass on.
    return probe.LoadBitmap(&display, path, &key, DDSCAPS_OFFSCREENPLAIN);
}

std::vector<std::uint32_t> KitTest::TargetPixels() {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    IDirectDrawSurface7* surface = target.GetSurface();
    if (surface == nullptr || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        ADD_FAILURE() << "cannot lock the target";
        return {};
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(kTargetWidth * kTargetHeight);
    for (DWORD y = 0; y < kTargetHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(desc.lpSurface) + y * desc.lPitch);
        for (DWORD x = 0; x < kTargetWidth; ++x) {
            // The top byte is masked off, leaving only the 24 colour bits that PixelCode sets.
            pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    surface->Unlock(nullptr);
    return pixels;
}

void KitTest::ClearTarget() {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    IDirectDrawSurface7* surface = target.GetSurface();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    for (DWORD y = 0; y < kTargetHeight; ++y) {
        // Only width × 4 bytes of each row are zeroed. Any pitch padding past them is left as it
        // is.
        std::memset(static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch, 0,
                    kTargetWidth * 4);
    }
    surface->Unlock(nullptr);
}

std::optional<SourcePoint> KitTest::SourceAt(std::int32_t x, std::int32_t y) {
    const std::vector<std::uint32_t> pixels = TargetPixels();
    if (pixels.empty()) {
        return std::nullopt;
    }
    const std::uint32_t value = pixels[static_cast<std::size_t>(y) * kTargetWidth + x];
    // PixelCode always sets bit 23, so a value of 0 can only mean an untouched pixel.
    if (value == 0) {
        return std::nullopt;
    }
    return SourcePoint{static_cast<std::int32_t>((value >> 12) & 0x7FF),
                       static_cast<std::int32_t>(value & 0xFFF)};
}

int KitTest::DrawnPixelCount() {
    int count = 0;
    for (const std::uint32_t value : TargetPixels()) {
        count += value != 0 ? 1 : 0;
    }
    return count;
}
