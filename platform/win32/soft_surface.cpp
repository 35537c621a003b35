// Memory surfaces: creation, loss and restore, locks and device contexts, blits and flips.
#include "platform/win32/soft_surface.h"

#include "platform/host/presenter.h"
#include "platform/pixels/pixel_format.h"
#include "platform/pixels/rect.h"
#include "platform/pixels/soft_blit.h"
#include "platform/win32/ddraw_controls.h"
#include "platform/win32/gdi.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <typeinfo>
#include <utility>

namespace {

// Head of a doubly linked list, threaded through nextLive_ and prevLive_, of every surface
// constructed and not yet destroyed. LoseAll and DrawEveryRecorded walk it, and liveCount counts
// its entries.
SoftSurface* liveHead = nullptr;
int liveCount = 0;
// State of the xorshift generator that FillWithGarbage advances and stores back, so each fill
// continues the sequence and two fills of one size get different noise.
std::uint32_t garbageSeed = 0x9E3779B9u;
// Last number handed out by NewVersion. Versions only grow, so two pictures with equal versions
// hold the same pixels, which SameAsFront relies on.
std::uint64_t lastVersion = 0;
bool recording = true;

// Pre-increment, so 0 is never returned and each call yields a number that no surface held before.
std::uint64_t NewVersion() {
    return ++lastVersion;
}

// Rows are padded to 16 bytes and the block to 64 so that every row starts well aligned.
constexpr std::size_t kRowAlign = 16;
// std::aligned_alloc needs a size that is a multiple of the alignment, which BlockBytes rounds to.
constexpr std::size_t kBlockAlign = 64;
// A game frame makes a few hundred blits.
constexpr std::size_t kMaxRecordedBlits = 16384;

} // namespace

// The new surface becomes the list head. It takes two fresh versions, so version_ and
// frontVersion_ start unequal.
SoftSurface::SoftSurface(DWORD width, DWORD height, DWORD bitsPerPixel, const DDSCAPS2& caps)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), caps_(caps),
      version_(NewVersion()), frontVersion_(NewVersion()) {
    nextLive_ = liveHead;
    if (liveHead != nullptr) {
        liveHead->prevLive_ = this;
    }
    liveHead = this;
    ++liveCount;
}

SoftSurface::~SoftSurface() {
    // Records on other surfaces still read these pixels, so every surface's records are drawn
    // first and none is left pointing at a freed source.
    if (recordedReads_ > 0) {
        DrawEveryRecorded();
    }
    // This surface's own records are discarded undrawn, giving back the read counts they hold on
    // their sources.
    DropRecorded();
    if (dc_ != nullptr) {
        DeleteDC(dc_);
    }
    // With no predecessor this surface was the head, so the head moves on to the next surface.
    if (prevLive_ != nullptr) {
        prevLive_->nextLive_ = nextLive_;
    } else {
        liveHead = nextLive_;
    }
    if (nextLive_ != nullptr) {
        nextLive_->prevLive_ = prevLive_;
    }
    --liveCount;
}

SoftSurface::PixelBlock SoftSurface::NewPixelBlock() {
    // pitch_ is set here as a side effect, with the row bytes rounded up to 16. For example, width
    // 100 at 16 bits gives a row of 200 and a pitch of 208; 3 rows make 624 bytes, which
    // BlockBytes rounds to 640.
    const std::size_t row = std::size_t{width_} * (bitsPerPixel_ / 8);
    pitch_ = static_cast<std::ptrdiff_t>((row + kRowAlign - 1) / kRowAlign * kRowAlign);
    const std::size_t bytes = BlockBytes();
    PixelBlock block(static_cast<std::uint8_t*>(std::aligned_alloc(kBlockAlign, bytes)));
    // A failed allocation gives an empty block, which callers report as out of memory; a
    // successful one starts zeroed.
    if (block) {
        std::memset(block.get(), 0, bytes);
    }
    return block;
}

std::size_t SoftSurface::BlockBytes() const {
    return (static_cast<std::size_t>(pitch_) * height_ + kBlockAlign - 1) / kBlockAlign *
           kBlockAlign;
}

bool SoftSurface::AllocatePixels() {
    pixels_ = NewPixelBlock();
    return pixels_ != nullptr;
}

HRESULT SoftSurface::CreatePlain(DWORD width, DWORD height, DWORD bitsPerPixel,
                                 const DDSCAPS2& caps, const DDCOLORKEY* key, SoftSurface** out) {
    // Allocated with nothrow new. Every early return lets the unique_ptr destroy the half-built
    // surface, which also unlinks it from the live list.
    std::unique_ptr<SoftSurface> surface(new (std::nothrow)
                                             SoftSurface(width, height, bitsPerPixel, caps));
    if (!surface || !surface->AllocatePixels()) {
        return DDERR_OUTOFMEMORY;
    }
    // A null key leaves the surface without a colour key, so keyed blits from it answer
    // DDERR_NOCOLORKEY.
    if (key != nullptr) {
        surface->hasKey_ = true;
        surface->key_ = *key;
    }
    *out = surface.release();
    return DD_OK;
}

HRESULT SoftSurface::CreateChain(DWORD width, DWORD height, DWORD bitsPerPixel,
                                 const DDSCAPS2& caps, SoftSurface** out) {
    DDSCAPS2 frontCaps = caps;
    frontCaps.dwCaps |= DDSCAPS_FRONTBUFFER;
    DDSCAPS2 backCaps = caps;
    // The back buffer keeps the caller's caps minus PRIMARYSURFACE, plus BACKBUFFER;
    // GetAttachedSurface matches requests against these.
    backCaps.dwCaps = (caps.dwCaps & ~DDSCAPS_PRIMARYSURFACE) | DDSCAPS_BACKBUFFER;
    std::unique_ptr<SoftSurface> primary(new (std::nothrow)
                                             SoftSurface(width, height, bitsPerPixel, frontCaps));
    if (!primary) {
        return DDERR_OUTOFMEMORY;
    }
    // The primary owns the back buffer and gets no pixels_ of its own: its picture lives in
    // frontPixels_, so Blt, Lock and GetDC on it answer DDERR_UNSUPPORTED.
    primary->backBuffer_.reset(new (std::nothrow)
                                   SoftSurface(width, height, bitsPerPixel, backCaps));
    if (!primary->backBuffer_ || !primary->backBuffer_->AllocatePixels()) {
        return DDERR_OUTOFMEMORY;
    }
    // What a chain shows before its first flip is undefined: noise, handed back by that flip.
    primary->frontPixels_ = primary->backBuffer_->NewPixelBlock();
    if (!primary->frontPixels_) {
        return DDERR_OUTOFMEMORY;
    }
    // The front block is sized from the back buffer's pitch, which NewPixelBlock has just set, so
    // the two blocks can be swapped on every flip.
    FillWithGarbage(primary->frontPixels_.get(), primary->backBuffer_->BlockBytes());
    // From here on the back buffer's reference counting forwards to the primary.
    primary->backBuffer_->chainOwner_ = primary.get();
    *out = primary.release();
    return DD_OK;
}

SoftSurface* SoftSurface::SourceOf(const BlitRecord& blit) {
    // Records are made only by this class, from live surfaces.
    return static_cast<SoftSurface*>(const_cast<void*>(blit.source));
}

// Any other implementation of the interface gives nullptr, which Blt reports as
// DDERR_INVALIDPARAMS.
SoftSurface* SoftSurface::FromInterface(IDirectDrawSurface7* surface) {
    // The class is final, so comparing the exact type is enough (and cheaper than a cast search).
    if (surface == nullptr || typeid(*surface) != typeid(SoftSurface)) {
        return nullptr;
    }
    return static_cast<SoftSurface*>(surface);
}

// Each surface stays lost until Restore; meanwhile Blt, Lock, GetDC and Flip answer
// DDERR_SURFACELOST.
void SoftSurface::LoseAll() {
    for (SoftSurface* surface = liveHead; surface != nullptr; surface = surface->nextLive_) {
        surface->lost_ = true;
    }
}

int SoftSurface::LiveCount() {
    return liveCount;
}

// The blits that painted the picture now on screen. The list is empty when some change since then
// was not a recorded blit, or after a restore.
std::vector<BlitRecord> SoftSurface::ShownBlits() const {
    return frontDrawnByKnown_ ? frontDrawnBy_ : std::vector<BlitRecord>{};
}

// Turning recording off first draws every pending record, so every back buffer holds its full
// picture from then on.
void SoftSurface::SetRecording(bool on) {
    if (!on) {
        DrawEveryRecorded();
    }
    recording = on;
}

HRESULT SoftSurface::QueryInterface(const GUID& riid, void** object) {
    if (object == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (!IsEqualGUID(riid, IID_IDirectDrawSurface7)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IDirectDrawSurface7*>(this);
    return DD_OK;
}

// A back buffer shares its primary's count. References to either keep the whole chain alive, and
// the last Release deletes the primary, which owns the back buffer.
ULONG SoftSurface::AddRef() {
    if (chainOwner_ != nullptr) {
        return chainOwner_->AddRef();
    }
    return ++refs_;
}

ULONG SoftSurface::Release() {
    if (chainOwner_ != nullptr) {
        return chainOwner_->Release();
    }
    const ULONG left = --refs_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// Byte address of pixel (x, y): row y starts at y * pitch_, then x whole pixels follow. There is
// no bounds check; callers pass rectangles that InBounds accepted.
const std::uint8_t* SoftSurface::PixelAt(LONG x, LONG y) const {
    return pixels_.get() + y * pitch_ + static_cast<std::ptrdiff_t>(x) * (bitsPerPixel_ / 8);
}

std::uint8_t* SoftSurface::PixelAt(LONG x, LONG y) {
    return pixels_.get() + y * pitch_ + static_cast<std::ptrdiff_t>(x) * (bitsPerPixel_ / 8);
}

// The rect must be non-empty and inside the surface. On 640x480, {0, 0, 640, 480} passes, while
// {0, 0, 641, 480} and {5, 0, 5, 10} fail. Since left >= 0 and left < right, the casts to DWORD
// only see positive values.
bool SoftSurface::InBounds(const RECT& rect) const {
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           static_cast<DWORD>(rect.right) <= width_ && static_cast<DWORD>(rect.bottom) <= height_;
}

void SoftSurface::FillWithGarbage() {
    if (!pixels_) {
        return;
    }
    // The whole picture is overwritten, so pending records are dropped rather than drawn.
    WillBeReplaced();
    FillWithGarbage(pixels_.get(), static_cast<std::size_t>(pitch_) * height_);
}

// xorshift32 with shifts 13, 17 and 5, writing one 32-bit word per 4 bytes; a tail shorter than 4
// bytes is left as it is.
void SoftSurface::FillWithGarbage(std::uint8_t* bytes, std::size_t size) {
    std::uint32_t state = garbageSeed;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::memcpy(bytes + i, &state, 4);
    }
    garbageSeed = state;
}

void SoftSurface::FillWithColour(std::uint32_t word) {
    WillBeReplaced();
    // At 16 bits the low half is repeated into both halves, giving two pixels per word: 0x1234
    // becomes 0x12341234. Other depths use word unchanged.
    const std::uint32_t pattern = bitsPerPixel_ == 16 ? (word & 0xFFFFu) * 0x10001u : word;
    const std::size_t size = static_cast<std::size_t>(pitch_) * height_;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::memcpy(pixels_.get() + i, &pattern, 4);
    }
}

void SoftSurface::Describe(DDSURFACEDESC2* desc) const {
    *desc = {};
    desc->dwSize = DDSURFACEDESC2_SIZE;
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = width_;
    desc->dwHeight = height_;
    desc->lPitch = static_cast<LONG>(pitch_);
    if (backBuffer_) {
        desc->dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc->dwBackBufferCount = 1;
    }
    if (hasKey_) {
        desc->dwFlags |= DDSD_CKSRCBLT;
        desc->ddckCKSrcBlt = key_;
    }
    DescribePixelFormat(bitsPerPixel_, &desc->ddpfPixelFormat);
    desc->ddsCaps = caps_;
}

// Copies equal-sized rects whose bounds Blt or DrawRecordedWithin has already checked. The copy
// path is chosen by overlap and key, and at the end this surface's span cache is invalidated
// because its pixels changed.
void SoftSurface::CopyRect(SoftSurface& src, const RECT& dest, const RECT& source, bool keyed) {
    const BlitRows rows{src.PixelAt(source.left, source.top),
                        src.pitch_,
                        PixelAt(dest.left, dest.top),
                        pitch_,
                        static_cast<std::uint32_t>(dest.right - dest.left),
                        static_cast<std::uint32_t>(dest.bottom - dest.top),
                        bitsPerPixel_};
    // An overlapping copy within one surface uses this surface's own key, which is also the
    // source's key.
    if (&src == this && Overlap(dest, source)) {
        // Within one surface the copy runs in the direction that reads each pixel first.
        CopyOverlapping(rows,
                        keyed ? std::optional(MakeKeyRange(key_, bitsPerPixel_)) : std::nullopt);
    } else if (!keyed) {
        CopyOpaque(rows);
    } else {
        // The runs of a sheet are found on its first keyed blit and kept until its pixels change.
        const KeyRange key = MakeKeyRange(src.key_, bitsPerPixel_);
        const bool sameSurface = &src == this;
        // Spans are never built for a self-blit, since the invalidate at the end would discard
        // them at once. If Build leaves them invalid, CopyKeyedVector is used instead.
        if (!sameSurface && !src.spans_.Valid()) {
            src.spans_.Build(src.pixels_.get(), src.pitch_, src.width_, src.height_,
                             src.bitsPerPixel_, key);
        }
        if (!sameSurface && src.spans_.Valid()) {
            src.spans_.Copy(rows, static_cast<std::uint32_t>(source.left),
                            static_cast<std::uint32_t>(source.top));
        } else {
            CopyKeyedVector(rows, key);
        }
    }
    spans_.Invalidate();
}

HRESULT SoftSurface::Blt(const RECT* destRect, IDirectDrawSurface7* srcSurface, const RECT* srcRect,
                         DWORD flags, DDBLTFX* fx) {
    // The call is counted first, so the count includes calls that are refused.
    CountBltCall();
    SoftSurface* src = FromInterface(srcSurface);
    if (src == nullptr || fx != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    // Only WAIT and KEYSRC are accepted. WAIT changes nothing here: a busy surface is reported at
    // once.
    if ((flags & ~(DDBLT_WAIT | DDBLT_KEYSRC)) != 0) {
        return DDERR_UNSUPPORTED;
    }
    if (!pixels_ || !src->pixels_) {
        return DDERR_UNSUPPORTED;
    }
    if (lost_ || src->lost_) {
        return DDERR_SURFACELOST;
    }
    if (Busy() || src->Busy()) {
        return DDERR_SURFACEBUSY;
    }
    if (bitsPerPixel_ != src->bitsPerPixel_) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    // A null rect stands for the whole surface.
    const RECT dest = destRect != nullptr ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
    const RECT source =
        srcRect != nullptr ? *srcRect : RECT{0, 0, LONG(src->width_), LONG(src->height_)};
    if (!InBounds(dest) || !src->InBounds(source)) {
        return DDERR_INVALIDRECT;
    }
    // No stretching: sizes must match exactly, so a 32x32 source into a 64x64 destination answers
    // DDERR_NOSTRETCHHW.
    if (std::int64_t{dest.right} - dest.left != std::int64_t{source.right} - source.left ||
        std::int64_t{dest.bottom} - dest.top != std::int64_t{source.bottom} - source.top) {
        return DDERR_NOSTRETCHHW;
    }
    const bool keyed = (flags & DDBLT_KEYSRC) != 0;
    if (keyed && !src->hasKey_) {
        return DDERR_NOCOLORKEY;
    }
    // A source shows its own recorded blits.
    src->DrawRecorded();
    // On a back buffer the blit is only recorded. The copy waits for the flip, or for anything
    // that reads or changes these pixels.
    if (Records(*src)) {
        Record(*src, dest, source, keyed);
        return DD_OK;
    }
    // Pending records on this surface must land before the direct copy; otherwise they would later
    // paint over it out of order.
    DrawRecorded();
    WillChange();
    CopyRect(*src, dest, source, keyed);
    return DD_OK;
}

// Runs before any change not made by recorded blits. Records that read these pixels are drawn
// first, so they see the old picture. Then the version, the known-blit list and the key spans stop
// applying.
void SoftSurface::WillChange() {
    if (recordedReads_ > 0) {
        DrawEveryRecorded();
    }
    version_ = NewVersion();
    drawnByKnown_ = false;
    spans_.Invalidate();
}

// Used for changes that overwrite every pixel, so the surface's own pending records can be
// discarded undrawn.
void SoftSurface::WillBeReplaced() {
    DropRecorded();
    WillChange();
}

void SoftSurface::DrawRecorded() {
    if (recorded_.empty()) {
        return;
    }
    const RECT all{0, 0, LONG(width_), LONG(height_)};
    // Draws all records over the whole surface; Covered tells whether the opaque ones paint every
    // pixel.
    DrawRecordedWithin({&all, 1}, Covered(recorded_));
}

void SoftSurface::DrawRecordedWithin(std::span<const RECT> within, bool covers) {
    for (const BlitRecord& blit : recorded_) {
        // Recorded blits copy between two surfaces, which cannot fail.
        SoftSurface* src = SourceOf(blit);
        // Blit by blit, each part in turn, so that every pixel sees the blits in their order.
        for (const RECT& part : within) {
            // Clipping example: a blit to {10,10,50,50} from {0,0,40,40}, within part
            // {20,0,100,30}, gives dest {20,10,50,30} and from {10,0,40,20}. The source moves by
            // the same offsets as the destination.
            const RECT dest{std::max(blit.dest.left, part.left), std::max(blit.dest.top, part.top),
                            std::min(blit.dest.right, part.right),
                            std::min(blit.dest.bottom, part.bottom)};
            if (dest.left >= dest.right || dest.top >= dest.bottom) {
                continue;
            }
            const RECT from{blit.from.left + (dest.left - blit.dest.left),
                            blit.from.top + (dest.top - blit.dest.top),
                            blit.from.left + (dest.right - blit.dest.left),
                            blit.from.top + (dest.bottom - blit.dest.top)};
            CopyRect(*src, dest, from, blit.keyed);
        }
        // Each record gives back the read it took on its source, once, however many parts it was
        // drawn in.
        --src->recordedReads_;
    }
    // The drawn records become drawnBy_, the blits that made the current picture. The previous
    // list is discarded by the clear, and a new version marks the changed pixels.
    drawnBy_.swap(recorded_);
    recorded_.clear();
    drawnByKnown_ = true;
    drawnByCovers_ = covers;
    version_ = NewVersion();
}

// Answers whether the opaque blits together cover the surface. Keyed blits are skipped, since they
// leave key-coloured pixels untouched.
bool SoftSurface::Covered(std::span<const BlitRecord> blits) {
    // Frames mostly repeat their opaque blits (backgrounds, tiles), so the last answer is kept
    // for the rectangles it was found for.
    std::size_t index = 0;
    bool same = true;
    for (const BlitRecord& blit : blits) {
        if (blit.keyed) {
            continue;
        }
        // A single covering blit settles the answer without touching the cache.
        if (CoversTarget(blit, width_, height_)) {
            return true;
        }
        const RECT& asked = index < coverAsked_.size() ? coverAsked_[index] : blit.dest;
        // same stays true only while each opaque dest equals the one cached at the same index.
        same = same && index < coverAsked_.size() && asked.left == blit.dest.left &&
               asked.top == blit.dest.top && asked.right == blit.dest.right &&
               asked.bottom == blit.dest.bottom;
        ++index;
    }
    // The cached answer is reused only for an identical list, in order and count; a frame with one
    // extra or one missing opaque blit recomputes.
    if (same && index == coverAsked_.size()) {
        return coverAnswer_;
    }
    // The cache is rebuilt from this list's opaque dests before OpaqueBlitsCover is asked.
    coverAsked_.clear();
    for (const BlitRecord& blit : blits) {
        if (!blit.keyed) {
            coverAsked_.push_back(blit.dest);
        }
    }
    coverAnswer_ = OpaqueBlitsCover(blits, width_, height_);
    return coverAnswer_;
}

// Discards records undrawn, giving back each source's read count.
void SoftSurface::DropRecorded() {
    for (const BlitRecord& blit : recorded_) {
        --SourceOf(blit)->recordedReads_;
    }
    recorded_.clear();
}

void SoftSurface::DrawEveryRecorded() {
    for (SoftSurface* surface = liveHead; surface != nullptr; surface = surface->nextLive_) {
        surface->DrawRecorded();
    }
}

// Only back buffers record, and never a blit within themselves; Blt copies those at once.
bool SoftSurface::Records(const SoftSurface& src) const {
    return recording && chainOwner_ != nullptr && &src != this;
}

// A record keeps the source's version at that moment. The source's read count keeps its pixels
// from changing before the record is drawn, because WillChange draws first.
void SoftSurface::Record(SoftSurface& src, const RECT& dest, const RECT& source, bool keyed) {
    const BlitRecord blit{&src, src.version_, dest, source, keyed};
    // When CoversTarget reports that this blit covers the surface, earlier records would be
    // painted over, so they are dropped undrawn.
    if (CoversTarget(blit, width_, height_)) {
        DropRecorded();
    } else if (recorded_.size() >= kMaxRecordedBlits) {
        // Blits without a flip are drawn in batches, so that the record stays small.
        DrawRecorded();
    }
    // recordedReads_ on the source makes its WillChange and its destructor draw this record first.
    recorded_.push_back(blit);
    ++src.recordedReads_;
}

// Only a chain primary flips, and a target other than its own back buffer is refused.
HRESULT SoftSurface::Flip(IDirectDrawSurface7* target, DWORD) {
    if (!backBuffer_) {
        return DDERR_NOTFLIPPABLE;
    }
    if (target != nullptr && FromInterface(target) != backBuffer_.get()) {
        return DDERR_INVALIDPARAMS;
    }
    if (lost_ || backBuffer_->lost_) {
        return DDERR_SURFACELOST;
    }
    if (backBuffer_->Busy()) {
        return DDERR_SURFACEBUSY;
    }
    FlipChain();
    // A test control may set a colour that fills the handed-back buffer after every flip.
    if (const std::optional<std::uint32_t> fill = FlipFillColour()) {
        backBuffer_->FillWithColour(*fill);
    }
    return DD_OK;
}

// Reuses the front picture when the frame is unchanged. When both pictures are fully known, it
// redraws only the rects that differ; otherwise it draws all records. It then presents and swaps
// the front and back blocks.
void SoftSurface::FlipChain() {
    SoftSurface& back = *backBuffer_;
    Presenter* presenter = GetPresenter();
    const auto present = [&](const std::uint8_t* pixels, const FrameDamage& damage) {
        if (presenter != nullptr) {
            presenter->Present(pixels, static_cast<std::int32_t>(back.pitch_), width_, height_,
                               bitsPerPixel_, damage);
        }
    };
    if (back.recorded_.empty() ||
        (back.drawnByKnown_ && SameBlits(back.recorded_, back.drawnBy_))) {
        // The back buffer holds the frame: drawing those blits again would change nothing.
        back.DropRecorded();
        // When the back buffer equals the front there is nothing new to show, so the front is
        // presented unchanged and nothing is swapped.
        if (SameAsFront(back)) {
            present(frontPixels_.get(), FrameDamage::Unchanged());
            return;
        }
    } else if (frontDrawnByKnown_ && frontDrawnByCovers_ &&
               SameBlits(back.recorded_, frontDrawnBy_)) {
        // The frame is the picture on screen, whatever the back buffer held before. Its blits
        // stay recorded, drawn only if the back buffer's picture is ever needed.
        present(frontPixels_.get(), FrameDamage::Unchanged());
        return;
    } else if (back.drawnByKnown_ && back.drawnByCovers_ && back.Covered(back.recorded_)) {
        // Two pictures each painted whole by known blits differ only where those blits differ:
        // only there is the frame drawn over the one the back buffer holds.
        back.DrawRecordedWithin(ChangedRects(back.drawnBy_, back.recorded_), true);
    } else {
        // Otherwise every pending record is drawn over the whole back buffer.
        back.DrawRecorded();
    }
    std::vector<RECT> changed;
    // Damage is the whole frame unless both pictures were painted whole by known blits; in that
    // case only the rects where their blit lists differ are reported.
    FrameDamage damage = FrameDamage::Whole();
    if (back.drawnByKnown_ && back.drawnByCovers_ && frontDrawnByKnown_ && frontDrawnByCovers_) {
        changed = ChangedRects(frontDrawnBy_, back.drawnBy_);
        damage = FrameDamage::Within(changed);
    }
    present(back.pixels_.get(), damage);
    // The back block becomes the front, and the old front comes back as the new back. Versions,
    // blit lists and flags follow their pixels. The new back's spans described other pixels, hence
    // the invalidate.
    std::swap(frontPixels_, back.pixels_);
    std::swap(frontVersion_, back.version_);
    frontDrawnBy_.swap(back.drawnBy_);
    std::swap(frontDrawnByKnown_, back.drawnByKnown_);
    std::swap(frontDrawnByCovers_, back.drawnByCovers_);
    back.spans_.Invalidate();
}

bool SoftSurface::SameAsFront(SoftSurface& back) const {
    // Equal versions mean the same pixels.
    if (back.version_ == frontVersion_) {
        return true;
    }
    if (!back.drawnByKnown_ || !frontDrawnByKnown_ || !SameBlits(back.drawnBy_, frontDrawnBy_)) {
        return false;
    }
    // The same blits drew both over different pictures, so they can differ only where the blits
    // left those: compared once, and when equal they share a version from now on.
    const std::size_t rowBytes = std::size_t{width_} * (bitsPerPixel_ / 8);
    for (DWORD y = 0; y < height_; ++y) {
        const std::size_t offset = static_cast<std::size_t>(back.pitch_) * y;
        if (std::memcmp(back.pixels_.get() + offset, frontPixels_.get() + offset, rowBytes) != 0) {
            return false;
        }
    }
    // Sharing the version lets the next call answer at the first test.
    back.version_ = frontVersion_;
    return true;
}

HRESULT SoftSurface::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) {
    if (caps == nullptr || out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (const HRESULT fault = DdFaultCode(DdFault::GetAttachedSurface); fault != DD_OK) {
        *out = nullptr;
        return fault;
    }
    // The request must ask for BACKBUFFER and for nothing the back buffer lacks. BACKBUFFER alone
    // matches; BACKBUFFER | PRIMARYSURFACE never does, as CreateChain strips PRIMARYSURFACE from
    // the back buffer.
    if (!backBuffer_ || (caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 ||
        (caps->dwCaps & ~backBuffer_->caps_.dwCaps) != 0) {
        *out = nullptr;
        return DDERR_NOTFOUND;
    }
    *out = backBuffer_.get();
    return DD_OK;
}

// Restored pixels are noise, not the old picture, so the caller has to redraw.
HRESULT SoftSurface::Restore() {
    if (const HRESULT fault = DdFaultCode(DdFault::Restore); fault != DD_OK) {
        return fault;
    }
    if (backBuffer_ && backBuffer_->lost_) {
        backBuffer_->FillWithGarbage();
        backBuffer_->lost_ = false;
    }
    if (lost_) {
        // On a primary pixels_ is null and this call does nothing. frontPixels_ below holds its
        // picture; it is refilled across the back buffer's block size, and no known blits describe
        // it any more.
        FillWithGarbage();
        if (frontPixels_) {
            FillWithGarbage(frontPixels_.get(), backBuffer_->BlockBytes());
            frontVersion_ = NewVersion();
            frontDrawnByKnown_ = false;
        }
        lost_ = false;
    }
    return DD_OK;
}

HRESULT SoftSurface::IsLost() {
    return lost_ ? DDERR_SURFACELOST : DD_OK;
}

// Pending records are drawn and the version moved on before the pointer is handed out, since the
// caller may write anywhere. lpSurface points at the rect's top-left corner, while lPitch stays
// the full row's pitch.
HRESULT SoftSurface::Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD, HANDLE) {
    if (desc == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE) {
        return DDERR_INVALIDPARAMS;
    }
    if (const HRESULT fault = DdFaultCode(DdFault::Lock); fault != DD_OK) {
        return fault;
    }
    if (!pixels_) {
        return DDERR_UNSUPPORTED;
    }
    if (lost_) {
        return DDERR_SURFACELOST;
    }
    if (Busy()) {
        return DDERR_SURFACEBUSY;
    }
    const RECT area = rect != nullptr ? *rect : RECT{0, 0, LONG(width_), LONG(height_)};
    if (!InBounds(area)) {
        return DDERR_INVALIDRECT;
    }
    DrawRecorded();
    WillChange();
    Describe(desc);
    desc->dwFlags |= DDSD_LPSURFACE;
    desc->lpSurface = PixelAt(area.left, area.top);
    locked_ = true;
    return DD_OK;
}

HRESULT SoftSurface::Unlock(RECT*) {
    if (const HRESULT fault = DdFaultCode(DdFault::Unlock); fault != DD_OK) {
        return fault;
    }
    // Unlock without a lock is refused; the rect is ignored.
    if (!locked_) {
        return DDERR_NOTLOCKED;
    }
    locked_ = false;
    return DD_OK;
}

// One DC at a time, and none while locked. As with Lock, records are drawn and the version changed
// before GDI can draw on the pixels.
HRESULT SoftSurface::GetDC(HDC* dc) {
    if (dc == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (const HRESULT fault = DdFaultCode(DdFault::GetDC); fault != DD_OK) {
        return fault;
    }
    if (!pixels_) {
        return DDERR_UNSUPPORTED;
    }
    if (lost_) {
        return DDERR_SURFACELOST;
    }
    if (dc_ != nullptr) {
        return DDERR_DCALREADYCREATED;
    }
    if (locked_) {
        return DDERR_SURFACEBUSY;
    }
    DrawRecorded();
    WillChange();
    dc_ = CreateSurfaceDC(pixels_.get(), static_cast<LONG>(pitch_), width_, height_, bitsPerPixel_);
    if (dc_ == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    *dc = dc_;
    return DD_OK;
}

// Only the DC that GetDC handed out is accepted. It is deleted, after which a new one may be asked
// for.
HRESULT SoftSurface::ReleaseDC(HDC dc) {
    if (dc == nullptr || dc != dc_) {
        return DDERR_INVALIDPARAMS;
    }
    DeleteDC(dc_);
    dc_ = nullptr;
    return DD_OK;
}

HRESULT SoftSurface::GetSurfaceDesc(DDSURFACEDESC2* desc) {
    if (desc == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE) {
        return DDERR_INVALIDPARAMS;
    }
    Describe(desc);
    return DD_OK;
}

// Only the source blit key is supported.
HRESULT SoftSurface::GetColorKey(DWORD flags, DDCOLORKEY* key) {
    if (key == nullptr || flags != DDCKEY_SRCBLT) {
        return DDERR_INVALIDPARAMS;
    }
    if (!hasKey_) {
        return DDERR_NOCOLORKEY;
    }
    *key = key_;
    return DD_OK;
}
