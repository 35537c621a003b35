// A DirectDraw surface in memory: pixels with a pitch, an optional source colour key, loss and
// restore, locks, device contexts, and a primary that owns its back buffer.
#pragma once

#include "platform/ddraw.h"
#include "platform/key_spans.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

class SoftSurface final : public IDirectDrawSurface7 {
  public:
    // An off-screen plain surface or texture with one reference.
    static HRESULT CreatePlain(DWORD width, DWORD height, DWORD bitsPerPixel, const DDSCAPS2& caps,
                               const DDCOLORKEY* key, SoftSurface** out);
    // A primary with one back buffer of width x height; only the back buffer holds pixels.
    static HRESULT CreateChain(DWORD width, DWORD height, DWORD bitsPerPixel, const DDSCAPS2& caps,
                               SoftSurface** out);
    // The surface behind an interface handed out by this platform, or null.
    static SoftSurface* FromInterface(IDirectDrawSurface7* surface);
    // Every live surface becomes lost.
    static void LoseAll();
    static int LiveCount();

    ~SoftSurface();

    HRESULT QueryInterface(const GUID& riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Blt(const RECT* destRect, IDirectDrawSurface7* src, const RECT* srcRect, DWORD flags,
                DDBLTFX* fx) override;
    HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) override;
    HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) override;
    HRESULT Restore() override;
    HRESULT IsLost() override;
    HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) override;
    HRESULT Unlock(RECT* rect) override;
    HRESULT GetDC(HDC* dc) override;
    HRESULT ReleaseDC(HDC dc) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) override;
    HRESULT GetColorKey(DWORD flags, DDCOLORKEY* key) override;

  private:
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };

    using PixelBlock = std::unique_ptr<std::uint8_t, FreeBytes>;

    SoftSurface(DWORD width, DWORD height, DWORD bitsPerPixel, const DDSCAPS2& caps);
    // A zeroed block for width x height pixels at the padded pitch (which it sets); null when
    // out of memory.
    PixelBlock NewPixelBlock();
    std::size_t BlockBytes() const;
    bool AllocatePixels();
    void FillWithGarbage();
    static void FillWithGarbage(std::uint8_t* bytes, std::size_t size);
    // Fills the pixels with one colour: word at 32 bits, its low half at 16.
    void FillWithColour(std::uint32_t word);
    void Describe(DDSURFACEDESC2* desc) const;
    bool InBounds(const RECT& rect) const;
    bool Busy() const { return locked_ || dc_ != nullptr; }
    const std::uint8_t* PixelAt(LONG x, LONG y) const;
    std::uint8_t* PixelAt(LONG x, LONG y);
    HRESULT CopyRect(SoftSurface& src, const RECT& dest, const RECT& source, bool keyed);

    DWORD width_;
    DWORD height_;
    DWORD bitsPerPixel_;
    DDSCAPS2 caps_;
    bool hasKey_ = false;
    DDCOLORKEY key_{};
    PixelBlock pixels_;
    std::ptrdiff_t pitch_ = 0;
    ULONG refs_ = 1;
    bool lost_ = false;
    bool locked_ = false;
    HDC dc_ = nullptr;
    KeySpans spans_;
    // A primary owns its back buffer; the back buffer's references count on the primary.
    std::unique_ptr<SoftSurface> backBuffer_;
    // The primary's picture on screen. Flip shows the back buffer and swaps the two blocks, so
    // the back buffer then holds the frame before last, as in a real flipping chain.
    PixelBlock frontPixels_;
    SoftSurface* chainOwner_ = nullptr;
    // Links of the list of live surfaces.
    SoftSurface* prevLive_ = nullptr;
    SoftSurface* nextLive_ = nullptr;
};
