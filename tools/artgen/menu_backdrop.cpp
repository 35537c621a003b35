// The main menu's backdrop: the night sky with the game's title above a calm area for the
// three buttons (80..846 x 340..700), and a little stone scene in the corners below.
#include "tools/artgen/art_families.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/game_path.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/night_sky.h"
#include "tools/artgen/stone_kinds.h"
#include "tools/artgen/terrain.h"
#include "tools/artgen/text.h"

bool WriteMenuBackdrop(const ArtContext& art) {
    Canvas backdrop(1024, 768);
    PaintNightSky(backdrop, 21);

    LetterStyle title;
    title.top = kGoldLight;
    title.bottom = Rgb(226, 120, 30);
    title.outline = 4;
    title.bevel = 7;
    title.extrude = {7, 9};
    title.side = Rgb(150, 70, 20);
    DrawLettering(backdrop, CentredText(art.font, "PLONKA!", 150, {490, 140}, 4).shape, title);

    LetterStyle badge;
    badge.top = Rgb(255, 255, 255);
    badge.bottom = Rgb(60, 150, 255);
    badge.outline = 4;
    badge.bevel = 4;
    badge.extrude = {5, 6};
    badge.side = Rgb(30, 50, 150);
    DrawLettering(backdrop, CentredText(art.font, "2K1", 72, {800, 262}, 4).shape, badge);

    // Bricks along the bottom edge, with stones resting on them at both sides.
    for (int i = 0; i < 18; ++i) {
        DrawWall(backdrop, {static_cast<float>(i * 60 - 20), 708}, i % 2);
    }
    DrawStone(backdrop, 0, {10, 648});
    DrawStone(backdrop, 3, {70, 648});
    DrawStone(backdrop, 5, {10, 588});
    DrawBlock(backdrop, {130, 648});
    DrawStone(backdrop, 6, {894, 648});
    DrawStone(backdrop, 4, {954, 648});
    DrawStone(backdrop, 12, {954, 588});
    return WriteBmp(backdrop.Flatten(), HostPath(art.runDir, "gfx\\menuback.bmp"));
}
