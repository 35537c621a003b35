// Fuzzes XSprite::Load over arbitrary descriptions, then draws, shares, restores and releases.
#include "fuzz/sprite/kit_fuzz_env.h"
#include "kit/sprite.h"
#include "platform/win32/ddraw.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Ordinary small frame numbers alongside -1 and both ends of the 32-bit range.
constexpr std::int32_t kFrames[] = {0,
                                    1,
                                    2,
                                    7,
                                    23,
                                    -1,
                                    std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()};
constexpr std::int32_t kPositions[][2] = {
    {0, 0}, {-10, -5}, {40, 28}, {std::numeric_limits<std::int32_t>::max() - 8, 0}};

// Each call makes 8 frames × 4 positions = 32 draws, with visible set once beforehand; it runs on
// sprites that failed to load too.
void DrawAll(XSprite& sprite, XSurface& target) {
    sprite.visible = true;
    for (const std::int32_t frame : kFrames) {
        for (const auto& position : kPositions) {
            sprite.frame = frame;
            sprite.x = position[0];
            sprite.y = position[1];
            sprite.Draw(&target, DDBLT_WAIT | DDBLT_KEYSRC);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KitFuzzEnv& env = KitFuzzEnv::Get();
    KitFuzzEnv::WriteDescription("fuzz.spr", data, size);
    if (!KitFuzzEnv::BitmapStaysInFolder("fuzz.spr", "XSprite", "SpriteBitmap")) {
        return -1;
    }
    {
        XSprite sprite;
        // DrawAll runs whatever the result, so drawing after a failed load is exercised as well.
        const HRESULT result = sprite.Load(&env.display, "fuzz.spr");
        DrawAll(sprite, env.target);
        // The returned HRESULT and IsLoaded must agree: success with nothing loaded, or failure
        // with a loaded sprite, aborts.
        if (SUCCEEDED(result) != sprite.IsLoaded()) {
            std::abort();
        }
        XSprite copy;
        // The source is restored and released before the copy is drawn and restored, so the copy's
        // drawing runs with its source already released.
        if (copy.CopyFrom(&sprite) == DD_OK) {
            sprite.Restore();
            sprite.Release();
            DrawAll(copy, env.target);
            copy.Restore();
        }
    }
    // Both sprites are destroyed by now; any surface left over or missing against the baseline
    // aborts.
    if (LiveSurfaceCount() != env.baselineSurfaces) {
        std::abort();
    }
    return 0;
}
