// Recorded blits into a back buffer: frames shown, and back buffers read, exactly as when every
// blit is drawn at once; unchanged frames neither drawn nor shown as changed; damage rectangles.
#include "platform/pixels/blit_record.h"
#include "platform/win32/ddraw_testing.h"
#include "tests/platform/win32/ddraw_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

BlitRecord Blit(const void* source, LONG x, LONG y, LONG size = 10, bool keyed = true,
                std::uint64_t version = 1) {
    return BlitRecord{source, version, RECT{x, y, x + size, y + size}, RECT{0, 0, size, size},
                      keyed};
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& p, const RECT& q) {
        return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
    });
}

TEST(ChangedRects, NameTheBlitsBetweenTheCommonStartAndEnd) {
    const int sheet = 0;
    const int other = 0;
    const BlitRecord back = Blit(&sheet, 0, 0, 1024, false);
    const BlitRecord a = Blit(&sheet, 100, 100);
    const BlitRecord b = Blit(&sheet, 200, 200);
    const BlitRecord last = Blit(&sheet, 300, 300);
    const BlitRecord moved = Blit(&sheet, 110, 100);
    const BlitRecord otherSource = Blit(&other, 100, 100);
    const BlitRecord newVersion = Blit(&sheet, 100, 100, 10, true, 2);
    const BlitRecord opaque = Blit(&sheet, 100, 100, 10, false);
    const BlitRecord inside = Blit(&sheet, 102, 102, 4);
    struct Case {
        const char* what;
        std::vector<BlitRecord> before;
        std::vector<BlitRecord> after;
        std::vector<RECT> expected;
    };
    const Case cases[] = {
        {"the same", {back, a, b}, {back, a, b}, {}},
        {"one moved", {back, a, b, last}, {back, moved, b, last}, {a.dest, moved.dest}},
        {"another source", {back, a, b}, {back, otherSource, b}, {a.dest}},
        {"a new version of the source", {back, a}, {back, newVersion}, {a.dest}},
        {"keyed and opaque", {back, a}, {back, opaque}, {a.dest}},
        {"one added", {back, a, last}, {back, a, b, last}, {b.dest}},
        {"one gone at the end", {back, a, b}, {back, a}, {b.dest}},
        {"inside one listed", {back, a, last}, {back, b, inside, last}, {a.dest, b.dest}},
        {"a new background", {back, a}, {Blit(&other, 0, 0, 1024, false), a}, {back.dest}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRects(ChangedRects(c.before, c.after), c.expected)) << c.what;
    }
    // Too many rectangles come out as their bounds.
    std::vector<BlitRecord> many;
    for (LONG i = 0; i < 40; ++i) {
        many.push_back(Blit(&sheet, 20 * i, 5));
    }
    const std::vector<RECT> joined = ChangedRects({}, many);
    EXPECT_TRUE(SameRects(joined, {RECT{0, 5, 790, 15}}));
}

TEST(OpaqueBlitsCover, OnlyOpaqueBlitsThatLeaveNoPixelCount) {
    const int sheet = 0;
    // A 3 x 2 target tiled by 1 x 1 blits, with changes.
    const auto tiles = [&sheet](bool keyed, int skip) {
        std::vector<BlitRecord> blits;
        for (LONG y = 0; y < 2; ++y) {
            for (LONG x = 0; x < 3; ++x) {
                if (y * 3 + x != skip) {
                    blits.push_back(Blit(&sheet, x, y, 1, keyed));
                }
            }
        }
        return blits;
    };
    std::vector<BlitRecord> overlapping{Blit(&sheet, -5, -5, 7, false),
                                        Blit(&sheet, 1, 1, 5, false),
                                        Blit(&sheet, 2, -1, 2, false)};
    struct Case {
        const char* what;
        std::vector<BlitRecord> blits;
        bool covers;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"one blit over all", {Blit(&sheet, 0, 0, 3, false)}, true},
        {"tiles", tiles(false, -1), true},
        {"tiles but one", tiles(false, 4), false},
        {"keyed tiles", tiles(true, -1), false},
        {"overlapping, partly outside", overlapping, true},
        {"overlapping but the corner", {overlapping[0], overlapping[1]}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpaqueBlitsCover(c.blits, 3, 2), c.covers) << c.what;
    }
}

// A picture made of a background, a keyed sheet and a small plain surface, drawn into a chain
// by a script of frames, with reads of the back buffer, changes to the sources, locks, a loss
// and a restore in between. Run with blits recorded and with every blit drawn at once, the
// frames shown and the back buffer's pixels must be the same.
class BlitRecordingTest : public DdrawTest {
  protected:
    struct Run {
        // Every frame as the presenter keeps it, then the back buffer where it was read.
        std::vector<std::vector<std::uint8_t>> frames;
        std::vector<std::uint32_t> backReads;
        std::uint64_t changedFrames = 0;
    };

    Run Play(DWORD bpp, bool recording) {
        SetBlitRecording(recording);
        Run run;
        IDirectDrawSurface7* primary = MakePrimary(bpp);
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
        IDirectDrawSurface7* back = nullptr;
        EXPECT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
        const DDCOLORKEY key{0, 0};
        IDirectDrawSurface7* background = MakeSurface(1024, 768, bpp);
        IDirectDrawSurface7* sheet = MakeSurface(64, 64, bpp, &key);
        IDirectDrawSurface7* tile = MakeSurface(32, 32, bpp);
        IDirectDrawSurface7* copy = MakeSurface(64, 64, bpp);
        Fill(background, [](std::uint32_t x, std::uint32_t y) { return (x * 7 + y * 3) & 0xFFFF; });
        // A ring: the middle is the key.
        const auto ring = [](std::uint32_t colour) {
            return [colour](std::uint32_t x, std::uint32_t y) {
                return (x > 16 && x < 48 && y > 16 && y < 48) ? 0u : colour;
            };
        };
        Fill(sheet, ring(0x1234));
        Fill(tile, [](std::uint32_t x, std::uint32_t) { return 0x4000u + x; });
        const RECT all{0, 0, 1024, 768};
        const RECT sheetRect{0, 0, 64, 64};
        const RECT tileRect{0, 0, 32, 32};
        const auto sprite = [&](LONG x, LONG y) {
            const RECT at{x, y, x + 64, y + 64};
            EXPECT_EQ(back->Blt(&at, sheet, &sheetRect, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DD_OK);
        };
        const auto tileAt = [&](LONG x, LONG y) {
            const RECT at{x, y, x + 32, y + 32};
            EXPECT_EQ(back->Blt(&at, tile, &tileRect, DDBLT_WAIT, nullptr), DD_OK);
        };
        const auto scene = [&](LONG x) {
            EXPECT_EQ(back->Blt(&all, background, &all, DDBLT_WAIT, nullptr), DD_OK);
            sprite(x, 100);
            tileAt(500, 600);
        };
        const auto flip = [&] {
            EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
            run.frames.push_back(presenter.LastFrame().bytes);
        };
        const auto readBack = [&] {
            for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{520u, 610u},
                                       std::pair{110u, 110u}, std::pair{300u, 130u}}) {
                run.backReads.push_back(Pixel(back, x, y));
            }
        };
        const std::uint64_t changedBefore = presenter.ChangedFrameCount();
        // Still frames, then the sprite moving, then still again.
        for (const LONG x : {100, 100, 100, 120, 140, 140, 140}) {
            scene(x);
            flip();
        }
        readBack();
        // Frames that draw only part of the picture, over what the back buffer holds.
        for (int i = 0; i < 4; ++i) {
            sprite(300, 100);
            flip();
        }
        readBack();
        // A source changes after it was drawn from, before the flip.
        scene(140);
        Fill(sheet, ring(0x2345));
        flip();
        scene(140);
        flip();
        // The back buffer is locked and written in the middle of a frame.
        scene(160);
        Fill(tile, [](std::uint32_t, std::uint32_t y) { return 0x5000u + y; });
        readBack();
        sprite(200, 300);
        flip();
        // The back buffer is a source, and copies within itself.
        scene(160);
        const RECT fromBack{100, 100, 164, 164};
        const RECT within{600, 100, 664, 164};
        const RECT overSprite{140, 90, 204, 154};
        EXPECT_EQ(copy->Blt(&sheetRect, back, &fromBack, DDBLT_WAIT, nullptr), DD_OK);
        EXPECT_EQ(back->Blt(&within, back, &overSprite, DDBLT_WAIT, nullptr), DD_OK);
        flip();
        run.backReads.push_back(Pixel(copy, 20, 10));
        run.backReads.push_back(Pixel(copy, 30, 30));
        // A device context on the back buffer, then the frames from before again.
        scene(160);
        HDC dc = nullptr;
        EXPECT_EQ(back->GetDC(&dc), DD_OK);
        EXPECT_EQ(back->ReleaseDC(dc), DD_OK);
        flip();
        scene(160);
        flip();
        // Frames painted whole by tiles, with a sprite moving over them.
        for (const LONG x : {0, 0, 40, 80, 80, 80, 120}) {
            for (LONG y = 0; y < 768; y += 32) {
                for (LONG left = 0; left < 1024; left += 32) {
                    tileAt(left, y);
                }
            }
            sprite(x, 300);
            flip();
        }
        readBack();
        // A source released before the frame it was drawn in is shown.
        scene(180);
        IDirectDrawSurface7* gone = MakeSurface(32, 32, bpp);
        Fill(gone, [](std::uint32_t, std::uint32_t) { return 0x0F0Fu; });
        const RECT corner{10, 10, 42, 42};
        EXPECT_EQ(back->Blt(&corner, gone, &tileRect, DDBLT_WAIT, nullptr), DD_OK);
        gone->Release();
        flip();
        // Lost and restored: the sources are reloaded and two whole frames drawn.
        LoseAllSurfaces();
        EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
        for (IDirectDrawSurface7* surface : {primary, background, sheet, tile}) {
            EXPECT_EQ(surface->Restore(), DD_OK);
        }
        Fill(background, [](std::uint32_t x, std::uint32_t y) { return (x ^ y) & 0xFFFF; });
        Fill(sheet, ring(0x3456));
        Fill(tile, [](std::uint32_t x, std::uint32_t) { return 0x4000u + x; });
        for (const LONG x : {180, 180, 180}) {
            scene(x);
            flip();
        }
        // Each handed-back buffer filled with one colour: still frames are whole again.
        SetFlipFillColour(0x00C0FFEEu);
        for (const LONG x : {180, 180, 200}) {
            scene(x);
            flip();
        }
        SetFlipFillColour(std::nullopt);
        // Many more blits than a frame makes, without a flip.
        for (LONG i = 0; i < 40000; ++i) {
            sprite(i % 960, (i / 960) * 16 % 704);
        }
        flip();
        // A frame that draws nothing shows the frame before last.
        flip();
        readBack();
        run.changedFrames = presenter.ChangedFrameCount() - changedBefore;
        copy->Release();
        tile->Release();
        sheet->Release();
        background->Release();
        primary->Release();
        return run;
    }
};

TEST_F(BlitRecordingTest, ShowsAndHandsBackWhatDrawingAtOnceDoes) {
    for (const DWORD bpp : {DWORD{32}, DWORD{16}}) {
        SCOPED_TRACE(std::to_string(bpp) + " bits");
        const Run atOnce = Play(bpp, false);
        const Run recorded = Play(bpp, true);
        ASSERT_EQ(recorded.frames.size(), atOnce.frames.size());
        for (std::size_t i = 0; i < atOnce.frames.size(); ++i) {
            EXPECT_TRUE(recorded.frames[i] == atOnce.frames[i]) << "frame " << i;
        }
        EXPECT_EQ(recorded.backReads, atOnce.backReads);
        // Drawn at once, every frame is shown as a whole new one; recorded, the still frames are
        // shown as unchanged.
        EXPECT_EQ(atOnce.changedFrames, atOnce.frames.size());
        EXPECT_LT(recorded.changedFrames + 8, atOnce.changedFrames);
    }
}

// The damage a recorded frame names is where it differs from the frame before, and an
// unchanged frame draws nothing.
TEST_F(BlitRecordingTest, ChangedFramesNameTheirRectanglesAndStillFramesDrawNothing) {
    struct Damage {
        bool whole;
        std::vector<RECT> rects;
    };
    struct Recorder : HeadlessPresenter {
        void Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                     std::uint32_t height, std::uint32_t bitsPerPixel,
                     const FrameDamage& damage) override {
            seen.push_back({damage.whole, {damage.rects.begin(), damage.rects.end()}});
            HeadlessPresenter::Present(pixels, pitch, width, height, bitsPerPixel, damage);
        }
        std::vector<Damage> seen;
    } recorder;
    SetPresenter(&recorder);
    IDirectDrawSurface7* primary = MakePrimary(32);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    IDirectDrawSurface7* back = nullptr;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    const DDCOLORKEY key{0, 0};
    IDirectDrawSurface7* background = MakeSurface(1024, 768, 32);
    IDirectDrawSurface7* sheet = MakeSurface(64, 64, 32, &key);
    Fill(background, [](std::uint32_t x, std::uint32_t) { return x; });
    Fill(sheet, [](std::uint32_t, std::uint32_t) { return 0x00FF0000u; });
    const RECT all{0, 0, 1024, 768};
    const RECT sheetRect{0, 0, 64, 64};
    const auto frame = [&](LONG x) {
        ASSERT_EQ(back->Blt(&all, background, &all, DDBLT_WAIT, nullptr), DD_OK);
        const RECT at{x, 50, x + 64, 114};
        ASSERT_EQ(back->Blt(&at, sheet, &sheetRect, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DD_OK);
        ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    };
    frame(10);
    frame(10);
    const std::uint64_t blits = GetBltCallCount();
    frame(10);
    frame(30);
    ASSERT_EQ(recorder.seen.size(), 4u);
    EXPECT_TRUE(recorder.seen[0].whole);
    EXPECT_FALSE(recorder.seen[1].whole);
    EXPECT_TRUE(recorder.seen[1].rects.empty());
    EXPECT_FALSE(recorder.seen[2].whole);
    EXPECT_TRUE(recorder.seen[2].rects.empty());
    EXPECT_FALSE(recorder.seen[3].whole);
    EXPECT_TRUE(SameRects(recorder.seen[3].rects, {RECT{10, 50, 74, 114}, RECT{30, 50, 94, 114}}));
    EXPECT_EQ(recorder.PixelAt(40, 60), 0x00FF0000u);
    EXPECT_EQ(recorder.PixelAt(20, 60), 20u);
    EXPECT_EQ(GetBltCallCount(), blits + 4);
    const std::vector<ShownBlit> shown = GetShownFrameBlits(primary);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].source, background);
    EXPECT_FALSE(shown[0].keyed);
    EXPECT_EQ(shown[1].source, sheet);
    EXPECT_EQ(shown[1].dest.left, 30);
    EXPECT_TRUE(shown[1].keyed);
    EXPECT_TRUE(GetShownFrameBlits(sheet).empty());
    sheet->Release();
    background->Release();
    primary->Release();
    SetPresenter(&presenter);
}

} // namespace
