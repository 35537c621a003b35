// Capturing a screen's shown frames as blits and drawing them again with SDL.
#include "bench/platform/host/sdl/shown_cycle.h"

#include <cstring>
#include <map>
#include <utility>

#include "game/shell/objects.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"

namespace {

// The source's pixels as they are now, as picture index: the last picture taken of that
// source when its pixels are still the same, else a new one.
bool TakePicture(IDirectDrawSurface7* source, std::map<IDirectDrawSurface7*, std::size_t>& latest,
                 std::vector<SourcePicture>& pictures, std::size_t& index) {
    // Copies a source's pixels under a read-only lock and reuses the latest picture of that source
    // when nothing differs. It returns false for a null source or a failed lock, so the caller can
    // give up on the cycle.
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    if (source == nullptr ||
        source->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) {
        return false;
    }
    SourcePicture picture;
    picture.width = static_cast<int>(desc.dwWidth);
    picture.height = static_cast<int>(desc.dwHeight);
    picture.pitch = desc.lPitch;
    // Sources of 16 bits per pixel become RGB565; any other depth is taken as 32-bit XRGB8888.
    picture.format = desc.ddpfPixelFormat.dwRGBBitCount == 16 ? SDL_PIXELFORMAT_RGB565
                                                              : SDL_PIXELFORMAT_XRGB8888;
    const auto* bytes = static_cast<const std::uint8_t*>(desc.lpSurface);
    // The whole locked block is kept, lPitch bytes per row including any padding, so rows are
    // later read at the same pitch.
    picture.pixels.assign(bytes, bytes + static_cast<std::size_t>(desc.lPitch) * desc.dwHeight);
    source->Unlock(nullptr);
    DDCOLORKEY key{};
    picture.hasKey = source->GetColorKey(DDCKEY_SRCBLT, &key) == DD_OK;
    picture.key = key.dwColorSpaceLowValue;

    // A picture is reused only if it matches the last one taken from this surface, not an older
    // one. A source drawn unchanged through a 48-frame cycle gives one picture; one changed every
    // frame gives 48.
    const auto found = latest.find(source);
    if (found != latest.end()) {
        const SourcePicture& last = pictures[found->second];
        if (last.pixels == picture.pixels && last.width == picture.width &&
            last.hasKey == picture.hasKey && last.key == picture.key) {
            index = found->second;
            return true;
        }
    }
    index = pictures.size();
    latest[source] = index;
    pictures.push_back(std::move(picture));
    return true;
}

ShownCycle Capture(StagedScreen screen, std::uint32_t bitsPerPixel) {
    ShownCycle cycle;
    ShellSession session({ArtSize::Realistic, bitsPerPixel});
    ScreenStage stage(session, screen);
    if (!stage.Ready()) {
        cycle.failure = "the screen was not reached";
        return cycle;
    }
    // One full cycle is run untimed first, so the frames recorded next start at the cycle's
    // beginning.
    for (int i = 0; i < stage.CycleFrames(); ++i) {
        stage.Frame();
    }
    std::map<IDirectDrawSurface7*, std::size_t> latest;
    for (int i = 0; i < stage.CycleFrames(); ++i) {
        stage.Frame();
        const std::vector<ShownBlit> blits = GetShownFrameBlits(display.GetPrimary());
        if (blits.empty()) {
            cycle.failure = "a shown frame was not drawn by blits alone";
            return cycle;
        }
        // Each source is read once a frame.
        std::map<IDirectDrawSurface7*, std::size_t> taken;
        std::vector<CycleBlit>& frame = cycle.frames.emplace_back();
        for (const ShownBlit& blit : blits) {
            auto found = taken.find(blit.source);
            if (found == taken.end()) {
                std::size_t index = 0;
                if (!TakePicture(blit.source, latest, cycle.pictures, index)) {
                    cycle.failure = "a blit's source could not be read";
                    return cycle;
                }
                found = taken.emplace(blit.source, index).first;
            }
            frame.push_back({found->second, blit.dest, blit.from, blit.keyed});
        }
    }
    // The presenter's last frame matches the last frame of the recorded cycle, which
    // ReplaysLastShown checks against.
    cycle.lastShown = session.Presenter().LastFrame();
    return cycle;
}

// RECT's right and bottom edges are exclusive, so {10, 20, 30, 50} becomes x 10, y 20, w 20, h 30.
SDL_Rect ToSdl(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The surface points at the picture's own bytes instead of copying them, so the picture must
// outlive the surface. The const_cast only satisfies SDL's non-const parameter.
SDL_Surface* SurfaceOver(const SourcePicture& picture, bool keyed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height,
        static_cast<int>(SDL_BITSPERPIXEL(picture.format)), picture.pitch, picture.format);
    if (surface != nullptr && keyed) {
        SDL_SetColorKey(surface, SDL_TRUE, picture.key);
    }
    return surface;
}

} // namespace

const ShownCycle& CaptureShownCycle(StagedScreen screen, std::uint32_t bitsPerPixel) {
    // Captures are kept for the whole process, one per screen and depth, so all contenders replay
    // the same blits. A failed capture is also kept and is not tried again.
    static std::map<std::pair<StagedScreen, std::uint32_t>, ShownCycle> captured;
    const auto [found, fresh] = captured.try_emplace({screen, bitsPerPixel});
    if (fresh) {
        found->second = Capture(screen, bitsPerPixel);
    }
    return found->second;
}

CycleSurfaces::CycleSurfaces(const ShownCycle& cycle) : cycle_(cycle) {
    for (const SourcePicture& picture : cycle.pictures) {
        // Both vectors are indexed by picture index, and keyed surfaces exist only for pictures
        // that have a color key.
        opaque_.emplace_back(SurfaceOver(picture, false));
        keyed_.emplace_back(picture.hasKey ? SurfaceOver(picture, true) : nullptr);
    }
}

void CycleSurfaces::Draw(std::size_t frame, SDL_Surface* target) const {
    if (cycle_.frames.empty()) {
        return;
    }
    // Taking the frame modulo the cycle length lets callers pass an ever-growing counter.
    for (const CycleBlit& blit : cycle_.frames[frame % cycle_.frames.size()]) {
        // A keyed blit from a picture without a key falls back to the opaque surface.
        SDL_Surface* source = blit.keyed && keyed_[blit.picture] ? keyed_[blit.picture].get()
                                                                 : opaque_[blit.picture].get();
        SDL_Rect from = ToSdl(blit.from);
        SDL_Rect to = ToSdl(blit.dest);
        // Blits with equal source and target sizes go through the plain blit, and blits that
        // change size go through the scaled one.
        if (from.w == to.w && from.h == to.h) {
            SDL_BlitSurface(source, &from, target, &to);
        } else {
            SDL_BlitScaled(source, &from, target, &to);
        }
    }
}

bool CycleSurfaces::ReplaysLastShown() const {
    const HeadlessPresenter::Frame& shown = cycle_.lastShown;
    // The target takes the shown frame's size and depth, so drawn rows can be compared to the kept
    // bytes directly.
    const std::uint32_t format =
        shown.bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
    const Surface target(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(shown.width), static_cast<int>(shown.height),
        static_cast<int>(shown.bitsPerPixel), format));
    if (!target || cycle_.frames.empty() || shown.pitch <= 0 ||
        shown.bytes.size() < static_cast<std::size_t>(shown.pitch) * shown.height) {
        return false;
    }
    Draw(cycle_.frames.size() - 1, target.get());
    // Only the pixel bytes of each row are compared, because the two pitches may differ. A
    // 1024-wide, 16-bit frame compares 2048 bytes a row.
    const auto rowBytes = static_cast<std::size_t>(shown.width) * shown.bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < shown.height; ++y) {
        const auto* drawn = static_cast<const std::uint8_t*>(target->pixels) +
                            static_cast<std::size_t>(target->pitch) * y;
        const std::uint8_t* kept = shown.bytes.data() + static_cast<std::size_t>(shown.pitch) * y;
        if (std::memcmp(drawn, kept, rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

CycleTextures::CycleTextures(const ShownCycle& cycle, SDL_Renderer* renderer)
    : cycle_(cycle), renderer_(renderer) {
    for (const SourcePicture& picture : cycle.pictures) {
        // The surfaces are freed when each iteration ends, because the textures hold their own
        // pixels.
        const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> opaque(
            SurfaceOver(picture, false), SDL_FreeSurface);
        opaque_.emplace_back(opaque ? SDL_CreateTextureFromSurface(renderer, opaque.get())
                                    : nullptr);
        // Once any texture fails, valid_ stays false for the rest of the loop.
        valid_ = valid_ && opaque_.back() != nullptr;
        if (picture.hasKey) {
            const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> keyed(
                SurfaceOver(picture, true), SDL_FreeSurface);
            keyed_.emplace_back(keyed ? SDL_CreateTextureFromSurface(renderer, keyed.get())
                                      : nullptr);
            valid_ = valid_ && keyed_.back() != nullptr;
        } else {
            keyed_.emplace_back(nullptr);
        }
    }
}

void CycleTextures::Draw(std::size_t frame) const {
    if (cycle_.frames.empty()) {
        return;
    }
    for (const CycleBlit& blit : cycle_.frames[frame % cycle_.frames.size()]) {
        SDL_Texture* texture = blit.keyed && keyed_[blit.picture] ? keyed_[blit.picture].get()
                                                                  : opaque_[blit.picture].get();
        const SDL_Rect from = ToSdl(blit.from);
        const SDL_Rect to = ToSdl(blit.dest);
        // Differing sizes of from and to are scaled by the renderer within this single copy.
        SDL_RenderCopy(renderer_, texture, &from, &to);
    }
}
