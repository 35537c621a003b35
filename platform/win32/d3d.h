// Direct3D 7 in software: a device that draws textured, alpha-blended triangles into a surface.
#pragma once

#include "platform/win32/ddraw_surface.h"

// {F5049E77-4861-11D2-A407-00A0C90629A8}
inline constexpr GUID IID_IDirect3D7 = {
    0xF5049E77, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
// Device types, in the order a caller usually tries them.
// {F5049E78-4861-11D2-A407-00A0C90629A8}
inline constexpr GUID IID_IDirect3DTnLHalDevice = {
    0xF5049E78, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
// {84E63DE0-46AA-11CF-816F-0000C020156E}
inline constexpr GUID IID_IDirect3DHALDevice = {
    0x84E63DE0, 0x46AA, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
// {881949A1-D6F3-11D0-89AB-00A0C9054129}
inline constexpr GUID IID_IDirect3DMMXDevice = {
    0x881949A1, 0xD6F3, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};
// {A4665C60-2673-11CF-A31A-00AA00B93356}
inline constexpr GUID IID_IDirect3DRGBDevice = {
    0xA4665C60, 0x2673, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};

struct D3DPRIMCAPS {
    DWORD dwSize;
    DWORD dwMiscCaps;
    DWORD dwRasterCaps;
    DWORD dwZCmpCaps;
    DWORD dwSrcBlendCaps;
    DWORD dwDestBlendCaps;
    DWORD dwAlphaCmpCaps;
    DWORD dwShadeCaps;
    DWORD dwTextureCaps;
    DWORD dwTextureFilterCaps;
    DWORD dwTextureBlendCaps;
    DWORD dwTextureAddressCaps;
    DWORD dwStippleWidth;
    DWORD dwStippleHeight;
};

struct D3DDEVICEDESC7 {
    DWORD dwDevCaps;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    DWORD dwDeviceRenderBitDepth;
    DWORD dwDeviceZBufferBitDepth;
    DWORD dwMinTextureWidth;
    DWORD dwMinTextureHeight;
    DWORD dwMaxTextureWidth;
    DWORD dwMaxTextureHeight;
    DWORD dwMaxTextureRepeat;
    DWORD dwMaxTextureAspectRatio;
    DWORD dwMaxAnisotropy;
    D3DVALUE dvGuardBandLeft;
    D3DVALUE dvGuardBandTop;
    D3DVALUE dvGuardBandRight;
    D3DVALUE dvGuardBandBottom;
    D3DVALUE dvExtentsAdjust;
    DWORD dwStencilCaps;
    DWORD dwFVFCaps;
    DWORD dwTextureOpCaps;
    WORD wMaxTextureBlendStages;
    WORD wMaxSimultaneousTextures;
    DWORD dwMaxActiveLights;
    D3DVALUE dvMaxVertexW;
    GUID deviceGUID;
    WORD wMaxUserClipPlanes;
    WORD wMaxVertexBlendMatrices;
    DWORD dwVertexProcessingCaps;
    DWORD dwReserved1;
    DWORD dwReserved2;
    DWORD dwReserved3;
    DWORD dwReserved4;
};

// The drawing area in render-target pixels: [dwX, dwX + dwWidth) x [dwY, dwY + dwHeight).
struct D3DVIEWPORT7 {
    DWORD dwX;
    DWORD dwY;
    DWORD dwWidth;
    DWORD dwHeight;
    D3DVALUE dvMinZ;
    D3DVALUE dvMaxZ;
};

enum D3DRENDERSTATETYPE : DWORD {
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
};

enum D3DTEXTURESTAGESTATETYPE : DWORD {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
};

enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
};

inline constexpr DWORD D3DFVF_XYZRHW = 0x4;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x40;
inline constexpr DWORD D3DFVF_SPECULAR = 0x80;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;
inline constexpr DWORD D3DFVF_TLVERTEX = 0x1C4;

// D3DPRIMCAPS::dwTextureCaps.
inline constexpr DWORD D3DPTEXTURECAPS_PERSPECTIVE = 0x1;
inline constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x2;
inline constexpr DWORD D3DPTEXTURECAPS_ALPHA = 0x4;
inline constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;

inline constexpr HRESULT D3DERR_INVALID_DEVICE = MakeDdHresult(705);
inline constexpr HRESULT D3DERR_SCENE_IN_SCENE = MakeDdHresult(730);
inline constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = MakeDdHresult(731);

// The device draws into a surface made with DDSCAPS_3DDEVICE (a 3-D primary's back buffer).
// Triangles are rasterised at pixel centres (top-left rule), clipped to the viewport, textured
// with point sampling (coordinates clamped to the texture's edge), the stage-0 colour and alpha
// operations applied, texels inside the texture's source colour key dropped while
// D3DRENDERSTATE_COLORKEYENABLE is set, and blended with the blend factors above while
// D3DRENDERSTATE_ALPHABLENDENABLE is set. Other states are stored and have no effect.
class IDirect3DDevice7 : public IUnknown {
  public:
    virtual HRESULT GetCaps(D3DDEVICEDESC7* desc) = 0;
    // The viewport must lie inside the render target.
    virtual HRESULT SetViewport(D3DVIEWPORT7* viewport) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD value) = 0;
    // Stage 0 only. The device holds a reference to the texture until it is replaced.
    virtual HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // D3DPT_TRIANGLESTRIP or D3DPT_TRIANGLELIST of D3DFVF_TLVERTEX vertices, inside a scene.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, void* vertices,
                                  DWORD vertexCount, DWORD flags) = 0;

  protected:
    ~IDirect3DDevice7() = default;
};

class IDirect3D7 : public IUnknown {
  public:
    // A device of type deviceType drawing into target; D3DERR_INVALID_DEVICE for a type the
    // software device does not accept (by default only IID_IDirect3DRGBDevice).
    virtual HRESULT CreateDevice(const GUID& deviceType, IDirectDrawSurface7* target,
                                 IDirect3DDevice7** device) = 0;

  protected:
    ~IDirect3D7() = default;
};
