// A DirectDraw surface in memory: pixels with a pitch, an optional source colour key, loss and
// restore, locks, device contexts, and a primary that owns its back buffer.
//
// Blits into a chain's back buffer are recorded and drawn only when their picture is needed:
// at Flip, unless the frame's blits are those that drew the picture already shown or already in
// the back buffer (then the frame is neither drawn nor shown again), or when anything reads or
// changes the back buffer or a source of a recorded blit. A changed frame is shown with the
// rectangles where it can differ from the one before.
#pragma once

#include "platform/pixels/blit_record.h"
#include "platform/pixels/key_spans.h"
#include "platform/win32/ddraw_surface.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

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
    // The source surface of a blit recorded by a back buffer.
    static SoftSurface* SourceOf(const BlitRecord& blit);
    // Every live surface becomes lost.
    static void LoseAll();
    static int LiveCount();
    // Whether blits into back buffers are recorded (true from the start); off, every blit is
    // drawn at once and every flip shows a whole frame.
    static void SetRecording(bool on);
    // Primary: the blits that drew the picture on screen, when they are known.
    std::vector<BlitRecord> ShownBlits() const;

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
    void CopyRect(SoftSurface& src, const RECT& dest, const RECT& source, bool keyed);

    // The pixels are about to change: recorded blits that read them are drawn first, and they
    // take a new version.
    void WillChange();
    // The pixels are about to be replaced whole: recorded blits into them are dropped.
    void WillBeReplaced();
    // Draws the recorded blits into the pixels; within: only inside those rectangles, where the
    // pixels outside them are already what the blits draw.
    void DrawRecorded();
    // covers: whether the recorded blits' opaque ones paint the whole surface.
    void DrawRecordedWithin(std::span<const RECT> within, bool covers);
    // Whether the opaque ones among blits into this surface paint all of it (remembered for the
    // last set of opaque rectangles asked about).
    bool Covered(std::span<const BlitRecord> blits);
    void DropRecorded();
    static void DrawEveryRecorded();
    bool Records(const SoftSurface& src) const;
    void Record(SoftSurface& src, const RECT& dest, const RECT& source, bool keyed);
    // Shows the back buffer's frame and swaps the two pictures, or shows the one on screen
    // again when the frame is that picture.
    void FlipChain();
    // Whether the back buffer's pixels are the picture on screen (then they share its version).
    bool SameAsFront(SoftSurface& back) const;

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
    // A number no other picture of any surface had; renewed whenever the pixels change.
    std::uint64_t version_ = 0;
    // Recorded blits, not yet drawn, whose source these pixels are.
    int recordedReads_ = 0;
    // Back buffer: the blits recorded since the pixels were last drawn, and the blits that drew
    // the pixels over whatever they held (valid while nothing else changed them).
    std::vector<BlitRecord> recorded_;
    std::vector<BlitRecord> drawnBy_;
    bool drawnByKnown_ = false;
    // drawnBy_ paints every pixel: the pixels are its picture whatever they held before.
    bool drawnByCovers_ = false;
    std::vector<RECT> coverAsked_;
    bool coverAnswer_ = false;
    // Primary: the same for the picture on screen.
    std::uint64_t frontVersion_ = 0;
    std::vector<BlitRecord> frontDrawnBy_;
    bool frontDrawnByKnown_ = false;
    bool frontDrawnByCovers_ = false;
    // Links of the list of live surfaces.
    SoftSurface* prevLive_ = nullptr;
    SoftSurface* nextLive_ = nullptr;
};
