// An SDL window for the window benchmarks, with the game's presenter on it or bare.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/host/sdl/sdl_presenter.h"

// An SDL window with its presenter on the given video driver, for the life of one benchmark.
class PresenterWindow {
  public:
    // Without a presenter the window is left bare, for drawing into its surface.
    PresenterWindow(const char* videoDriver, int width, int height, bool withPresenter = true) {
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        // A loaded X server refuses a connection now and then; a few attempts ride that out.
        for (int attempt = 0; attempt < 5 && !videoStarted_; ++attempt) {
            videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!videoStarted_) {
            return;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_SHOWN);
        if (window_ != nullptr && withPresenter) {
            presenter_ = SdlPresenter::Create(window_);
        }
    }
    ~PresenterWindow() {
        presenter_.reset();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (videoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    PresenterWindow(const PresenterWindow&) = delete;
    PresenterWindow& operator=(const PresenterWindow&) = delete;

    SdlPresenter* Presenter() const { return presenter_.get(); }
    SDL_Renderer* Renderer() const { return SDL_GetRenderer(window_); }
    SDL_Window* Window() const { return window_; }

  private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
};
