// The nine 32 x 32 tiles of framed panels: one 96 x 96 panel cut into corners, edges and the
// middle. Edges and middle repeat seamlessly, so panels of any size close.
#include "tools/artgen/art_families.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/panel_frame.h"
#include "tools/artgen/sprite_sheet.h"

bool WritePanelBox(const ArtContext& art) {
    constexpr int kTile = kSheetBox.frameWidth;
    Canvas panel(3 * kTile, 3 * kTile);
    DrawPanelFrame(panel, {0, 0, 3 * kTile, 3 * kTile});
    SpriteSheet sheet(kSheetBox, 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Canvas tile(kTile, kTile);
            tile.Draw(panel, -column * kTile, -row * kTile);
            sheet.Add(tile, kInk);
        }
    }
    return sheet.Write(art.runDir);
}
