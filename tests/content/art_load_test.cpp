// Loads the run folder's pictures, sprite sheets and font through the kit the way each screen
// loads them, at 16 and at 32 bits per pixel: every file loads, every sheet has the frames its
// screen draws, the font has every character the game draws, and no visible pixel turns
// transparent when it is packed at 16 bits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/objects.h"
#include "game/shell/resource_sets.h"
#include "game/shell/sprite_sheets.h"

namespace {

// The use of a sheet, or null when no screen is known to draw it.
const SheetSpec* FindSheetUse(std::string_view description) {
    for (const SheetSpec& use : kSheets) {
        if (description == use.description) {
            return &use;
        }
    }
    return nullptr;
}

// The texts the screens draw besides the credits, and the counters' digits.
constexpr const char* kScreenTexts[] = {"GAME SPEED", "FAST",   "SLOW",      "LEVEL",
                                        "MOVES",      "STONES", "0123456789"};

constexpr std::int32_t kFirstScreen = static_cast<std::int32_t>(Screen::Intro);
constexpr std::int32_t kLastScreen = static_cast<std::int32_t>(Screen::Outro);

constexpr DWORD kScratchSize = 800;

// Opens the game-wide display at a depth in the run folder and closes it again.
class RunFolderDisplay {
  public:
    explicit RunFolderDisplay(DWORD bits) : oldDir_(std::filesystem::current_path()) {
        std::filesystem::current_path(PLONKA_RUN_DIR);
        opened_ = display.Create(1024, 768, bits, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) ==
                  DD_OK;
        opened_ = opened_ && scratch_.Create(&display, kScratchSize, kScratchSize, nullptr,
                                             DDSCAPS_OFFSCREENPLAIN) == DD_OK;
    }
    ~RunFolderDisplay() {
        if (scratch_.GetWidth() != 0) {
            scratch_.Release();
        }
        display.Release();
        std::filesystem::current_path(oldDir_);
    }
    RunFolderDisplay(const RunFolderDisplay&) = delete;
    RunFolderDisplay& operator=(const RunFolderDisplay&) = delete;

    bool Opened() const { return opened_; }

    // Which of the first width x height scratch pixels show through a picture that draw puts
    // at (0, 0): it is drawn once over all-zero and once over all-one pixels, and a pixel whose
    // colour differs between the two was left transparent.
    template <typename Draw>
    std::vector<bool> Transparent(DWORD width, DWORD height, Draw draw) {
        const std::vector<std::uint32_t> overZero = Drawn(0x00, width, height, draw);
        const std::vector<std::uint32_t> overOne = Drawn(0xFF, width, height, draw);
        std::vector<bool> transparent(overZero.size());
        for (std::size_t i = 0; i < overZero.size() && i < overOne.size(); ++i) {
            transparent[i] = overZero[i] != overOne[i];
        }
        return transparent;
    }

  private:
    // The colour bits of the scratch's top-left width x height pixels, row by row, after the
    // scratch was filled with fill bytes and draw ran.
    template <typename Draw>
    std::vector<std::uint32_t> Drawn(std::uint8_t fill, DWORD width, DWORD height, Draw draw) {
        std::vector<std::uint32_t> pixels;
        DDSURFACEDESC2 desc{};
        if (!Lock(desc)) {
            return pixels;
        }
        const std::size_t bytesPerPixel = desc.ddpfPixelFormat.dwRGBBitCount / 8;
        for (DWORD y = 0; y < kScratchSize; ++y) {
            std::memset(Row(desc, y), fill, kScratchSize * bytesPerPixel);
        }
        scratch_.GetSurface()->Unlock(nullptr);
        draw(&scratch_);
        if (!Lock(desc)) {
            return pixels;
        }
        const DWORD colourBits = desc.ddpfPixelFormat.dwRBitMask | desc.ddpfPixelFormat.dwGBitMask |
                                 desc.ddpfPixelFormat.dwBBitMask;
        for (DWORD y = 0; y < height && y < kScratchSize; ++y) {
            const std::uint8_t* row = Row(desc, y);
            for (DWORD x = 0; x < width && x < kScratchSize; ++x) {
                std::uint32_t value = 0;
                std::memcpy(&value, row + x * bytesPerPixel, bytesPerPixel);
                pixels.push_back(value & colourBits);
            }
        }
        scratch_.GetSurface()->Unlock(nullptr);
        return pixels;
    }

    bool Lock(DDSURFACEDESC2& desc) {
        desc = DDSURFACEDESC2{};
        desc.dwSize = DDSURFACEDESC2_SIZE;
        IDirectDrawSurface7* surface = scratch_.GetSurface();
        if (surface == nullptr || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
            ADD_FAILURE() << "cannot lock the scratch surface";
            return false;
        }
        return true;
    }

    static std::uint8_t* Row(const DDSURFACEDESC2& desc, DWORD y) {
        return static_cast<std::uint8_t*>(desc.lpSurface) +
               static_cast<std::ptrdiff_t>(y) * desc.lPitch;
    }

    std::filesystem::path oldDir_;
    XSurface scratch_;
    bool opened_ = false;
};

class ArtThroughTheKit : public ::testing::TestWithParam<DWORD> {};

TEST_P(ArtThroughTheKit, EveryScreenLoadsItsFilesWithTheFramesItDraws) {
    RunFolderDisplay run(GetParam());
    ASSERT_TRUE(run.Opened());
    for (std::int32_t screen = kFirstScreen; screen <= kLastScreen; ++screen) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        const ResourceSet* set = FindResourceSet(screen);
        ASSERT_NE(set, nullptr);
        LoadResourceSet(*set);
        if (set->background != nullptr) {
            EXPECT_EQ(background.GetWidth(), 1024u) << set->background;
            EXPECT_EQ(background.GetHeight(), 768u) << set->background;
        }
        for (const SpriteFile& sprite : set->sprites) {
            SCOPED_TRACE(sprite.file);
            ASSERT_TRUE(sprite.slot->IsLoaded());
            const SheetSpec* use = FindSheetUse(sprite.file);
            ASSERT_NE(use, nullptr) << "a sheet no screen is known to draw";
            EXPECT_GE(sprite.slot->GetFrameCount(), use->frames);
            EXPECT_EQ(sprite.slot->GetFrameWidth(), use->frameWidth);
            EXPECT_EQ(sprite.slot->GetFrameHeight(), use->frameHeight);
            for (std::int32_t f = 0; f < use->frames; ++f) {
                RECT rect{};
                EXPECT_TRUE(sprite.slot->GetFrameRect(f, &rect)) << "frame " << f;
            }
        }
        EXPECT_EQ(font.IsLoaded(), set->usesFont);
        ReleaseResourceSet(*set);
    }
}

TEST_P(ArtThroughTheKit, FontDrawsEveryCharacterTheGameDraws) {
    RunFolderDisplay run(GetParam());
    ASSERT_TRUE(run.Opened());
    ASSERT_EQ(font.Load(&display, "gfx\\font.fnt"), DD_OK);
    EXPECT_LE(font.GetHeight(), 40);
    std::string drawn = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const CreditLine& line : creditLines) {
        drawn += line.text;
    }
    for (const char* text : kScreenTexts) {
        drawn += text;
    }
    const std::string_view substitution = font.GetSubstitution();
    for (const char c : drawn) {
        SCOPED_TRACE(std::string("character '") + c + "'");
        const std::size_t glyph = substitution.find(c);
        ASSERT_NE(glyph, std::string_view::npos);
        EXPECT_GT(font.GetKernings()[glyph], 0);
        if (c == ' ') {
            continue;
        }
        const char text[] = {c, '\0'};
        const std::vector<bool> transparent = run.Transparent(64, 64, [&](XSurface* target) {
            font.DrawText(target, 0, 0, text, DDBLT_WAIT | DDBLT_KEYSRC);
        });
        EXPECT_NE(std::count(transparent.begin(), transparent.end(), false), 0) << "draws nothing";
    }
    font.Release();
}

INSTANTIATE_TEST_SUITE_P(Depths, ArtThroughTheKit, ::testing::Values(16u, 32u),
                         [](const ::testing::TestParamInfo<DWORD>& depth) {
                             return std::to_string(depth.param) + "Bits";
                         });

// Which pixels of every frame of every sheet and of every glyph show through, at one depth.
std::map<std::string, std::vector<bool>> TransparentPixels(DWORD bits) {
    std::map<std::string, std::vector<bool>> pixels;
    RunFolderDisplay run(bits);
    if (!run.Opened()) {
        ADD_FAILURE() << "cannot open the display at " << bits << " bits";
        return pixels;
    }
    for (const SheetSpec& use : kSheets) {
        XSprite sprite;
        const std::string name(use.description);
        if (sprite.Load(&display, name.c_str()) != DD_OK) {
            ADD_FAILURE() << name << " does not load at " << bits << " bits";
            continue;
        }
        for (std::int32_t f = 0; f < sprite.GetFrameCount(); ++f) {
            sprite.frame = f;
            sprite.visible = true;
            pixels[name + " frame " + std::to_string(f)] = run.Transparent(
                static_cast<DWORD>(use.frameWidth), static_cast<DWORD>(use.frameHeight),
                [&](XSurface* target) { sprite.Draw(target, DDBLT_WAIT | DDBLT_KEYSRC); });
        }
        sprite.Release();
    }
    XFont glyphs;
    if (glyphs.Load(&display, "gfx\\font.fnt") == DD_OK) {
        for (const char c : std::string_view(glyphs.GetSubstitution())) {
            const char text[] = {c, '\0'};
            pixels[std::string("font glyph '") + c + "'"] =
                run.Transparent(64, 64, [&](XSurface* target) {
                    glyphs.DrawText(target, 0, 0, text, DDBLT_WAIT | DDBLT_KEYSRC);
                });
        }
        glyphs.Release();
    } else {
        ADD_FAILURE() << "the font does not load at " << bits << " bits";
    }
    return pixels;
}

// The colour key is exact at 32 bits; at 16 bits a visible colour that packs onto the key's
// 5-6-5 value would vanish.
TEST(ArtKeySafety, NoVisiblePixelTurnsTransparentAtSixteenBits) {
    const std::map<std::string, std::vector<bool>> exact = TransparentPixels(32);
    const std::map<std::string, std::vector<bool>> packed = TransparentPixels(16);
    ASSERT_FALSE(exact.empty());
    for (const auto& [picture, transparent] : exact) {
        const auto at16 = packed.find(picture);
        ASSERT_NE(at16, packed.end()) << picture;
        ASSERT_EQ(at16->second.size(), transparent.size()) << picture;
        std::size_t vanished = 0;
        for (std::size_t i = 0; i < transparent.size(); ++i) {
            vanished += at16->second[i] && !transparent[i] ? 1 : 0;
        }
        EXPECT_EQ(vanished, 0u) << picture << ": visible pixels that are transparent at 16 bits";
    }
}

} // namespace
