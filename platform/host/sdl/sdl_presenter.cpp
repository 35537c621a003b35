// SDL presenter: renderer choice, one copy of the frame into a streaming texture, letterbox
// scaling, deadline pacing, and unchanged frames left on screen as they are.
#include "platform/host/sdl/sdl_presenter.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/host/letterbox.h"
#include "platform/host/presenter.h"
#include "platform/pixels/frame_copy.h"
#include "platform/pixels/rect.h"

namespace {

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

// False when the window is on an X server that offers no direct rendering (neither DRI3 nor
// DRI2, as Xvfb): there every OpenGL renderer is drawn by the CPU. True for other video drivers.
bool MayHaveGpuOpenGl(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    Display* display = info.info.x11.display;
    return XQueryExtension(display, "DRI3", &opcode, &event, &error) == True ||
           XQueryExtension(display, "DRI2", &opcode, &event, &error) == True;
}

// Renderers whose locked streaming textures hand back the pixels of the last unlock, so that a
// new frame can be compared with them while it is copied.
bool KeepsLockedPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    const std::string_view name(info.name);
    return name == "software" || name.starts_with("opengl");
}

// The rectangles to copy and show for damage: the damage's own, or, when they add up to half the
// frame or more, their bounds alone (copying and showing large overlapping parts one by one
// costs more than one rectangle around them). Empty when that is nearly the whole frame, which
// then goes the whole way.
std::vector<RECT> PartsToShow(std::span<const RECT> rects, std::uint32_t width,
                              std::uint32_t height) {
    const std::uint64_t frame = std::uint64_t{width} * height;
    std::uint64_t area = 0;
    for (const RECT& rect : rects) {
        area += RectArea(rect);
    }
    if (rects.empty() || area * 2 < frame) {
        return {rects.begin(), rects.end()};
    }
    const RECT bounds = Bounds(rects);
    if (RectArea(bounds) * 10 >= frame * 9) {
        return {};
    }
    return {bounds};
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
    // OpenGL on the CPU costs several milliseconds a frame over its extra threads, and making
    // its renderer costs a third of a second and tens of megabytes; the software renderer does the
    // same upload and nearest scaling in a fraction of that. SDL_RENDER_DRIVER always decides.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool gpuPossible = chosen || MayHaveGpuOpenGl(window);
    // No vsync flag: pacing is our own, because some renderers claim vsync and do not wait.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, gpuPossible ? 0 : SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr && !chosen && gpuPossible && IsGlOnTheCpu(renderer)) {
        // Direct rendering offered, yet without a GPU behind it.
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
    keepsLockedPixels_ = KeepsLockedPixels(renderer_);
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
                           std::uint32_t height, std::uint32_t bitsPerPixel,
                           const FrameDamage& damage) {
    bool drawn = false;
    if (IsDrawableFrame(pixels, pitch, width, height, bitsPerPixel)) {
        paintBars_ = repaint_.exchange(false) || paintBars_;
        const std::vector<RECT> parts =
            damage.whole ? std::vector<RECT>{} : PartsToShow(damage.rects, width, height);
        const bool partial = !damage.whole && (damage.rects.empty() || !parts.empty()) &&
                             !copyWhole_ && keepsLockedPixels_ && texture_ != nullptr &&
                             width == textureWidth_ && height == textureHeight_ &&
                             bitsPerPixel == textureBits_;
        const Copied copied = partial ? CopyRects(pixels, pitch, width, height, bitsPerPixel, parts)
                                      : Copy(pixels, pitch, width, height, bitsPerPixel);
        // Painting the bars also shows a frame that did not change.
        const bool wanted = copied == Copied::kChanged || (copied == Copied::kSame && paintBars_);
        if (wanted) {
            drawn = partial ? Render(parts) : Render();
        }
        if (copied == Copied::kFailed || (wanted && !drawn)) {
            // Whatever is on screen now, it is not this frame: the next one is drawn whole.
            repaint_.store(true);
            copyWhole_ = true;
        }
    }
    if (paced_) {
        FollowDisplayRefresh();
        std::this_thread::sleep_until(pacer_.Schedule(FramePacer::Clock::now()));
    }
    if (drawn) {
        Show();
        ++shownFrames_;
    }
}

void SdlPresenter::Show() {
    // The software renderer shows its picture by updating the whole window surface it draws
    // into; when only parts were drawn, only they are handed to the window.
    if (!shownParts_.empty()) {
        if (SDL_RenderFlush(renderer_) == 0 &&
            SDL_UpdateWindowSurfaceRects(window_, shownParts_.data(),
                                         static_cast<int>(shownParts_.size())) == 0) {
            return;
        }
    }
    SDL_RenderPresent(renderer_);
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
    return IsDrawableFrame(pixels, pitch, width, height, bitsPerPixel) &&
           Copy(pixels, pitch, width, height, bitsPerPixel) != Copied::kFailed && Render();
}

SdlPresenter::Copied SdlPresenter::Copy(const void* pixels, std::int32_t pitch, std::uint32_t width,
                                        std::uint32_t height, std::uint32_t bitsPerPixel) {
    if (!MatchTexture(width, height, bitsPerPixel)) {
        return Copied::kFailed;
    }
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) {
        return Copied::kFailed;
    }
    const bool widen = textureFormat_ == SDL_PIXELFORMAT_RGB888 && bitsPerPixel == 16;
    const bool changed = CopyFrameRows(FrameRows{pixels, pitch, width, height, bitsPerPixel},
                                       target, targetPitch, widen ? &narrowRows_ : nullptr) ||
                         !keepsLockedPixels_;
    SDL_UnlockTexture(texture_);
    copyWhole_ = false;
    return changed ? Copied::kChanged : Copied::kSame;
}

SdlPresenter::Copied SdlPresenter::CopyRects(const void* pixels, std::int32_t pitch,
                                             std::uint32_t width, std::uint32_t height,
                                             std::uint32_t bitsPerPixel,
                                             std::span<const RECT> rects) {
    if (rects.empty()) {
        return Copied::kSame;
    }
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) {
        return Copied::kFailed;
    }
    const bool widen = textureFormat_ == SDL_PIXELFORMAT_RGB888 && bitsPerPixel == 16;
    const FrameRows frame{pixels, pitch, width, height, bitsPerPixel};
    bool copied = true;
    for (const RECT& rect : rects) {
        copied = copied &&
                 CopyFrameRect(frame, rect, target, targetPitch, widen ? &narrowRows_ : nullptr);
    }
    SDL_UnlockTexture(texture_);
    return copied ? Copied::kChanged : Copied::kFailed;
}

bool SdlPresenter::Render(std::span<const RECT> parts) {
    shownParts_.clear();
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        return false;
    }
    const RECT box =
        FitLetterbox(outputWidth, outputHeight, static_cast<std::int32_t>(textureWidth_),
                     static_cast<std::int32_t>(textureHeight_));
    const SDL_Rect target{box.left, box.top, box.right - box.left, box.bottom - box.top};
    // The software renderer draws into the window's own surface, which keeps its bars until the
    // window changes; other renderers start every frame on an undefined back buffer.
    if (paintBars_ || !softwareRenderer_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
    } else if (!parts.empty() && target.w == static_cast<int>(textureWidth_) &&
               target.h == static_cast<int>(textureHeight_)) {
        // The window's surface keeps the rest of the picture, drawn unscaled: only the parts
        // that changed are copied.
        for (const RECT& part : parts) {
            const int left = std::max<int>(part.left, 0);
            const int top = std::max<int>(part.top, 0);
            const int right = std::min<int>(part.right, target.w);
            const int bottom = std::min<int>(part.bottom, target.h);
            if (left >= right || top >= bottom) {
                continue;
            }
            const SDL_Rect from{left, top, right - left, bottom - top};
            const SDL_Rect to{target.x + left, target.y + top, from.w, from.h};
            if (SDL_RenderCopy(renderer_, texture_, &from, &to) != 0) {
                return false;
            }
            shownParts_.push_back(to);
        }
        return true;
    }
    shownParts_.clear();
    if (SDL_RenderCopy(renderer_, texture_, nullptr, &target) != 0) {
        return false;
    }
    paintBars_ = false;
    return true;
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
    // The letterbox moves with the frame's size.
    paintBars_ = true;
    copyWhole_ = true;
    narrowRows_.clear();
    if (texture_ == nullptr) {
        return false;
    }
    // Black to begin with, so that the first frame is compared with known pixels; the first
    // frame is drawn whatever it holds, because the bars are painted with it.
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        return false;
    }
    std::memset(target, 0, static_cast<std::size_t>(targetPitch) * height);
    SDL_UnlockTexture(texture_);
    return true;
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
