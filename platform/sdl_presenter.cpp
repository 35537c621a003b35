// SDL presenter: renderer choice, one copy of the frame into a streaming texture, letterbox
// scaling, deadline pacing, and unchanged frames left on screen as they are.
#include "platform/sdl_presenter.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <string_view>
#include <thread>

#include "platform/letterbox.h"

namespace {

// No frame of the game comes near this; larger ones are refused before SDL sees them.
constexpr std::uint32_t kMaxFrameSide = 16384;

bool IsDrawableFrame(const void* pixels, std::int32_t pitch, std::uint32_t width,
                     std::uint32_t height, std::uint32_t bitsPerPixel) {
    if (pixels == nullptr || (bitsPerPixel != 16 && bitsPerPixel != 32)) {
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
        return false;
    }
    return static_cast<std::int64_t>(pitch) >=
           static_cast<std::int64_t>(width) * (bitsPerPixel / 8);
}

// Whether the renderer is OpenGL drawn by one of Mesa's rasterizers on the CPU, as where there
// is no GPU (Xvfb among them).
bool IsGlOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        !std::string_view(info.name).starts_with("opengl")) {
        return false;
    }
    // The renderer leaves its context current once it is made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view rasterizer(reinterpret_cast<const char*>(name));
    constexpr std::string_view kCpuRasterizers[] = {"llvmpipe", "softpipe", "Software Rasterizer"};
    return std::ranges::any_of(kCpuRasterizers, [rasterizer](std::string_view cpu) {
        return rasterizer.find(cpu) != std::string_view::npos;
    });
}

// Window events after which what the window shows may be gone, or sit elsewhere or at another
// size, so the frame has to be drawn again even when it did not change.
bool LosesThePicture(std::uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<SdlPresenter> SdlPresenter::Create(SDL_Window* window) {
    // Pixel art: nearest keeps every game pixel a sharp block in its exact colour; linear filtering
    // would blur the one-pixel strokes of the fonts and the sprite outlines at any scale but 1.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // SDL's software renderer hands its picture to the window as an image (shared memory on X11),
    // not through a texture of a second, OpenGL renderer behind the window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // No vsync flag: pacing is our own, because some renderers claim vsync and do not wait.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
        IsGlOnTheCpu(renderer)) {
        // OpenGL on the CPU costs several milliseconds a frame over its extra threads; the
        // software renderer does the same upload and nearest scaling in a fraction of that.
        SDL_DestroyRenderer(renderer);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<SdlPresenter>(new SdlPresenter(window, renderer));
}

SdlPresenter::SdlPresenter(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), windowId_(SDL_GetWindowID(window)), renderer_(renderer),
      pacer_(RefreshPeriod(0)) {
    SDL_RendererInfo info{};
    // SDL's software renderer scales between different formats pixel by pixel, ten times slower
    // than within one format; there 16-bit frames are widened to 32 bits while they are copied.
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    FollowDisplayRefresh();
    SDL_AddEventWatch(&SdlPresenter::WatchWindowEvent, this);
}

SdlPresenter::~SdlPresenter() {
    SDL_DelEventWatch(&SdlPresenter::WatchWindowEvent, this);
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
}

void SdlPresenter::Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                           std::uint32_t height, std::uint32_t bitsPerPixel) {
    bool drawn = false;
    if (IsDrawableFrame(pixels, pitch, width, height, bitsPerPixel)) {
        const bool repaint = repaint_.exchange(false);
        const bool changed = shown_.Update(pixels, pitch, width, height, bitsPerPixel);
        if (changed || repaint) {
            drawn = Draw(pixels, pitch, width, height, bitsPerPixel);
            if (!drawn) {
                // Whatever is on screen now, it is not this frame: the next one is drawn.
                shown_.Forget();
            }
        }
    }
    FollowDisplayRefresh();
    std::this_thread::sleep_until(pacer_.Schedule(FramePacer::Clock::now()));
    if (drawn) {
        SDL_RenderPresent(renderer_);
        ++shownFrames_;
    }
}

int SdlPresenter::WatchWindowEvent(void* presenter, SDL_Event* event) {
    auto* self = static_cast<SdlPresenter*>(presenter);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == self->windowId_ &&
        LosesThePicture(event->window.event)) {
        self->Repaint();
    }
    return 0;
}

bool SdlPresenter::Draw(const void* pixels, std::int32_t pitch, std::uint32_t width,
                        std::uint32_t height, std::uint32_t bitsPerPixel) {
    if (!IsDrawableFrame(pixels, pitch, width, height, bitsPerPixel) ||
        !MatchTexture(width, height, bitsPerPixel)) {
        return false;
    }
    if (!Upload(pixels, pitch, width, height, bitsPerPixel)) {
        return false;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        return false;
    }
    const RECT box = FitLetterbox(outputWidth, outputHeight, static_cast<std::int32_t>(width),
                                  static_cast<std::int32_t>(height));
    const SDL_Rect target{box.left, box.top, box.right - box.left, box.bottom - box.top};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    return SDL_RenderCopy(renderer_, texture_, nullptr, &target) == 0;
}

bool SdlPresenter::Upload(const void* pixels, std::int32_t pitch, std::uint32_t width,
                          std::uint32_t height, std::uint32_t bitsPerPixel) {
    if (textureFormat_ == SDL_PIXELFORMAT_RGB565 || bitsPerPixel == 32) {
        return SDL_UpdateTexture(texture_, nullptr, pixels, pitch) == 0;
    }
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) {
        return false;
    }
    // SDL's converter widens 5-6-5 to X8R8G8B8 with full intensity kept full (0x1F to 0xFF).
    const bool converted =
        SDL_ConvertPixels(static_cast<int>(width), static_cast<int>(height), SDL_PIXELFORMAT_RGB565,
                          pixels, pitch, SDL_PIXELFORMAT_RGB888, target, targetPitch) == 0;
    SDL_UnlockTexture(texture_);
    return converted;
}

bool SdlPresenter::MatchTexture(std::uint32_t width, std::uint32_t height,
                                std::uint32_t bitsPerPixel) {
    if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_ &&
        bitsPerPixel == textureBits_) {
        return true;
    }
    // The texture takes the frame's own format, except 16-bit frames on the software renderer.
    textureFormat_ = (bitsPerPixel == 16 && !softwareRenderer_) ? SDL_PIXELFORMAT_RGB565
                                                                : SDL_PIXELFORMAT_RGB888;
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING,
                                 static_cast<int>(width), static_cast<int>(height));
    textureWidth_ = width;
    textureHeight_ = height;
    textureBits_ = bitsPerPixel;
    return texture_ != nullptr;
}

void SdlPresenter::FollowDisplayRefresh() {
    // The refresh of the display the window is on now; it changes when the window moves.
    const int displayIndex = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode{};
    const int refreshHz = SDL_GetCurrentDisplayMode(displayIndex < 0 ? 0 : displayIndex, &mode) == 0
                              ? mode.refresh_rate
                              : 0;
    pacer_.SetPeriod(RefreshPeriod(refreshHz));
}
