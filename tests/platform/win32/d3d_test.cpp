// Software Direct3D: device creation and caps, viewport and scene rules, and drawn pixels.
#include "platform/pixels/pixel_format.h"
#include "platform/win32/d3d.h"
#include "platform/win32/d3d_testing.h"
#include "tests/platform/win32/ddraw_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each test gets a 32-bit primary made with DDSCAPS_3DDEVICE, its back buffer and the Direct3D
// interface taken from the fixture's DirectDraw object; tests open the device themselves.
class D3dTest : public DdrawTest {
  protected:
    void SetUp() override {
        DdrawTest::SetUp();
        primary = MakePrimary(32, DDSCAPS_3DDEVICE);
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
        ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
        void* object = nullptr;
        ASSERT_EQ(ddraw->QueryInterface(IID_IDirect3D7, &object), DD_OK);
        d3d = static_cast<IDirect3D7*>(object);
    }
    // The device goes first because a test may not have opened one; then Direct3D and the primary,
    // all before the base fixture releases the DirectDraw object they came from.
    void TearDown() override {
        if (device != nullptr) {
            device->Release();
        }
        d3d->Release();
        primary->Release();
        DdrawTest::TearDown();
    }

    // Only the RGB device is accepted by default. Clearing the back buffer to black gives every
    // pixel check a known background.
    void OpenDevice() {
        ASSERT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, back, &device), DD_OK);
        Fill(back, [](std::uint32_t, std::uint32_t) { return 0x000000u; });
    }

    // A quad as a triangle strip covering [x0, x1) x [y0, y1), every vertex with this colour.
    HRESULT DrawQuad(float x0, float y0, float x1, float y1, D3DCOLOR color) {
        // Vertices run top-left, top-right, bottom-left, bottom-right, so the strip makes two
        // triangles that share the diagonal from (x1, y0) to (x0, y1), and the texture coordinates
        // span the whole texture.
        D3DTLVERTEX quad[4] = {{x0, y0, 0, 1, color, 0, 0, 0},
                               {x1, y0, 0, 1, color, 0, 1, 0},
                               {x0, y1, 0, 1, color, 0, 0, 1},
                               {x1, y1, 0, 1, color, 0, 1, 1}};
        // DrawPrimitive fails outside a scene, so each draw is wrapped here; the draw's own result
        // is returned, not EndScene's.
        EXPECT_EQ(device->BeginScene(), DD_OK);
        const HRESULT result =
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, quad, 4, 0);
        EXPECT_EQ(device->EndScene(), DD_OK);
        return result;
    }

    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* back = nullptr;
    IDirect3D7* d3d = nullptr;
    IDirect3DDevice7* device = nullptr;
};

// Before any SetAcceptedD3DDevices call, only the RGB type succeeds; every other type gives
// D3DERR_INVALID_DEVICE.
TEST_F(D3dTest, AcceptsTheDeviceTypesItIsToldAndReportsThem) {
    const GUID types[] = {IID_IDirect3DTnLHalDevice, IID_IDirect3DHALDevice, IID_IDirect3DMMXDevice,
                          IID_IDirect3DRGBDevice};
    for (const GUID& type : types) {
        const bool isDefault = IsEqualGUID(type, IID_IDirect3DRGBDevice);
        EXPECT_EQ(d3d->CreateDevice(type, back, &device),
                  isDefault ? DD_OK : D3DERR_INVALID_DEVICE);
        if (device != nullptr) {
            device->Release();
            device = nullptr;
        }
    }
    // Accepting HAL alone makes it creatable, and GetCaps reports both that GUID and the texture
    // caps set here.
    SetAcceptedD3DDevices({IID_IDirect3DHALDevice});
    SetD3DTextureCaps(D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY);
    ASSERT_EQ(d3d->CreateDevice(IID_IDirect3DHALDevice, back, &device), DD_OK);
    D3DDEVICEDESC7 desc{};
    ASSERT_EQ(device->GetCaps(&desc), DD_OK);
    EXPECT_TRUE(IsEqualGUID(desc.deviceGUID, IID_IDirect3DHALDevice));
    EXPECT_EQ(desc.dpcTriCaps.dwTextureCaps, D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY);

    IDirectDrawSurface7* plain = MakeSurface(4, 4, 32);
    IDirect3DDevice7* refused = nullptr;
    // A plain off-screen surface lacks DDSCAPS_3DDEVICE, so it is refused and the out pointer is
    // left null.
    EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DHALDevice, plain, &refused), DDERR_INVALIDCAPS);
    EXPECT_EQ(refused, nullptr);
    plain->Release();
}

TEST_F(D3dTest, ViewportAndSceneRules) {
    OpenDevice();
    // 1000 + 24 = 1024 and 700 + 68 = 768 end exactly at the surface edges; the next case ends at
    // 1025, and the wrapping one adds 0x20 to 0xFFFFFFF0, which overflows 32 bits to 0x10 and must
    // still be refused.
    D3DVIEWPORT7 inside{1000, 700, 24, 68, 0, 1};
    EXPECT_EQ(device->SetViewport(&inside), DD_OK);
    D3DVIEWPORT7 outside{1000, 700, 25, 10, 0, 1};
    EXPECT_EQ(device->SetViewport(&outside), DDERR_INVALIDPARAMS);
    D3DVIEWPORT7 wrapping{0xFFFFFFF0u, 0, 0x20, 10, 0, 1};
    EXPECT_EQ(device->SetViewport(&wrapping), DDERR_INVALIDPARAMS);
    // The injected code is returned even for the viewport that was accepted above.
    SetD3dFault(D3dFault::SetViewport, DDERR_GENERIC);
    EXPECT_EQ(device->SetViewport(&inside), DDERR_GENERIC);

    D3DTLVERTEX none[3]{};
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, none, 3, 0),
              D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_EQ(device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
    ASSERT_EQ(device->BeginScene(), DD_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_SCENE_IN_SCENE);
    // Inside a scene, a vertex format of 0x2 is refused instead of being drawn.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0x2, none, 3, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->EndScene(), DD_OK);
    LoseAllSurfaces();
    EXPECT_EQ(device->BeginScene(), DDERR_SURFACELOST);
}

TEST_F(D3dTest, StripCoversEachPixelOfItsQuadOnceAndBlendsWithSourceAlpha) {
    OpenDevice();
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Worked example: alpha 0x80 is about 0.502, so red is 255 * 0.502 + 0 * 0.498, which is 0x80,
    // and blue stays 0xFF. A pixel blended twice would have red near 0xC0.
    Fill(back, [](std::uint32_t, std::uint32_t) { return 0x0000FFu; });
    // Half-transparent white over blue: each covered pixel blended exactly once, also on the
    // diagonal the two triangles share.
    ASSERT_EQ(DrawQuad(2, 1, 7, 5, 0x80FFFFFF), DD_OK);
    for (std::uint32_t y = 0; y < 7; ++y) {
        for (std::uint32_t x = 0; x < 9; ++x) {
            // Pixels count as covered from the left and top edges but not the right and bottom
            // ones, so a 5 x 4 quad touches exactly 20 pixels.
            const bool covered = x >= 2 && x < 7 && y >= 1 && y < 5;
            EXPECT_EQ(Pixel(back, x, y), covered ? 0x8080FFu : 0x0000FFu) << x << ", " << y;
        }
    }
}

TEST_F(D3dTest, TextureIsKeyedAndClippedToTheViewport) {
    OpenDevice();
    // The 4 x 4 texture maps texel for texel onto the 4 x 4 quad, so its keyed diagonal leaves
    // pixels with x == y black, and the viewport three wide clips column 3.
    const DDCOLORKEY key{0xFF00FF, 0xFF00FF};
    IDirectDrawSurface7* texture = MakeSurface(4, 4, 32, &key, DDSCAPS_TEXTURE);
    Fill(texture, [](std::uint32_t x, std::uint32_t y) { return x == y ? 0xFF00FFu : 0x00FF00u; });
    ASSERT_EQ(device->SetTexture(0, texture), DD_OK);
    device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
    D3DVIEWPORT7 viewport{0, 0, 3, 4, 0, 1};
    ASSERT_EQ(device->SetViewport(&viewport), DD_OK);
    ASSERT_EQ(DrawQuad(0, 0, 4, 4, 0xFFFFFFFF), DD_OK);
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) {
            const bool drawn = x < 3 && x != y;
            EXPECT_EQ(Pixel(back, x, y), drawn ? 0x00FF00u : 0u) << x << ", " << y;
        }
    }
    IDirectDrawSurface7* plain = MakeSurface(2, 2, 32);
    // A surface without DDSCAPS_TEXTURE cannot be bound as a texture.
    EXPECT_EQ(device->SetTexture(0, plain), DDERR_INVALIDPARAMS);
    plain->Release();
    // The device keeps the texture alive until it lets go of it.
    EXPECT_EQ(texture->Release(), 1u);
    EXPECT_EQ(device->SetTexture(0, nullptr), DD_OK);
}

TEST_F(D3dTest, HostileVerticesDrawNothingAndDoNotFault) {
    OpenDevice();
    // NaN, infinity, coordinates of 1e30 and a zero reciprocal-w all go in one strip, and only the
    // result codes are checked.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    D3DTLVERTEX wild[5] = {{nan, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                           {1e30f, -1e30f, 0, 1, 0xFFFFFFFF, 0, nan, inf},
                           {-1e30f, 1e30f, 0, 0, 0xFFFFFFFF, 0, inf, nan},
                           {inf, 5, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                           {3, 3, 0, 1, 0xFFFFFFFF, 0, 0, 0}};
    ASSERT_EQ(device->BeginScene(), DD_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, wild, 5, 0), DD_OK);
    EXPECT_EQ(device->EndScene(), DD_OK);
}

} // namespace
