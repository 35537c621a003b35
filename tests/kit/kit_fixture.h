// Kit test fixture: a temporary working folder, a headless presenter and a display to open.
#pragma once

#include "kit/display.h"
#include "kit/surface.h"
#include "platform/host/headless/headless_presenter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens display at 1024 x 768 with the game's cooperative flags; fails the test otherwise.
    void Open(DWORD bitsPerPixel, BYTE use3D = 0);

    static void Fill(const XSurface& surface,
                     const std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)>& pixel);
    static std::uint32_t Pixel(const XSurface& surface, std::uint32_t x, std::uint32_t y);

    TempFolder folder{"plonka-"};
    HeadlessPresenter presenter;
    XDisplay display;
};
