// Fuzzes XFont::Load over arbitrary descriptions, then draws texts, restores and releases.
#include "fuzz/sprite/kit_fuzz_env.h"
#include "kit/font.h"
#include "platform/win32/ddraw.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Every character from 1 to 255 once, then a few ordinary texts.
std::string AllCharacters() {
    // Starts at 1, not 0: a zero byte would end the text at c_str() in DrawText, so every other
    // byte value is drawn once.
    std::string text;
    for (int c = 1; c < 256; ++c) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

// The last two sit at the ends of the 32-bit range; max - 8 leaves only 8 units above x before the
// top of the range.
constexpr std::int32_t kPositions[][2] = {{0, 0},
                                          {-10, -5},
                                          {40, 28},
                                          {std::numeric_limits<std::int32_t>::max() - 8, 0},
                                          {std::numeric_limits<std::int32_t>::min(), 0}};

void DrawAll(XFont& font, XSurface& target) {
    // Static, so the 255-character text is built once per process; the empty text and the one with
    // a newline and a tab are drawn like any other.
    static const std::string texts[] = {AllCharacters(), "LEVEL 07", "", "AAAA\n\t zz"};
    for (const std::string& text : texts) {
        for (const auto& position : kPositions) {
            // 4 texts at 5 positions: 20 draws per call, whether or not the font loaded.
            font.DrawText(&target, position[0], position[1], text.c_str(),
                          DDBLT_WAIT | DDBLT_KEYSRC);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KitFuzzEnv& env = KitFuzzEnv::Get();
    KitFuzzEnv::WriteDescription("fuzz.fnt", data, size);
    // Returning -1 asks libFuzzer to keep this input out of its corpus.
    if (!KitFuzzEnv::BitmapStaysInFolder("fuzz.fnt", "XFont", "FontBitmap")) {
        return -1;
    }
    {
        // The font lives in this block so that it is destroyed before the surface count below.
        XFont font;
        font.Load(&env.display, "fuzz.fnt");
        DrawAll(font, env.target);
        if (font.IsLoaded()) {
            font.Restore();
            DrawAll(font, env.target);
        }
    }
    // Every surface the font made must be gone once it is destroyed, and none of the baseline's
    // freed.
    if (LiveSurfaceCount() != env.baselineSurfaces) {
        std::abort();
    }
    return 0;
}
