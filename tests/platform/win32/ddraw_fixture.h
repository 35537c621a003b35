// Test fixture: a DirectDraw object in exclusive mode with helpers to make, fill and read surfaces.
#pragma once

#include "platform/host/headless/headless_presenter.h"
#include "platform/win32/ddraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

class DdrawTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An off-screen surface of the given depth, optionally with a source key; fails the test
    // when it cannot be made.
    IDirectDrawSurface7* MakeSurface(DWORD width, DWORD height, DWORD bitsPerPixel,
                                     const DDCOLORKEY* key = nullptr,
                                     DWORD caps = DDSCAPS_OFFSCREENPLAIN);
    // A primary with its back buffer in the given display mode.
    IDirectDrawSurface7* MakePrimary(DWORD bitsPerPixel, DWORD extraCaps = 0);

    static void Fill(IDirectDrawSurface7* surface,
                     const std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)>& pixel);
    static std::uint32_t Pixel(IDirectDrawSurface7* surface, std::uint32_t x, std::uint32_t y);

    IDirectDraw7* ddraw = nullptr;
    HeadlessPresenter presenter;
};
