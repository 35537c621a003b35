// InitDisplay and ShutdownDisplay.
#include "game/shell/display_setup.h"

#include <cstdio>
#include <cstdlib>

#include "game/shell/objects.h"
#include "game/shell/window_proc.h"
#include "kit/log.h"
#include "platform/host/paths.h"
#include "platform/win32/ddraw.h"

namespace {

constexpr const char* kWindowName = "Plonka! 2k1";
constexpr WORD kIconResource = 101;
constexpr DWORD kWidth = 1024;
constexpr DWORD kHeight = 768;

// True when "gfx\vid.cfg" starts (after white space) with a number equal to 16. The number is
// read as text and converted with strtol, so an over-long number cannot overflow.
bool VideoSettingAsks16Bits() {
    std::FILE* file = std::fopen(HostPath("gfx\\vid.cfg").c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    char text[32] = {};
    const bool read = std::fscanf(file, "%31s", text) == 1;
    std::fclose(file);
    if (!read) {
        return false;
    }
    char* end = nullptr;
    const long depth = std::strtol(text, &end, 10);
    return end != text && depth == 16;
}

// Exclusive full-screen mode needs a window to own it, as DirectDraw's cooperative level does:
// without one the attempt fails and the game ends instead of running where no input can reach.
HRESULT OpenDisplay(DWORD bitsPerPixel) {
    const HWND window = appWindow.GetHandle();
    if (window == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    return display.Create(kWidth, kHeight, bitsPerPixel, window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE,
                          false);
}

} // namespace

int InitDisplay(HINSTANCE instance) {
    const bool only16Bits = VideoSettingAsks16Bits();
    appWindow.Create(instance, kWindowName, kWindowName, kIconResource, SW_SHOW, WindowProc);

    if (!only16Bits) {
        if (OpenDisplay(32) == DD_OK) {
            LogWrite("1024x768x32 initialized...\n");
            return 0;
        }
        LogWrite("1024x768x32 failed...\n");
        display.Release();
    }
    const HRESULT result = OpenDisplay(16);
    if (result == DD_OK) {
        LogWrite("1024x768x16 initialized...\n");
        return 0;
    }
    LogWrite("1024x768x16 failed...\n");
    LogWrite("Error!!! This videocard is not supported\n");
    return result;
}

int ShutdownDisplay() {
    display.Release();
    return 0;
}
