// Fuzzes .bmp files through the decoder alone, through LoadImageA, GetObjectA and StretchBlt, and
// through XSurface loading, blitting and reloading after lost surfaces.
#include "fuzz/scratch_folder.h"
#include "kit/display.h"
#include "kit/surface.h"
#include "platform/host/picture_decoder.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/gdi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A private folder for the input file, an open display and a small target surface on it, made
// once per process. Pictures are drawn onto the target, so that a blit or a lost-surface restore
// costs what the picture costs, not what a whole screen does.
constexpr DWORD kTargetWidth = 64;
constexpr DWORD kTargetHeight = 48;
// The decoder alone has no header check in front of it: this side limit keeps what it allocates
// small.
constexpr std::int32_t kDecoderMaxSide = 256;

struct Environment {
    Environment() {
        folder = MakeScratchFolder("plonka-fuzz-");
        input = (folder / "input.bmp").string();
        if (display.Create(1024, 768, 32, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) !=
                DD_OK ||
            target.Create(&display, kTargetWidth, kTargetHeight, nullptr, DDSCAPS_OFFSCREENPLAIN) !=
                DD_OK) {
            std::abort();
        }
    }
    ~Environment() {
        target.Release();
        display.Release();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::string input; // absolute, so the fuzzer's own relative paths keep working
    XDisplay display;
    XSurface target;
};

void CopyOntoSmallPictures(HBITMAP bitmap, const std::uint8_t* data, std::size_t size) {
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0) {
        return;
    }
    const HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    // Offsets taken from the input push the copy partly outside either picture.
    const int dx = size > 2 ? static_cast<int>(data[size - 1] % 64) - 32 : 0;
    const int sx = size > 2 ? static_cast<int>(data[size - 2] % 64) - 16 : 0;
    for (const DWORD bpp : {DWORD{16}, DWORD{32}}) {
        std::vector<std::uint8_t> pixels(48 * 40 * 4);
        const HDC canvas = CreateSurfaceDC(pixels.data(), 48 * 4, 48, 40, bpp);
        StretchBlt(canvas, dx, dx / 2, info.bmWidth, info.bmHeight, memory, sx, sx / 2,
                   info.bmWidth, info.bmHeight, SRCCOPY);
        DeleteDC(canvas);
    }
    DeleteDC(memory);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Environment environment;
    DecodeBmpPicture({data, size}, kDecoderMaxSide);
    {
        std::FILE* file = std::fopen(environment.input.c_str(), "wb");
        if (file == nullptr) {
            return 0;
        }
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    const HANDLE loaded = LoadImageA(nullptr, environment.input.c_str(), IMAGE_BITMAP, 0, 0,
                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (loaded != nullptr) {
        CopyOntoSmallPictures(static_cast<HBITMAP>(loaded), data, size);
        DeleteObject(static_cast<HGDIOBJ>(loaded));
    }

    XDisplay& display = environment.display;
    XSurface& target = environment.target;
    const DWORD magenta = PackColor(255, 0, 255);
    const DDCOLORKEY key{magenta, magenta};
    XSurface picture;
    if (picture.LoadBitmap(&display, environment.input.c_str(), &key, DDSCAPS_OFFSCREENPLAIN) ==
        DD_OK) {
        picture.Blit(&target, -3, -5, nullptr, DDBLT_WAIT | DDBLT_KEYSRC);
        const RECT frame{1, 1, 40, 30};
        picture.Blit(&target, kTargetWidth - 24, kTargetHeight - 18, &frame,
                     DDBLT_WAIT | DDBLT_KEYSRC);
        // Odd-sized inputs also lose and restore the surfaces, so both paths of the blit run.
        if (size % 2 == 1) {
            LoseAllSurfaces();
            target.Restore();
            picture.Restore();
        }
        picture.Blit(&target, 0, 0, nullptr, DDBLT_WAIT);
        picture.Release();
    }
    return 0;
}
